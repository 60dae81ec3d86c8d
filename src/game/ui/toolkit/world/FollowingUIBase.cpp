#include "game/ui/toolkit/world/FollowingUIBase.h"

#include "engine/base/MemoryAhead.h"
#include "engine/render/Camera.h"
#include "engine/render/NodePlacement.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/world/FollowingUIClearance.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Morvane::Template {

namespace {

/// The element that was placed last in this late frame, so that the next one placed can tell it where its memory lies.
FollowingUIBase*& LastPlaced()
{
    static FollowingUIBase* last = nullptr;
    return last;
}

/// The nodes hidden with their following elements (see `FollowingUIBase::SetHiddenWithTarget`).
std::vector<Engine::Ref<Engine::Node>>& HiddenTargets()
{
    static std::vector<Engine::Ref<Engine::Node>> targets;
    return targets;
}

/// Whether `followed` is a hidden node or lies under one.
bool IsHidden(const Engine::Node* followed)
{
    if (!followed)
        return false;
    for (const Engine::Ref<Engine::Node>& hidden : HiddenTargets())
        if (const Engine::Node* node = hidden.TryGet(); node && (followed == node || followed->IsChildOf(*node)))
            return true;
    return false;
}

} // namespace

FollowingUIBase::~FollowingUIBase()
{
    if (LastPlaced() == this)
        LastPlaced() = nullptr;
}

void FollowingUIBase::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    CacheCamera();
    ApplySortOrder();
}

void FollowingUIBase::ApplySortOrder()
{
    _canvas = GetComponent<Engine::UI::Canvas>();
    if (!_canvas)
        _canvas = GetNode().AddComponent<Engine::UI::Canvas>();
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortOrder(_sortOrder);
}

