#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/currency/CurrencyShortageNotifier.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Morvane::Template {

class IRewardService;
class ISoundService;
class PopupEventChannel;
class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroPurchase;
class SpecData_HeroUpgrade;
class ToastEventChannel;
class UI_LobbyHeroInfo_UpgradePanelView;
class UserDataManager;

/// Buys the shown hero for its listed price, or raises its level for the gold and hero stones of its current level.
/// Everything is decided here against the player's balances; the player data sync uploads the result.
class UI_LobbyHeroInfo_UpgradePanel final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroInfo_UpgradePanel, _view)

    void Setup(int heroIndex);
    void UpdateAll();
    bool IsMaxLevel() const;
    int64_t GetNeedGold() const;
    int64_t GetNeedHeroStone() const;
    int GetHeroLevel() const;
    int HeroIndex() const noexcept { return _heroIndex; }

    void HandleUpgradeButton();
    void HandlePurchaseButton();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int BaseHeroIndex() const;
    void HandleCardInfoButton() { }
    void HandleHeroChanged(const int& heroIndex);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);

    Engine::Ref<UI_LobbyHeroInfo_UpgradePanelView> _view;

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_HeroUpgrade> _specHeroUpgrade;
    std::shared_ptr<SpecData_HeroPurchase> _specHeroPurchase;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<IRewardService> _rewardService;
    int _goldIndex = 0;
    int _heroStoneIndex = 0;
    std::optional<CurrencyShortageNotifier> _shortageNotifier;
    int _heroIndex = 0;
};

} // namespace Morvane::Template
