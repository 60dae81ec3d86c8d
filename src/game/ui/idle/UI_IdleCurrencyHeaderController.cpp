/*
 * Shows the idle wallet's coin and gem, and the spell count against its maximum, on a battle
 * currency header view. Services are looked up on creation; enabling subscribes to their events
 * and then redraws everything, since changes made while disabled were not heard. Wallet,
 * spell-count and upgrade events redraw their text at once, while a relic change sets a flag that
 * the late update turns into one redraw. A service or view that is absent has its part skipped.
 */
#include "game/ui/idle/UI_IdleCurrencyHeaderController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdleInGameUpgradeService.h"
#include "game/idle/IIdleWallet.h"
#include "game/idle/IdleWallet.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderController.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_IdleCurrencyHeaderController);

void UI_IdleCurrencyHeaderController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _wallet = services.Get<IIdleWallet>();
    _upgradeService = services.Get<IIdleInGameUpgradeService>();
    _growthService = services.Get<IIdleGrowthService>();
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
}

void UI_IdleCurrencyHeaderController::OnEnable()
{
    if (_wallet)
        _wallet->OnChanged().Subscribe(this, &UI_IdleCurrencyHeaderController::HandleCurrencyChanged);
    if (_userInGameModel)
        _userInGameModel->OnSpellCountChanged.Subscribe(
            this, &UI_IdleCurrencyHeaderController::HandleSpellCountChanged);
    if (_upgradeService)
        _upgradeService->OnLevelChanged().Subscribe(this, &UI_IdleCurrencyHeaderController::HandleUpgradeLevelChanged);
    if (_growthService)
        _growthService->OnItemChanged().Subscribe(this, &UI_IdleCurrencyHeaderController::HandleGrowthItemChanged);
    // The texts are set before the layout is rebuilt, so that the rebuild works with the current
    // ones.
    UpdateAll();
    if (_view)
        _view->RebuildLayout();
}

void UI_IdleCurrencyHeaderController::OnDisable()
{
    if (_wallet)
        _wallet->OnChanged().Unsubscribe(this, &UI_IdleCurrencyHeaderController::HandleCurrencyChanged);
    if (_userInGameModel)
        _userInGameModel->OnSpellCountChanged.Unsubscribe(
            this, &UI_IdleCurrencyHeaderController::HandleSpellCountChanged);
    if (_upgradeService)
        _upgradeService->OnLevelChanged().Unsubscribe(
            this, &UI_IdleCurrencyHeaderController::HandleUpgradeLevelChanged);
    if (_growthService)
        _growthService->OnItemChanged().Unsubscribe(this, &UI_IdleCurrencyHeaderController::HandleGrowthItemChanged);
}

void UI_IdleCurrencyHeaderController::OnLateUpdate()
{
    if (!_isSpellCountDirty)
        return;
    // Lowering the flag first means that a relic change raised during the refresh would still be
    // picked up by the next late update.
    _isSpellCountDirty = false;
    RefreshSpellCount();
}

void UI_IdleCurrencyHeaderController::UpdateAll()
{
    if (!_view)
        return;
    if (_wallet) {
        _view->SetCoinText(_wallet->Get(IdleWallet::COIN_IDX));
        _view->SetMagicStoneText(_wallet->Get(IdleWallet::GEM_IDX));
    }
    RefreshSpellCount();
}

// Takes the amount from the event instead of asking the wallet again; an index other than gem or
// coin changes nothing here.
void UI_IdleCurrencyHeaderController::HandleCurrencyChanged(const int& currencyIdx, const int64_t& amount)
{
    if (!_view)
        return;
    if (currencyIdx == IdleWallet::GEM_IDX)
        _view->SetMagicStoneText(amount);
    else if (currencyIdx == IdleWallet::COIN_IDX)
        _view->SetCoinText(amount);
}

// The count in the event is ignored: the text needs the maximum as well, so both are read afresh.
void UI_IdleCurrencyHeaderController::HandleSpellCountChanged(const int&)
{
    RefreshSpellCount();
}

void UI_IdleCurrencyHeaderController::HandleUpgradeLevelChanged(const EInGameUpgradeType&, const int&)
{
    // A spell-count upgrade raises the capacity.
    RefreshSpellCount();
}

void UI_IdleCurrencyHeaderController::HandleGrowthItemChanged(const EIdleGachaCategory& category, const int&)
{
    if (category == EIdleGachaCategory::Relic)
        _isSpellCountDirty = true;
}

// Without the spell model the text keeps what it last showed. The maximum comes from the battle's
// header controller, so the capacity rule stays in one place.
void UI_IdleCurrencyHeaderController::RefreshSpellCount()
{
    if (_view && _userInGameModel)
        _view->SetSpellCountText(_userInGameModel->SpellCount(), UI_InGameCurrencyHeaderController::MaxSpellCount());
}

} // namespace Morvane::Template
