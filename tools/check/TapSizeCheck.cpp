#include "check/TapSizeCheck.h"

#include "engine/device/FileText.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/AspectPlacement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace fs = std::filesystem;
using namespace Engine::UI;

namespace Morvane::Tools {
namespace {

/// The controls that have no room to be a thumb's size where they stand, by template and id, each with why.
struct SlimControl {
    std::string_view templateName;
    std::string_view id;
};
constexpr SlimControl SlimControls[] = {
    // A focused spell's sell button stands between the board's tabs over the first line and its own slot, whose tap
    // merges; reaching over either, it took the tap that merges or the tab's.
    { "ui/battle/SpellBoardSlot", "sellButton" },
};

bool IsSlimControl(std::string_view templateName, std::string_view id)
{
    return std::any_of(std::begin(SlimControls), std::end(SlimControls),
        [&](const SlimControl& slim) { return slim.templateName == templateName && slim.id == id; });
}

/// A component that answers a tap or a press of its own. A label's links, a scroll view's drag surface and an input
/// blocker's backdrop are not controls a player aims at.
bool TakesTaps(const Engine::Component& component)
{
    if (dynamic_cast<const Selectable*>(&component))
        return true;
    if (dynamic_cast<const Label*>(&component) || dynamic_cast<const ScrollView*>(&component)
        || dynamic_cast<const InputBlocker*>(&component))
        return false;
    return dynamic_cast<const IPointerClickHandler*>(&component)
        || dynamic_cast<const IPointerDownHandler*>(&component);
}

bool TakesTaps(const Engine::Node& node)
{
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (const Engine::Component* component = node.ComponentAt(i).TryGet(); component && TakesTaps(*component))
            return true;
    return false;
}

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

Engine::Rect Bounds(const Engine::Rect& a, const Engine::Rect& b)
{
    return Engine::Rect::FromEdges(std::min(a.Left(), b.Left()), std::min(a.Bottom(), b.Bottom()),
        std::max(a.Right(), b.Right()), std::max(a.Top(), b.Top()));
}

/// The bounds, in window pixels, of what takes hits for `control`: its own graphics and those below it that no other
/// control answers for, each grown by its padding.
void AddTapArea(const Engine::Node& node, const Engine::Node& control, std::optional<Engine::Rect>& area)
{
    if (&node != &control && TakesTaps(node))
        return;
    if (const Engine::Ref<RectTransform> rect = node.GetComponent<RectTransform>())
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            const auto* graphic = dynamic_cast<const Graphic*>(node.ComponentAt(i).TryGet());
            if (!graphic || !graphic->RaycastTarget())
                continue;
            const Engine::Rect local = graphic->RaycastRect();
            std::optional<Engine::Rect> screen;
            for (const glm::vec2 corner :
                { glm::vec2(local.Left(), local.Bottom()), glm::vec2(local.Left(), local.Top()),
                    glm::vec2(local.Right(), local.Top()), glm::vec2(local.Right(), local.Bottom()) }) {
                const glm::vec2 p = rect->LocalToScreen(corner);
                const Engine::Rect point { p.x, p.y, 0, 0 };
                screen = screen ? Bounds(*screen, point) : point;
            }
            area = area ? Bounds(*area, *screen) : *screen;
        }
    for (const Engine::Ref<Engine::Node>& child : node.Children())
        AddTapArea(*child, control, area);
}

std::string Units(float value)
{
    return std::to_string(static_cast<int>(std::lround(value)));
}

struct TemplateFile {
    std::string name;
    std::string shown;
    std::string text;
    int rootLine = 1;

    /// The line that writes the node's id (or name), where its size is set; none when an included template does.
    std::optional<int> LineOf(const Engine::Node& node, bool isRoot) const
    {
        if (isRoot)
            return rootLine;
        for (const char* attribute : { "id=\"", "name=\"" })
            if (const size_t at = text.find(attribute + node.Name() + "\""); at != std::string::npos)
                return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
        return std::nullopt;
    }
};

void CheckControls(
    const TemplateFile& file, const Engine::Node& node, const Engine::Node& root, std::vector<std::string>& problems)
{
    if (TakesTaps(node)) {
        std::optional<Engine::Rect> area;
        AddTapArea(node, node, area);
        const bool isRoot = &node == &root;
        const std::optional<int> line = file.LineOf(node, isRoot);
        const std::string name = isRoot ? fs::path(file.name).filename().string() : node.Name();
        if (area && line && std::min(area->width, area->height) < TapSizeCheck::LeastTapSize - 0.01f
            && !IsSlimControl(file.name, name))
            problems.push_back(file.shown + ":" + std::to_string(*line) + ": " + name + " takes taps over "
                + Units(area->width) + " × " + Units(area->height) + ", under the least tap size of "
                + Units(TapSizeCheck::LeastTapSize) + ": make it larger or give it a raycastPadding");
    }
    for (const Engine::Ref<Engine::Node>& child : node.Children())
        CheckControls(file, *child, root, problems);
}

} // namespace

std::vector<std::string> TapSizeCheck::Run(const fs::path& templateFolder, const std::string& shownFolder)
{
    std::vector<std::string> problems;
    const Engine::ScreenLayout screen = Canvas::Screen();
    // The reference canvas at scale 1: window pixels are canvas units.
    Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
    const Engine::Ref<Canvas> canvas = Canvas::CreateOverlay("tap size check", 0);
    const Engine::Ref<Engine::Node> holder = Engine::SceneManager::ActiveScene().CreateRoot("tap size check");
    Engine::InstantiateOptions options;
    // Controllers stay off: only the layout works, so nothing asks for services that a check does not run.
    options.componentsEnabled = false;
    for (const std::string& name : Engine::TemplateLibrary::Names()) {
        const auto found = Engine::TemplateLibrary::Find(name);
        if (!found)
            continue; // the template check names why
        const TemplateFile file { name, shownFolder + "/" + name + ".xml",
            Engine::ReadFileText(templateFolder / (name + ".xml")).value_or(std::string()),
            found->LineOf(found->Root().offset_debug()) };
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
        for (Canvas* each : Canvas::All())
            each->MarkLayoutDirty(); // the whole of each: what was switched on lies under rectangles laid out before
        Canvas::ForceUpdateCanvases();
        CheckControls(file, *root, *root, problems);
        root->DestroyImmediate();
    }
    canvas->GetNode().DestroyImmediate();
    holder->DestroyImmediate();
    Canvas::SetScreen(screen);
    // A control that two templates build (an included one and its own) is named once.
    std::vector<std::string> once;
    for (std::string& problem : problems)
        if (std::find(once.begin(), once.end(), problem) == once.end())
            once.push_back(std::move(problem));
    return once;
}

} // namespace Morvane::Tools