void FollowingUIBase::CacheCamera()
{
    _mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

void FollowingUIBase::Setup(glm::vec3 offset)
{
    _offset = offset;
    _isActive = false;
}

void FollowingUIBase::SetFollowTarget(Engine::Ref<Engine::Node> target)
{
    _target = std::move(target);
    FollowTargetHiding();
    if (_target && !_isActive) {
        Follow();
        GetNode().SetActive(true);
        UpdatePosition();
    }
}

void FollowingUIBase::Enable(bool enable)
{
    SetFollowing(enable);
    GetNode().SetActive(enable);
}

void FollowingUIBase::SetFollowing(bool following)
{
    if (following)
        Follow();
    else
        _isActive = false;
}

void FollowingUIBase::Follow()
{
    _isActive = true;
    Engine::Detail::SceneLoop::ResumeLateUpdate(*this);
}

void FollowingUIBase::OnLateUpdate()
{
    if (!_isActive) {
        // Nothing to place until it follows again, which puts it back: it leaves the late updates meanwhile.
        Engine::Component::OnLateUpdate();
        return;
    }
    if (!_target) {
        // The followed unit is gone: hide, but stay with the requester, who releases the element.
        Enable(false);
        return;
    }
    // The elements are placed one after the other, each waiting on its own target, rectangle and node; the one placed
    // before this one in the last frame was told where these lay and asks for them as it starts.
    if (FollowingUIBase* previous = LastPlaced(); previous && previous != this)
        previous->NoteNext(*this);
    LastPlaced() = this;
    AskForNext();
    UpdatePosition();
}

void FollowingUIBase::NoteNext(const FollowingUIBase& next)
{
    _nextMemory = { next._target.Identity(), next._target.TryGet(), next._rectTransform.Identity(),
        next._rectTransform.TryGet(), next.IsDestroyed() ? nullptr : &next.GetNode() };
}

void FollowingUIBase::AskForNext() const
{
    const auto [targetHandle, target, rectHandle, rect, node] = _nextMemory;
    if (!node)
        return;
    __builtin_prefetch(targetHandle);
    __builtin_prefetch(rectHandle);
    if (target)
        Engine::AskForLines(target, sizeof(Engine::Node));
    if (rect)
        Engine::AskForLines(rect, sizeof(Engine::UI::RectTransform));
    Engine::AskForLines(node, sizeof(Engine::Node));
}

void FollowingUIBase::UpdatePosition()
{
    // Runs for every element that follows, every frame: each object it reads is looked up once.
    Engine::Camera* camera = _mainCamera.TryGet();
    if (!camera || !camera->IsActiveAndEnabled()) {
        CacheCamera();
        camera = _mainCamera.TryGet();
    }
    const Engine::Node* target = _target.TryGet();
    if (!camera || !target)
        return;
    const glm::vec3 world = target->Position() + _offset;
    const Engine::Node& cameraNode = camera->GetNode();
    // The camera's turn is worked out up the hierarchy on every read: it is read again only when the camera's world
    // version, unique in the process and moved on by any move or turn of it or of a node above it, is not the one the
    // cached turn was read at.
    const uint64_t camVersion = cameraNode.TransformVersion();
    const glm::vec3 camPos = cameraNode.Position();
    const glm::quat camRot = _hasCachedState && camVersion == _lastCamVersion ? _lastCamRot : cameraNode.Rotation();
    const float camSize = camera->OrthographicSize();
    const Engine::ScreenLayout screen = Engine::Camera::Screen();
    // Below its target by the HUD, what the element shows decides where it stands (see below): a part shown or hidden
    // places it again.
    const bool byTheHud = _offset.y < 0 && !FollowingUIClearance::Active().empty();
    const uint32_t shownParts = byTheHud ? ShownParts() : 0;
    // Exact comparison on purpose: any change re-places, and a NaN never equals its cache.
    if (_hasCachedState && shownParts == _lastShownParts && world.x == _lastWorldPos.x && world.y == _lastWorldPos.y
        && world.z == _lastWorldPos.z && camPos.x == _lastCamPos.x && camPos.y == _lastCamPos.y
        && camPos.z == _lastCamPos.z && camRot.x == _lastCamRot.x && camRot.y == _lastCamRot.y
        && camRot.z == _lastCamRot.z && camRot.w == _lastCamRot.w && camSize == _lastCamSize
        && screen.windowWidth == _lastScreenWidth && screen.windowHeight == _lastScreenHeight) {
        _lastCamVersion = camVersion; // the turn read at it is the cached one
        return;
    }
    // A new screen size reaches the canvas's own placement only at its next layout: lay out first, so the pixel is
    // read through the new scale.
    if (_lastScreenWidth != 0 && (screen.windowWidth != _lastScreenWidth || screen.windowHeight != _lastScreenHeight)) {
        Engine::UI::Canvas::ForceUpdateCanvases();
        camera = _mainCamera.TryGet(); // the layout may have called anything
        if (!camera)
            return;
    }
    _lastWorldPos = world;
    _lastCamPos = camPos;
    _lastCamRot = camRot;
    _lastCamVersion = camVersion;
    _lastCamSize = camSize;
    _lastScreenWidth = screen.windowWidth;
    _lastScreenHeight = screen.windowHeight;
    _lastShownParts = shownParts;
    _hasCachedState = true;
    // The element lies on a screen-space overlay canvas, whose world coordinates are window pixels.
    if (!_rectTransform)
        _rectTransform = GetComponent<Engine::UI::RectTransform>();
    glm::vec2 pixel = camera->WorldToScreen({ world.x, world.y });
    if (byTheHud && ReachesUnderTheHud(pixel)) {
        // Below its target the element would sink under the HUD (a hero in the board's bottom row by the panel's
        // edge): it stands as far above the target instead.
        const glm::vec3 above = target->Position() + glm::vec3(_offset.x, -_offset.y, _offset.z);
        pixel = camera->WorldToScreen({ above.x, above.y });
    }
    if (_keepOnScreen)
        pixel = KeptOnScreen(pixel, screen);
    PlaceAtScreenPoint(GetNode(), _rectTransform.TryGet(), pixel);
}

glm::vec2 FollowingUIBase::KeptOnScreen(glm::vec2 pixel, const Engine::ScreenLayout& screen) const
{
    const Engine::UI::RectTransform* rect = _rectTransform.TryGet();
    if (!rect)
        return pixel;
    const float lowest = static_cast<float>(screen.viewportX);
    const float highest = lowest + static_cast<float>(screen.viewportWidth);
    // Most bars stand well inside the view, and there a bound on how far the rectangle reaches to either side of its
    // pivot tells so without its corners: on an overlay canvas, whose world is the window's pixels, no corner lies
    // farther along x from the pivot than the rectangle's reach through the node's turn and scale. A pixel to spare,
    // and more for coordinates so large that a float's step nears one, covers the rounding of the exact test below,
    // which would keep the pixel as it is.
    if (const Engine::UI::Canvas* canvas = rect->GetCanvas();
        !canvas || canvas->Mode() == Engine::UI::CanvasMode::Overlay) {
        const Engine::Affine2 placement = Engine::NodePlacement(GetNode());
        const Engine::Rect own = rect->GetRect();
        const float reach = std::abs(placement.a) * std::max(std::abs(own.Left()), std::abs(own.Right()))
            + std::abs(placement.c) * std::max(std::abs(own.Bottom()), std::abs(own.Top()));
        const float spare = 1 + (std::abs(placement.tx) + std::abs(pixel.x) + reach) * 1e-5f;
        if (pixel.x - reach - spare >= lowest && pixel.x + reach + spare <= highest)
            return pixel;
    }
    // The rectangle where it stands now, moved to where the pixel would put its pivot.
    const Engine::Rect now = rect->ScreenRect();
    const float left = now.x + pixel.x - GetNode().Position().x;
    if (now.width >= highest - lowest)
        return pixel;
    if (left < lowest)
        pixel.x += lowest - left;
    else if (left + now.width > highest)
        pixel.x -= left + now.width - highest;
    return pixel;
}

bool FollowingUIBase::ReachesUnderTheHud(glm::vec2 pixel) const
{
    if (!_rectTransform || FollowingUIClearance::Active().empty())
        return false;
    // What shows of it where it stands now: the parts shown, so that a hero's level on its feet stays there while the
    // lines and the button of its panel below are hidden, or the whole rectangle of an element without parts.
    const std::optional<Engine::Rect> shown = ShownScreenRect();
    if (!shown)
        return false;
    // Moved to where the pixel would put its pivot.
    const glm::vec3 pivot = GetNode().Position();
    return FollowingUIClearance::Covers(
        { shown->x + pixel.x - pivot.x, shown->y + pixel.y - pivot.y, shown->width, shown->height });
}

std::optional<Engine::Rect> FollowingUIBase::ShownScreenRect() const
{
    const Engine::UI::RectTransform* rect = _rectTransform.TryGet();
    if (!rect)
        return std::nullopt;
    const Engine::Node& node = GetNode();
    std::optional<Engine::Rect> shown;
    if (node.ChildCount() == 0)
        shown = rect->ScreenRect();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Engine::Ref<Engine::Node> part = node.Child(i);
        const auto partRect = part && part->IsActiveSelf() ? part->GetComponent<Engine::UI::RectTransform>()
                                                           : Engine::Ref<Engine::UI::RectTransform>();
        if (!partRect)
            continue;
        const Engine::Rect at = partRect->ScreenRect();
        shown = shown
            ? Engine::Rect::FromEdges(std::min(shown->Left(), at.Left()), std::min(shown->Bottom(), at.Bottom()),
                  std::max(shown->Right(), at.Right()), std::max(shown->Top(), at.Top()))
            : at;
    }
    return shown;
}

