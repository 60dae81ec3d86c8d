/*
 * Declares the passive half of a hero card: the controller pushes values in through the setters,
 * and the only thing that comes back is `OnSlotClick`. The setters are independent of each other,
 * apart from the level label, whose text and visibility come from different calls.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class CustomButton;
class LocalizedText;
class TweenPlayer;
class UI_CurrencyText;

/// The face of one hero card: portrait, name, level, hero-stone progress, the lock and purchase overlays and the
/// red dot. Optional parts that are not wired are skipped.
class UI_LobbyHeroSlotView final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroSlotView, _slotButton, _heroImage, _dimmedHeroImage, _heroName, _levelText, _costText,
        _costSlider, _lockPanel, _unlockLevelText, _redDotObject, _levelUpAvailableObject, _purchaseLockPanel,
        _bottomMenu, _purchasePriceText, _tweenPlayer)

    Engine::Event<> OnSlotClick;

    // Only stores the delay on the tween player, so set it before the tween is due to start.
    void SetTweenDelay(float seconds);
    void UpdateHeroImage(const std::string& sprite);
    void UpdateHeroName(const std::string& nameKey);
    void UpdateLevel(int level);
    // `isMax` is passed separately because the controller's need is 0 at the maximum level and
    // says nothing by itself.
    void UpdateCost(int64_t owned, int64_t need, bool isMax);
    // `unlockLevel` is used only when `enable` is true.
    void EnableLock(bool enable, int unlockLevel);
    void EnablePurchaseLock(bool locked);
    void UpdatePurchasePrice(int currencyIndex, int64_t cost);
    void EnableRedDot(bool enable);
    void EnableLevelUpAvailable(bool enable);

protected:
    // The button subscription lasts only while the view is enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleButtonClick() { OnSlotClick.Raise(); }

    Engine::Ref<CustomButton> _slotButton;
    Engine::Ref<Engine::UI::Image> _heroImage;
    Engine::Ref<Engine::UI::Image> _dimmedHeroImage;
    Engine::Ref<LocalizedText> _heroName;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Label> _costText;
    Engine::Ref<Engine::UI::Slider> _costSlider;
    Engine::Ref<Engine::Node> _lockPanel;
    Engine::Ref<LocalizedText> _unlockLevelText;
    Engine::Ref<Engine::Node> _redDotObject;
    Engine::Ref<Engine::Node> _levelUpAvailableObject;
    Engine::Ref<Engine::Node> _purchaseLockPanel;
    // Shown only for bought heroes, opposite to `_purchaseLockPanel`.
    Engine::Ref<Engine::Node> _bottomMenu;
    Engine::Ref<UI_CurrencyText> _purchasePriceText;
    Engine::Ref<TweenPlayer> _tweenPlayer;
};

} // namespace Morvane::Template
