#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Tween;
namespace UI {
class Image;
class Label;
class Slider;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// The look of one bar of a boss's stack: a sprite (drawn white) or a colour on the default sprite.
struct BossHPBarColorInfo {
    FIELDS(BossHPBarColorInfo, BarSprite, BarColor)
    std::string BarSprite;
    Engine::Color BarColor { 1, 1, 1, 1 };
};

/// Draws a boss's HP as stacked bars: the top one drains, a darker ghost trails the loss, the next bar's look
/// shows beneath, and "X{0}" counts the bars left.
class UI_BossHPBarView final : public Engine::Component {
public:
    FIELDS(UI_BossHPBarView, _hpSlider, _damageTweenSlider, _hpFillImage, _damageTweenImage, _backgroundImage,
        _lifeText, _barColorInfos)

    /// `currentBarIndex` is accepted and not used.
    void UpdateView(float fillAmount, int currentBarIndex, int remainingBars);
    void SetActive(bool active);

    Engine::Event<> OnBarEmpty;

protected:
    void OnCreate() override;

private:
    void ApplyColorToImage(Engine::UI::Image* image, int index, bool isGhost) const;
    void UpdateGhostSlider(float target);

    Engine::Ref<Engine::UI::Slider> _hpSlider;
    Engine::Ref<Engine::UI::Slider> _damageTweenSlider;
    Engine::Ref<Engine::UI::Image> _hpFillImage;
    Engine::Ref<Engine::UI::Image> _damageTweenImage;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Label> _lifeText;
    std::vector<BossHPBarColorInfo> _barColorInfos;
    std::string _defaultSprite;
    Engine::Ref<Engine::Tween> _ghostTween;
};

} // namespace Morvane::Template
