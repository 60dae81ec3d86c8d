/*
 * Draws a dim layer with one hole in it and decides which touches the layer catches. A focus call
 * turns its target into a Framing, Frame measures that as fractions of the screen area, and
 * StartHole stores the result and draws it, at once or animated. The stored hole exists twice: as
 * fractions for the shader and as window pixels for the touch test and the finger. OnLateUpdate
 * measures the same Framing again to keep both on the target, until BlockAllTouch or ReleaseFocus
 * clears it.
 */
#include "game/tutorial/TutorialFocusMask.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/render/Camera.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RLog.h"
#include "game/tutorial/TutorialFocusFinger.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

const Engine::PropertyId TutorialFocusMask::CenterID = Engine::ShaderProperties::Center();
const Engine::PropertyId TutorialFocusMask::SizeID = Engine::ShaderProperties::Size();
const Engine::PropertyId TutorialFocusMask::RoundnessID = Engine::ShaderProperties::Roundness();
const Engine::PropertyId TutorialFocusMask::FadeColorID = Engine::ShaderProperties::FadeColor();

namespace {

float SmoothStep(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// The part of the window the canvases cover, in window pixels.
Engine::Rect ScreenArea()
{
    const Engine::ScreenLayout layout = Engine::UI::Canvas::Screen();
    return { float(layout.viewportX), float(layout.viewportY), float(layout.viewportWidth),
        float(layout.viewportHeight) };
}

/// The share of the window that the battle camera's fitted reference view (9:16) takes on each axis: the window's
/// whole height and part of its width when it is wider, its whole width and part of its height when it is taller. A
/// world focus's size is a share of that view, so that its hole frames the same ground on every shape of window.
glm::vec2 ReferenceViewShare(const Engine::Rect& area)
{
    const float aspect = Engine::ScreenLayout::ReferenceWidth / Engine::ScreenLayout::ReferenceHeight;
    // A 1920x1080 window gives a width of 607.5 and shares of about (0.32, 1); a 1080x2400 one
    // gives 1080 and (1, 0.8).
    const float width = std::min(area.width, area.height * aspect);
    return { width / area.width, width / aspect / area.height };
}

} // namespace

REGISTER_COMPONENT(TutorialFocusMask);

// Runs on first use, from Activate or SetMaskVisible. The authored colour is read once, and both
// the visible and the invisible state are derived from that copy.
void TutorialFocusMask::EnsureInitialized()
{
    if (_initialized)
        return;
    _initialized = true;
    _maskImage = GetComponent<Engine::UI::DimImage>();
    if (_maskImage)
        _originalFadeColor = _maskImage->GetColor();
}

void TutorialFocusMask::OnDestroy()
{
    StopAnimation();
}

void TutorialFocusMask::Activate()
{
    EnsureInitialized();
    GetNode().SetActive(true);
}

// Hides the dimming by alpha alone and leaves the node active, so an unseen mask still filters
// touches. Call it before a focus call: StartHole animates only while the mask is visible.
void TutorialFocusMask::SetMaskVisible(bool visible)
{
    EnsureInitialized();
    _maskVisible = visible;
    if (_maskImage)
        _maskImage->Properties().SetColor(
            FadeColorID, visible ? _originalFadeColor : _originalFadeColor.WithAlpha(0));
}

void TutorialFocusMask::SetHole(glm::vec2 center, glm::vec2 size)
{
    if (!_maskImage)
        return;
    _maskImage->Properties().SetVector(CenterID, { center.x, center.y, 0, 0 });
    _maskImage->Properties().SetVector(SizeID, { size.x, size.y, 0, 0 });
}

void TutorialFocusMask::BlockAllTouch()
{
    Activate();
    _isFocusing = true;
    _blockAll = true;
    // Without a framing OnLateUpdate has nothing to follow, so it can't reopen a hole while
    // everything is blocked.
    _framing.reset();
    // This also leaves the mask marked invisible, so a focus that should dim the screen has to
    // call SetMaskVisible again first.
    SetMaskVisible(false);
    SetHole({ 0.5f, 0.5f }, { 0, 0 });
    _holeCenterScreen = { 0, 0 };
    _holeSizeScreen = { 0, 0 };
}

void TutorialFocusMask::FocusOnUI(
    const Engine::Ref<Engine::UI::RectTransform>& target, float roundness, float animDuration, float padding)
{
    Activate();
    _isFocusing = true;
    _blockAll = false;
    if (!target)
        return;
    const Framing framing { target, padding };
    const auto framed = Frame(framing);
    // When the target can't be measured, the earlier framing and hole stay as they were.
    if (!framed)
        return;
    _framing = framing;
    if (_maskImage)
        _maskImage->Properties().SetFloat(RoundnessID, roundness);
    StartHole(framed->first, framed->second, animDuration);
}

void TutorialFocusMask::FocusOnWorld(glm::vec2 worldPosition, glm::vec2 sizeUV, float roundness, float animDuration)
{
    Activate();
    // A world point can't be projected without a main camera, so the node Activate has just
    // switched on goes off again.
    if (!Engine::Camera::Main()) {
        RLog::LogError("[Tutorial] WorldObject 포커스 실패 - MainCamera 태그 카메라 없음", "Tutorial");
        GetNode().SetActive(false);
        return;
    }
    _isFocusing = true;
    _blockAll = false;
    if (_maskImage)
        _maskImage->Properties().SetFloat(RoundnessID, roundness);
    const Framing framing { {}, 0, worldPosition, sizeUV };
    const auto framed = Frame(framing);
    if (!framed)
        return;
    _framing = framing;
    StartHole(framed->first, framed->second, animDuration);
}

std::optional<std::pair<glm::vec2, glm::vec2>> TutorialFocusMask::Frame(const Framing& framing) const
{
    const Engine::Rect area = ScreenArea();
    // An empty area would make the divisions below divide by zero.
    if (area.IsEmpty())
        return std::nullopt;
    const glm::vec2 origin { area.x, area.y };
    const glm::vec2 extent { area.width, area.height };
    if (framing.target) {
        const Engine::Rect rect = framing.target->ScreenRect();
        // Padding is in window pixels and counts on both sides: a 200x100 target with padding 20
        // on a 1000x2000 area gives a 240x140 hole, stored as (0.24, 0.07).
        return std::pair(
            (rect.Center() - origin) / extent, (glm::vec2(rect.width, rect.height) + 2 * framing.padding) / extent);
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    // The size is authored on a 9:16 window: as a share of a 3:4 one it framed more than the board, ground and
    // path beside it.
    return std::pair(
        (camera->WorldToScreen(framing.worldPosition) - origin) / extent, framing.sizeUV * ReferenceViewShare(area));
}

void TutorialFocusMask::PlaceHole(glm::vec2 centerFraction, glm::vec2 sizeFraction)
{
    const Engine::Rect area = ScreenArea();
    // Remembered so that OnLateUpdate can tell a changed window from an unchanged one.
    _framedArea = area;
    _holeCenter = centerFraction;
    _holeSize = sizeFraction;
    // The area's origin is added because the viewport may not start at the window's corner: with x
    // 100 and width 1000, a centre of 0.5 becomes pixel 600.
    _holeCenterScreen = glm::vec2(area.x, area.y) + centerFraction * glm::vec2(area.width, area.height);
    _holeSizeScreen = sizeFraction * glm::vec2(area.width, area.height);
}

void TutorialFocusMask::StartHole(glm::vec2 centerFraction, glm::vec2 sizeFraction, float duration)
{
    // The place is stored before the animation starts, because AnimateHole reads its goal from
    // these fields and not from arguments.
    PlaceHole(centerFraction, sizeFraction);
    StopAnimation();
    if (_maskVisible && duration > 0) {
        _animCts = Engine::CancellationSource::Linked({ DestroyToken() });
        // Touches stay blocked while the hole closes in; AnimateHole lifts the block when it
        // completes.
        _blockAll = true;
        _animating = true;
        AnimateHole(duration, _animCts->Token()).Forget();
        return;
    }
    SetHole(centerFraction, sizeFraction);
}

void TutorialFocusMask::OnLateUpdate()
{
    if (!_isFocusing || !_framing)
        return;
    // A UI target moves when the window changes size, once the canvases are laid out anew. A world target moves on
    // the screen with the camera, which fits itself to a resized window in a late update of its own: it is followed
    // on every frame.
    const bool resized = ScreenArea() != _framedArea;
    if (_framing->target) {
        if (!resized)
            return;
        // The target's ScreenRect must come from the new layout, or the hole would be framed on
        // the place from before the resize.
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    const auto framed = Frame(*_framing);
    // Without a resize, an unmoved world target needs no new drawing.
    if (!framed || (!resized && framed->first == _holeCenter && framed->second == _holeSize))
        return;
    PlaceHole(framed->first, framed->second);
    // A running animation draws the hole itself and heads for the place just stored; drawing here
    // too would make the hole jump to its end.
    if (!_animating)
        SetHole(_holeCenter, _holeSize);
    if (_fingerOffset && _focusFinger)
        _focusFinger->MoveTo(_holeCenterScreen + *_fingerOffset);
}

Engine::Task<> TutorialFocusMask::AnimateHole(float duration, Engine::CancellationToken token)
{
    const glm::vec2 fromCenter { 0.5f, 0.5f };
    // Twice the screen's size around its centre, so the hole starts beyond every edge and the
    // dimming closes in from outside. Towards a size of 0.2, half the duration gives t 0.5 and a
    // size of 1.1.
    const glm::vec2 fromSize { 2, 2 };
    float elapsed = 0;
    while (elapsed < duration) {
        // A cancelled run leaves `_animating` and `_blockAll` alone, since StartHole may already
        // have set them for the next run.
        if (token.IsCancellationRequested())
            co_return;
        elapsed += Engine::Time::UnscaledDeltaTime();
        const float t = SmoothStep(elapsed / duration);
        SetHole(fromCenter + (_holeCenter - fromCenter) * t, fromSize + (_holeSize - fromSize) * t);
        co_await Engine::NextFrame(token);
    }
    // Draws the exact goal, then opens the hole to touches.
    SetHole(_holeCenter, _holeSize);
    _animating = false;
    _blockAll = false;
}

// Clears `_animating` itself, because a cancelled AnimateHole doesn't. Safe to call with no
// animation running.
void TutorialFocusMask::StopAnimation()
{
    _animating = false;
    if (_animCts) {
        _animCts->Cancel();
        _animCts.reset();
    }
}

void TutorialFocusMask::SetOverlaySprite(
    const std::string& sprite, const Engine::Ref<Engine::UI::RectTransform>& target)
{
    if (!_overlayImage)
        return;
    if (sprite.empty()) {
        _overlayImage->GetNode().SetActive(false);
        return;
    }
    _overlayImage->SetSprite(sprite);
    _overlayImage->GetNode().SetActive(true);
    const auto overlayRect = _overlayImage->GetNode().GetComponent<Engine::UI::RectTransform>();
    // Without a target, as for a world focus, the overlay shows at the place and size it already
    // has.
    if (!target || !overlayRect)
        return;
    overlayRect->GetNode().SetPosition(target->GetNode().Position());
    overlayRect->SetSizeDelta(target->Size());
}

// The offset is in window pixels from the hole's centre and is kept so that OnLateUpdate can move
// the finger with the hole. Call it after the focus call, which sets that centre.
void TutorialFocusMask::ShowFinger(glm::vec2 offset)
{
    _fingerOffset = offset;
    if (_focusFinger)
        _focusFinger->Show(_holeCenterScreen + offset);
}

void TutorialFocusMask::HideFinger()
{
    _fingerOffset.reset();
    if (_focusFinger)
        _focusFinger->Hide();
}

void TutorialFocusMask::ReleaseFocus()
{
    StopAnimation();
    _isFocusing = false;
    _blockAll = false;
    _framing.reset();
    GetNode().SetActive(false);
    if (_overlayImage)
        _overlayImage->GetNode().SetActive(false);
    HideFinger();
}

// True means the mask catches the touch, false lets it through. For a hole centred on (500, 800)
// and 200x100 in size, (590, 840) passes, while (600, 800) on the edge is caught. A hole of size 0
// lets nothing through.
bool TutorialFocusMask::IsRaycastLocationValid(glm::vec2 screenPoint) const
{
    if (!_isFocusing)
        return false;
    if (_blockAll)
        return true;
    const glm::vec2 away = glm::abs(screenPoint - _holeCenterScreen);
    return !(away.x < _holeSizeScreen.x / 2 && away.y < _holeSizeScreen.y / 2);
}

} // namespace Morvane::Template