std::vector<Engine::Ref<FollowingUIBase>> FollowingUIBase::FollowingElementsOf(const Engine::Node& target)
{
    std::vector<Engine::Ref<FollowingUIBase>> found = Engine::SceneManager::FindObjectsOfType<FollowingUIBase>(true);
    std::erase_if(found, [&target](const Engine::Ref<FollowingUIBase>& element) {
        const Engine::Node* followed = element ? element->_target.TryGet() : nullptr;
        return !followed || (followed != &target && !followed->IsChildOf(target));
    });
    return found;
}

bool FollowingUIBase::ShowsOver(const Engine::Node& target) const
{
    const Engine::Node* followed = _target.TryGet();
    return _isActive && !_hiddenWithTarget && GetNode().IsActiveInHierarchy() && followed
        && (followed == &target || followed->IsChildOf(target));
}

void FollowingUIBase::SetHiddenWithTarget(Engine::Node& target, bool hidden)
{
    std::vector<Engine::Ref<Engine::Node>>& targets = HiddenTargets();
    std::erase_if(targets, [](const Engine::Ref<Engine::Node>& node) { return !node; });
    const auto listed = std::ranges::find_if(
        targets, [&target](const Engine::Ref<Engine::Node>& node) { return node.TryGet() == &target; });
    if (hidden == (listed != targets.end()))
        return;
    if (hidden)
        targets.emplace_back(target);
    else
        targets.erase(listed);
    for (const Engine::Ref<FollowingUIBase>& element : FollowingElementsOf(target))
        element->FollowTargetHiding();
}

