#include "check/LaidOutTemplates.h"

#include "engine/device/FileText.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/AspectPlacement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace fs = std::filesystem;
using namespace Engine::UI;

namespace Morvane::Tools {
namespace {

/// What lays a template out: rectangles, canvases, layout groups, fitters and the sizes elements ask for.
bool Lays(const Engine::Component& component)
{
    return dynamic_cast<const RectTransform*>(&component) || dynamic_cast<const Canvas*>(&component)
        || dynamic_cast<const ILayoutElement*>(&component) || dynamic_cast<const ContentSizeFitter*>(&component)
        || dynamic_cast<const AspectPlacement*>(&component);
}

void ShowAndLayOut(Engine::Node& node)
{
    node.SetActive(true);
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (Engine::Component* component = node.ComponentAt(i).TryGet(); component && Lays(*component))
            component->SetEnabled(true);
    for (const Engine::Ref<Engine::Node>& child : node.Children())
        ShowAndLayOut(*child);
}

} // namespace

std::optional<int> TemplateFile::LineOf(const Engine::Node& node, bool isRoot) const
{
    if (isRoot)
        return rootLine;
    for (const char* attribute : { "id", "name" })
        if (const std::optional<int> line = LineOfAttribute(attribute, node.Name()))
            return line;
    return std::nullopt;
}

std::optional<int> TemplateFile::LineOfAttribute(
    std::string_view attribute, std::string_view value, bool withoutId) const
{
    const std::string written = std::string(attribute) + "=\"" + std::string(value) + "\"";
    for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + 1)) {
        // A whole attribute: "id" is not the tail of "gridId".
        if (at != 0 && text[at - 1] != ' ' && text[at - 1] != '\n' && text[at - 1] != '\t')
            continue;
        if (withoutId) {
            const size_t open = text.rfind('<', at);
            const std::string_view element = std::string_view(text).substr(open, text.find('>', at) - open);
            if (element.find(" id=\"") != std::string_view::npos || element.find(" name=\"") != std::string_view::npos)
                continue;
        }
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    }
    return std::nullopt;
}

std::optional<int> TemplateFile::LineOfValue(std::string_view value) const
{
    const std::string written = "=\"" + std::string(value) + "\"";
    for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + 1))
        // A label's own text is its own: what passes a value on to an included template is another element.
        if (const size_t open = text.rfind('<', at); text.compare(open, 7, "<Label ") != 0)
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    return std::nullopt;
}

std::string TemplateFile::NameOf(const Engine::Node& node, bool isRoot) const
{
    return isRoot ? fs::path(name).filename().string() : node.Name();
}

void ForEachLaidOutTemplate(const fs::path& templateFolder, const std::string& shownFolder,
    const std::function<void(const TemplateFile& file, Engine::Node& root)>& visit)
{
    const Engine::ScreenLayout screen = Canvas::Screen();
    Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
    const Engine::Ref<Canvas> canvas = Canvas::CreateOverlay("template check", 0);
    const Engine::Ref<Engine::Node> holder = Engine::SceneManager::ActiveScene().CreateRoot("template check");
    Engine::InstantiateOptions options;
    // Controllers stay off: only the layout works, so nothing asks for services that a check does not run.
    options.componentsEnabled = false;
    for (const std::string& name : Engine::TemplateLibrary::Names()) {
        const auto found = Engine::TemplateLibrary::Find(name);
        if (!found)
            continue; // the template check names why
        const Engine::TemplateElement& rootElement = found->Root();
        const TemplateFile file { name, shownFolder + "/" + name + ".xml",
            Engine::ReadFileText(templateFolder / (name + ".xml")).value_or(std::string()), rootElement.line,
            rootElement.FindAttribute("sizeDelta") || rootElement.FindAttribute("fill") };
        // A template with canvases of its own (a scene, a HUD) lays them out as roots; the others lie on the reference
        // canvas, as screens and their parts do.
        const Engine::Node& prototype = found->Prototype();
        const bool ownCanvases = !prototype.GetComponent<RectTransform>() || prototype.GetComponent<Canvas>();
        const Engine::TemplateInstance instance
            = found->Instantiate(ownCanvases ? holder.Get() : &canvas->GetNode(), options);
        if (!instance.root)
            continue;
        const Engine::Ref<Engine::Node> root = instance.root;
        ShowAndLayOut(*root);
        LayOutAgain();
        visit(file, *root);
        root->DestroyImmediate();
    }
    canvas->GetNode().DestroyImmediate();
    holder->DestroyImmediate();
    Canvas::SetScreen(screen);
}

void LayOutAgain()
{
    for (Canvas* each : Canvas::All())
        each->MarkLayoutDirty(); // the whole of each: what was switched on lies under rectangles laid out before
    Canvas::ForceUpdateCanvases();
}

} // namespace Morvane::Tools
