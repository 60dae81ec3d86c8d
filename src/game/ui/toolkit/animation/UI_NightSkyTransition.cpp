/*
 * Recolours a scene between day and night according to a set of toggles. Each toggle gets its own
 * handler, which passes its index and state to Report; Report stores the state and calls
 * ApplyNight only when the combined answer changes. ApplyNight sends every listed image through
 * TweenColor and fades the dark panel. The day colours are read once in OnCreate, so the images
 * must carry them by then.
 */
#include "game/ui/toolkit/animation/UI_NightSkyTransition.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/ui/toolkit/animation/UI_AnimationTransformToggle.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NightSkyTransition);

namespace {

std::vector<Engine::Color> ColorsOf(const std::vector<Engine::Ref<Engine::UI::Image>>& images)
{
    std::vector<Engine::Color> colors;
    // An empty slot gets white, which keeps the colours lined up with the images by index.
    for (const auto& image : images)
        colors.push_back(image ? image->GetColor() : Engine::Color::White());
    return colors;
}

} // namespace

void UI_NightSkyTransition::OnCreate()
{
    _skyOriginColors = ColorsOf(_skyImages);
    _cloudOriginColors = ColorsOf(_cloudImages);
    _treeOriginColors = ColorsOf(_treeImages);
    _lavaOriginColors = ColorsOf(_lavaImages);
    _toggleStates.assign(_toggles.size(), false);
    // The event carries only the state, so a handler per toggle supplies the index.
    for (size_t i = 0; i < _toggles.size(); ++i)
        _toggleHandlers.push_back(Engine::New<ToggleHandler>(*this, i));
    _isNight = false;
    if (_shootingStar)
        _shootingStar->SetActive(false);
    // Only alpha is cleared; the panel keeps its own tint for the later fade.
    if (_nightColorPanel)
        _nightColorPanel->SetColor(_nightColorPanel->GetColor().WithAlpha(0));
}

void UI_NightSkyTransition::OnEnable()
{
    for (size_t i = 0; i < _toggles.size() && i < _toggleHandlers.size(); ++i)
        if (_toggles[i])
            _toggles[i]->OnToggled.Subscribe(_toggleHandlers[i].Get(), &ToggleHandler::Toggled);
}

void UI_NightSkyTransition::OnDisable()
{
    // Mirrors OnEnable with the same handler and method pairs, so repeated enabling does not stack
    // subscriptions.
    for (size_t i = 0; i < _toggles.size() && i < _toggleHandlers.size(); ++i)
        if (_toggles[i])
            _toggles[i]->OnToggled.Unsubscribe(_toggleHandlers[i].Get(), &ToggleHandler::Toggled);
}

void UI_NightSkyTransition::Report(size_t index, bool isSecond)
{
    if (index >= _toggleStates.size())
        return;
    _toggleStates[index] = isSecond;
    // With three toggles, states on, on, off are still day; the third one turning on makes it
    // night, and any one turning off ends it.
    const bool night
        = !_toggleStates.empty() && std::all_of(_toggleStates.begin(), _toggleStates.end(), [](bool on) { return on; });
    // Reports that leave the combined answer unchanged must not restart the tweens.
    if (night == _isNight)
        return;
    _isNight = night;
    ApplyNight(night);
}

void UI_NightSkyTransition::ApplyNight(bool night)
{
    const auto group = [&](const std::vector<Engine::Ref<Engine::UI::Image>>& images,
                           const std::vector<Engine::Color>& origins, const Engine::Color& nightColor) {
        for (size_t i = 0; i < images.size(); ++i)
            TweenColor(images[i], night ? nightColor : (i < origins.size() ? origins[i] : Engine::Color::White()));
    };
    group(_skyImages, _skyOriginColors, _nightSkyColor);
    group(_cloudImages, _cloudOriginColors, _nightCloudColor);
    group(_treeImages, _treeOriginColors, _nightTreeColor);
    group(_lavaImages, _lavaOriginColors, _nightLavaColor);
    if (_shootingStar)
        _shootingStar->SetActive(night);
    if (_nightColorPanel) {
        // Without this, a quick change back would leave two fades writing the same alpha.
        if (_nightPanelTween)
            _nightPanelTween->Kill();
        _nightPanelTween = Engine::Tweens::Fade(*_nightColorPanel, night ? _nightPanelAlpha : 0, _transitionDuration);
        _nightPanelTween->SetEase(_ease);
        _nightPanelTween->SetUnscaled(true);
    }
}

void UI_NightSkyTransition::TweenColor(const Engine::Ref<Engine::UI::Image>& image, const Engine::Color& color)
{
    if (!image)
        return;
    // A reference into the map, so the assignment below stores the new tween; a first visit
    // creates an empty entry. Keyed by image, so one listed in two groups keeps a single tween,
    // that of the later group.
    Engine::Ref<Engine::Tween>& running = _colorTweenMap[image.Identity()];
    if (running)
        running->Kill();
    running = Engine::Tweens::ToColor(*image, color, _transitionDuration);
    running->SetEase(_ease);
    running->SetUnscaled(true);
}

} // namespace Morvane::Template