void FollowingUIBase::FollowTargetHiding()
{
    const bool hidden = IsHidden(_target.TryGet());
    if (hidden == _hiddenWithTarget)
        return;
    _hiddenWithTarget = hidden;
    if (hidden && !_hidingGroup) {
        _hidingGroup = GetNode().AddComponent<Engine::UI::CanvasGroup>();
        _hidingGroup->SetAlpha(0);
        // A button that cannot be seen takes no tap: the cell under it is the player's to tap.
        _hidingGroup->SetInteractable(false);
        _hidingGroup->SetBlocksRaycasts(false);
    }
    if (_hidingGroup)
        _hidingGroup->SetEnabled(hidden);
}

uint32_t FollowingUIBase::ShownParts() const
{
    const Engine::Node& node = GetNode();
    uint32_t shown = 0;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Engine::Ref<Engine::Node> part = node.Child(i); part && part->IsActiveSelf())
            shown |= 1u << std::min<size_t>(i, 31);
    return shown;
}

void FollowingUIBase::PlaceAtScreenPoint(Engine::Node& node, glm::vec2 pixel)
{
    PlaceAtScreenPoint(node, node.GetComponent<Engine::UI::RectTransform>().TryGet(), pixel);
}

void FollowingUIBase::PlaceAtScreenPoint(Engine::Node& node, Engine::UI::RectTransform* rect, glm::vec2 pixel)
{
    const Engine::UI::RectTransform* parentRect = rect ? rect->ParentRectTransform() : nullptr;
    if (!parentRect) {
        node.SetPosition({ pixel.x, pixel.y, node.Position().z });
        return;
    }
    // The point in the parent's space, as placing the node there would give it; the rectangle then moves the node
    // once, instead of the node being placed and then its rectangle placing it again.
    const glm::vec3 local = parentRect->GetNode().InverseTransformPoint({ pixel.x, pixel.y, node.Position().z });
    if (const glm::vec3 current = node.LocalPosition(); current.z != local.z)
        node.SetLocalPosition({ current.x, current.y, local.z });
    // The inverse of the layout's placement: the local point less the anchor's reference point in the parent.
    const Engine::Rect area = parentRect->GetRect();
    const glm::vec2 anchor = glm::vec2(area.x, area.y)
        + glm::vec2(area.width, area.height)
            * (rect->AnchorMin() + (rect->AnchorMax() - rect->AnchorMin()) * rect->Pivot());
    rect->SetAnchoredPosition(glm::vec2(local.x, local.y) - anchor, *parentRect);
}

void FollowingUIBase::ConsumePressInside(const Engine::UI::RectTransform* rect)
{
    if (!rect || !IsClickDownThisFrame())
        return;
    const glm::vec3 press = ClickPositionThisFrame();
    if (rect->ContainsScreenPoint({ press.x, press.y }))
        NotifyConsumed(3);
}

void FollowingUIBase::SetAffordableText(Engine::UI::Label* label, const std::string& text, bool isAffordable)
{
    if (!label)
        return;
    label->SetText(text);
    label->SetColor(isAffordable ? Engine::Color(1, 1, 1, 1) : ColorPalette::NotEnoughColor);
}

void FollowingUIBase::SetActiveIfSet(const Engine::Ref<Engine::Node>& node, bool active)
{
    if (node && node->IsActiveSelf() != active)
        node->SetActive(active);
}

bool FollowingUIBase::FocusShown(const Engine::Ref<Engine::Node>& node)
{
    return node && node->IsActiveInHierarchy();
}

void FollowingUIBase::OnDisable()
{
    _isActive = false;
    _hasCachedState = false;
}

} // namespace Morvane::Template
