#pragma once

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <string_view>

namespace Morvane::Platform {

/// Puts a desktop stand-in's sheet (a template whose root carries `Sheet`) over every screen, on an overlay canvas of
/// its own that outlives scene changes. An empty handle, logged under `logTag`, when the sheet cannot be made.
template <typename Sheet>
Engine::Ref<Sheet> OpenDesktopSheet(
    std::string_view canvasName, int sortOrder, std::string_view sheetTemplate, std::string_view logTag)
{
    Engine::Ref<Engine::Node> canvas = Engine::SceneManager::FindNode(canvasName);
    if (!canvas)
        canvas = Engine::UI::Canvas::CreateOverlay(
            std::string(canvasName), sortOrder, { 1080, 1920 }, &Engine::SceneManager::KeepAcrossScenes())
                     ->NodeRef();
    const Engine::TemplateInstance instance = Engine::TemplateLibrary::Instantiate(sheetTemplate, canvas.Get());
    const Engine::Ref<Sheet> sheet = instance.root ? instance.root->GetComponent<Sheet>() : Engine::Ref<Sheet> {};
    if (!sheet) {
        Engine::Log::Error(logTag, "the sheet {} could not be made", sheetTemplate);
        if (instance.root)
            instance.root->Destroy();
    }
    return sheet;
}

} // namespace Morvane::Platform
