#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <vector>

namespace Engine {
class Tween;
}

namespace Morvane::Template {

class UI_AnimationTransformToggle;

/// Turns a scene from day to night once every one of its toggles is in its second state (all lamps out), and back
/// as soon as one leaves it: sky, clouds, trees and lava tween to their night colours, a shooting star shows and a
/// dark panel fades in, in real time.
class UI_NightSkyTransition final : public Engine::Component {
public:
    FIELDS(UI_NightSkyTransition, _toggles, _skyImages, _cloudImages, _treeImages, _lavaImages, _shootingStar,
        _nightColorPanel, _nightSkyColor, _nightCloudColor, _nightTreeColor, _nightLavaColor, _nightPanelAlpha,
        _transitionDuration, _ease)

    bool IsNight() const noexcept { return _isNight; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A toggle reports (index, state): night is every toggle in its second state.
    void Report(size_t index, bool isSecond);

private:
    /// Hears one toggle and tells which one it was.
    class ToggleHandler final : public Engine::Object {
    public:
        ToggleHandler(UI_NightSkyTransition& owner, size_t index)
            : _owner(&owner)
            , _index(index)
        {
        }
        void Toggled(const bool& isSecond)
        {
            if (_owner)
                _owner->Report(_index, isSecond);
        }

    private:
        Engine::Ref<UI_NightSkyTransition> _owner;
        size_t _index;
    };

    void ApplyNight(bool night);
    void TweenColor(const Engine::Ref<Engine::UI::Image>& image, const Engine::Color& color);

    std::vector<Engine::Ref<UI_AnimationTransformToggle>> _toggles;
    std::vector<Engine::Ref<Engine::UI::Image>> _skyImages;
    std::vector<Engine::Ref<Engine::UI::Image>> _cloudImages;
    std::vector<Engine::Ref<Engine::UI::Image>> _treeImages;
    std::vector<Engine::Ref<Engine::UI::Image>> _lavaImages;
    Engine::Ref<Engine::Node> _shootingStar;
    Engine::Ref<Engine::UI::Image> _nightColorPanel;
    Engine::Color _nightSkyColor { 0.1f, 0.1f, 0.3f, 1 };
    Engine::Color _nightCloudColor { 0.3f, 0.3f, 0.45f, 1 };
    Engine::Color _nightTreeColor { 0.2f, 0.25f, 0.35f, 1 };
    Engine::Color _nightLavaColor { 0.2f, 0.25f, 0.35f, 1 };
    float _nightPanelAlpha = 0.5f;
    float _transitionDuration = 1;
    Engine::Ease _ease = Engine::Ease::InOutSine;

    std::vector<Engine::Color> _skyOriginColors, _cloudOriginColors, _treeOriginColors, _lavaOriginColors;
    std::vector<bool> _toggleStates;
    std::vector<Engine::Owned<ToggleHandler>> _toggleHandlers;
    bool _isNight = false;
    std::map<const void*, Engine::Ref<Engine::Tween>> _colorTweenMap;
    Engine::Ref<Engine::Tween> _nightPanelTween;
};

} // namespace Morvane::Template
