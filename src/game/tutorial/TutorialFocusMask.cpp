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
    const float width = std::min(area.width, area.height * aspect);
    return { width / area.width, width / aspect / area.height };
}

} // namespace

REGISTER_COMPONENT(TutorialFocusMask);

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
    const Engine::Rect rect = target->ScreenRect();
    const Engine::Rect area = ScreenArea();
    if (area.IsEmpty())
        return;
    const glm::vec2 center = (rect.Center() - glm::vec2(area.x, area.y)) / glm::vec2(area.width, area.height);
    const glm::vec2 size = (glm::vec2(rect.width, rect.height) + 2 * padding) / glm::vec2(area.width, area.height);
    if (_maskImage)
        _maskImage->Properties().SetFloat(RoundnessID, roundness);
    StartHole(center, size, animDuration);
}

void TutorialFocusMask::FocusOnWorld(glm::vec2 worldPosition, glm::vec2 sizeUV, float roundness, float animDuration)
{
    Activate();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        RLog::LogError("[Tutorial] WorldObject 포커스 실패 - MainCamera 태그 카메라 없음", "Tutorial");
        GetNode().SetActive(false);
        return;
    }
    _isFocusing = true;
    _blockAll = false;
    if (_maskImage)
        _maskImage->Properties().SetFloat(RoundnessID, roundness);
    const Engine::Rect area = ScreenArea();
    if (area.IsEmpty())
        return;
    const glm::vec2 center
        = (camera->WorldToScreen(worldPosition) - glm::vec2(area.x, area.y)) / glm::vec2(area.width, area.height);
    // The size is authored on a 9:16 window: as a share of a 3:4 one it framed more than the board, ground and
    // path beside it.
    StartHole(center, sizeUV * ReferenceViewShare(area), animDuration);
}

void TutorialFocusMask::StartHole(glm::vec2 centerFraction, glm::vec2 sizeFraction, float duration)
{
    const Engine::Rect area = ScreenArea();
    _holeCenterScreen = glm::vec2(area.x, area.y) + centerFraction * glm::vec2(area.width, area.height);
    _holeSizeScreen = sizeFraction * glm::vec2(area.width, area.height);
    StopAnimation();
    if (_maskVisible && duration > 0) {
        _animCts = Engine::CancellationSource::Linked({ DestroyToken() });
        _blockAll = true;
        AnimateHole(centerFraction, sizeFraction, duration, _animCts->Token()).Forget();
        return;
    }
    SetHole(centerFraction, sizeFraction);
}

Engine::Task<> TutorialFocusMask::AnimateHole(
    glm::vec2 center, glm::vec2 size, float duration, Engine::CancellationToken token)
{
    const glm::vec2 fromCenter { 0.5f, 0.5f };
    const glm::vec2 fromSize { 2, 2 };
    float elapsed = 0;
    while (elapsed < duration) {
        if (token.IsCancellationRequested())
            co_return;
        elapsed += Engine::Time::UnscaledDeltaTime();
        const float t = SmoothStep(elapsed / duration);
        SetHole(fromCenter + (center - fromCenter) * t, fromSize + (size - fromSize) * t);
        co_await Engine::NextFrame(token);
    }
    SetHole(center, size);
    _blockAll = false;
}

void TutorialFocusMask::StopAnimation()
{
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
    if (!target || !overlayRect)
        return;
    overlayRect->GetNode().SetPosition(target->GetNode().Position());
    overlayRect->SetSizeDelta(target->Size());
}

void TutorialFocusMask::ShowFinger(glm::vec2 offset)
{
    if (_focusFinger)
        _focusFinger->Show(_holeCenterScreen + offset);
}

void TutorialFocusMask::HideFinger()
{
    if (_focusFinger)
        _focusFinger->Hide();
}

void TutorialFocusMask::ReleaseFocus()
{
    StopAnimation();
    _isFocusing = false;
    _blockAll = false;
    GetNode().SetActive(false);
    if (_overlayImage)
        _overlayImage->GetNode().SetActive(false);
    HideFinger();
}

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
