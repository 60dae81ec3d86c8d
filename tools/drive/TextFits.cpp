#include "drive/TextFits.h"

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using Engine::Node;
using Engine::Ref;
using namespace Engine::UI;

namespace Morvane::Tools {
namespace {

/// How far, in window pixels, a text may reach past a rectangle before it counts as running out of it: what rounding
/// takes, and the leading above and below a line that fills a box of its font's size.
constexpr float SlackPixels = 2;
/// How far below its least size a shrunk text may be drawn: the precision of the text engine's search for a size.
constexpr float SizeSlack = 0.5f;
/// Alpha below which a label is not on show.
constexpr float ClearAlpha = 0.01f;

std::string Units(float value)
{
    return std::to_string(static_cast<int>(std::lround(value)));
}

/// The window-pixel bounds of a rectangle of `transform`'s own space.
Engine::Rect ScreenBounds(const RectTransform& transform, const Engine::Rect& local)
{
    const glm::vec2 corners[] = { transform.LocalToScreen({ local.Left(), local.Bottom() }),
        transform.LocalToScreen({ local.Left(), local.Top() }), transform.LocalToScreen({ local.Right(), local.Top() }),
        transform.LocalToScreen({ local.Right(), local.Bottom() }) };
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const glm::vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return Engine::Rect::FromEdges(left, bottom, right, top);
}

std::optional<Engine::Rect> Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    const Engine::Rect both = Engine::Rect::FromEdges(std::max(a.Left(), b.Left()), std::max(a.Bottom(), b.Bottom()),
        std::min(a.Right(), b.Right()), std::min(a.Top(), b.Top()));
    if (both.IsEmpty())
        return std::nullopt;
    return both;
}

/// Which sides of `outer` the rectangle `inner` runs past, and by how much (in window pixels, the most of them).
/// A side that `placed`'s centre lies beyond is left out: what is placed there on purpose (a caption under its frame)
/// hangs out.
std::string RunsPast(const Engine::Rect& inner, const Engine::Rect& outer, float& most, const Engine::Rect& placed)
{
    const glm::vec2 centre = placed.Center();
    const bool acrossInside = centre.x >= outer.Left() && centre.x <= outer.Right();
    const bool upInside = centre.y >= outer.Bottom() && centre.y <= outer.Top();
    std::string sides;
    const std::tuple<const char*, float, bool> past[] = { { "left", outer.Left() - inner.Left(), acrossInside },
        { "right", inner.Right() - outer.Right(), acrossInside }, { "top", inner.Top() - outer.Top(), upInside },
        { "bottom", outer.Bottom() - inner.Bottom(), upInside } };
    for (const auto& [side, by, counts] : past)
        if (counts && by > SlackPixels) {
            sides += (sides.empty() ? "" : ", ") + std::string(side);
            most = std::max(most, by);
        }
    return sides;
}

std::string PathOf(const Node& node)
{
    std::string path = "/" + node.Name();
    for (Ref<Node> at = node.Parent(); at; at = at->Parent())
        path = "/" + at->Name() + path;
    return path;
}

void Look(const Node& node, std::optional<Engine::Rect> clip, std::vector<TextMisfit>& found)
{
    if (!node.IsActiveInHierarchy())
        return;
    const Ref<RectTransform> transform = node.GetComponent<RectTransform>();
    if (transform && node.GetComponent<RectMask>() && node.GetComponent<RectMask>()->IsActiveAndEnabled()) {
        const Engine::Rect mask = ScreenBounds(*transform, transform->GetRect());
        clip = clip ? Overlap(*clip, mask) : std::optional(mask);
        if (!clip)
            return; // clipped away whole
    }
    const Ref<Label> label = node.GetComponent<Label>();
    if (transform && label && label->IsActiveAndEnabled() && label->GetColor().a * label->GroupAlpha() > ClearAlpha) {
        const std::string shown = label->ShownText();
        const Engine::Rect box = transform->GetRect();
        const Engine::Rect boxOnScreen = ScreenBounds(*transform, box);
        const bool onShow
            = shown.find_first_not_of(" \t\n") != std::string::npos && (!clip || Overlap(*clip, boxOnScreen));
        if (onShow && box.width > 0) {
            const std::shared_ptr<const Engine::TextLayoutInfo> layout = label->LayoutInfo();
            const Engine::TextSettings settings = label->Settings();
            const float size = settings.Style.Size;
            const float least = settings.ShrinkToFit && settings.MinSize > 0 ? std::min(settings.MinSize, size) : size;
            std::vector<std::string> why;
            if (layout->FontSize < least - SizeSlack)
                why.push_back("drawn at " + Units(layout->FontSize) + ", below its least size of " + Units(least));
            // The text's own extent, from the box's top-left corner.
            const Engine::Rect text = ScreenBounds(*transform,
                Engine::Rect::FromEdges(box.Left() + layout->X, box.Top() - layout->Y - layout->Height,
                    box.Left() + layout->X + layout->Width, box.Top() - layout->Y));
            float most = 0;
            if (const std::string sides = RunsPast(text, boxOnScreen, most, boxOnScreen); !sides.empty())
                why.push_back("runs " + Units(most) + " px past its " + Units(box.width) + " × " + Units(box.height)
                    + " box (" + sides + ")");
            else if (!layout->Fits && settings.ShrinkToFit)
                why.push_back("does not fit its " + Units(box.width) + " × " + Units(box.height) + " box");
            // A label that is a template's root of its own (a damage number) is placed by the code that instances
            // it, into a folder that is no room of its.
            const bool placedByCode = node.Name().ends_with("(Clone)");
            if (const Ref<Node> parent = node.Parent(); parent && !placedByCode) {
                const Ref<RectTransform> parentTransform = parent->GetComponent<RectTransform>();
                // A parent with no area of its own (a point that places its children) bounds nothing.
                if (parentTransform && !parentTransform->GetRect().IsEmpty()) {
                    most = 0;
                    const Engine::Rect room = ScreenBounds(*parentTransform, parentTransform->GetRect());
                    if (const std::string sides = RunsPast(text, room, most, boxOnScreen); !sides.empty())
                        why.push_back(
                            "runs " + Units(most) + " px past its parent " + parent->Name() + " (" + sides + ")");
                }
            }
            if (!why.empty()) {
                TextMisfit misfit { PathOf(node), shown, why[0] };
                for (size_t i = 1; i < why.size(); ++i)
                    misfit.why += "; " + why[i];
                found.push_back(std::move(misfit));
            }
        }
    }
    for (const Ref<Node>& child : node.Children())
        Look(*child, clip, found);
}

} // namespace

std::vector<TextMisfit> FindTextMisfits(const std::vector<Node*>& roots, glm::vec2 window)
{
    std::vector<TextMisfit> found;
    for (const Node* root : roots)
        Look(*root, Engine::Rect { 0, 0, window.x, window.y }, found);
    return found;
}

} // namespace Morvane::Tools
