#include "check/TapSizeCheck.h"

#include "check/LaidOutTemplates.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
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
    // A hero card's bookmark star sits in the card's corner, over the hero's portrait; a thumb's size reached to the
    // middle of the hero's face, whose tap means the hero.
    { "ui/battle/HeroSlot", "heroSlotBookmark" },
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

void CheckControls(
    const TemplateFile& file, const Engine::Node& node, const Engine::Node& root, std::vector<std::string>& problems)
{
    if (TakesTaps(node)) {
        std::optional<Engine::Rect> area;
        AddTapArea(node, node, area);
        const bool isRoot = &node == &root;
        const std::optional<int> line = file.LineOf(node, isRoot);
        const std::string name = file.NameOf(node, isRoot);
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
    ForEachLaidOutTemplate(templateFolder, shownFolder,
        [&](const TemplateFile& file, const Engine::Node& root) { CheckControls(file, root, root, problems); });
    // A control that two templates build (an included one and its own) is named once.
    std::vector<std::string> once;
    for (std::string& problem : problems)
        if (std::find(once.begin(), once.end(), problem) == once.end())
            once.push_back(std::move(problem));
    return once;
}

} // namespace Morvane::Tools
