#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace Morvane::Template {

class CustomButton;
class UI_CurrencyText;

/// The foot of the hero info: the purchase button with the price while the hero is not bought, else the level-up
/// button with the gold and hero stones the next level costs. Optional parts that are not wired are skipped.
class UI_LobbyHeroInfo_UpgradePanelView final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroInfo_UpgradePanelView, _upgradeButton, _cardInfobutton, _purchaseButton, _currencyGold,
        _currencyHeroStone, _purchasePriceText, _redDotObject, _dimed, _upgradeGroup, _upgradeEffect)

    Engine::Event<> OnUpgradeButton;
    Engine::Event<> OnCardInfoButton;
    Engine::Event<> OnPurchaseButton;

    void EnablePurchaseMode(bool isLocked);
    void UpdatePurchasePrice(int currencyIndex, int64_t cost);
    void SetUpgradeUIVisible(bool visible);
    void EnableActiveButton(bool isAffordable);
    void PlayUpgradeEffect();
    void ResetUpgradeEffect();
    void RebuildPurchaseLayoutOnce();
    void UpdateCurrencyText(int64_t cost);
    void UpdateHeroStoneText(int64_t need);
    int64_t GetCurrencyAmount() const;
    int64_t GetHeroStoneAmount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleUpgrade() { OnUpgradeButton.Raise(); }
    void HandleCardInfo() { OnCardInfoButton.Raise(); }
    void HandlePurchase() { OnPurchaseButton.Raise(); }
    static void SetActive(const Engine::Ref<Engine::Node>& node, bool active);

    Engine::Ref<CustomButton> _upgradeButton;
    Engine::Ref<CustomButton> _cardInfobutton;
    Engine::Ref<CustomButton> _purchaseButton;
    Engine::Ref<UI_CurrencyText> _currencyGold;
    Engine::Ref<UI_CurrencyText> _currencyHeroStone;
    Engine::Ref<UI_CurrencyText> _purchasePriceText;
    Engine::Ref<Engine::Node> _redDotObject;
    Engine::Ref<Engine::Node> _dimed;
    Engine::Ref<Engine::Node> _upgradeGroup;
    Engine::Ref<Engine::Node> _upgradeEffect;
    bool _needsPurchaseLayoutRebuild = false;
};

} // namespace Morvane::Template
