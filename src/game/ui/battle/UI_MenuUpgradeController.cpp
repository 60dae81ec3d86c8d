/*
 * Drives the upgrade menu from two sides: clicks go out as commands to the simulation, and the
 * model's events come back and redraw the slots. A click checks the level cap, the price row and
 * the currency in turn, then sends the command without touching the level or the balance itself.
 * Level events redraw one slot and play its effect, while coin and magic stone events only
 * recolour the costs. The subscriptions last from OnEnable to OnDisable, and OnEnable ends with a
 * full redraw.
 */
#include "game/ui/battle/UI_MenuUpgradeController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/ui/battle/UI_MenuUpgradeSlotView.h"
#include "simulation/commands/InGameUpgradeCommand.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuUpgradeController);

void UI_MenuUpgradeController::OnCreate()
{
    EnsureServices();
}

// OnCreate, Initialize and WarmLevels all call this, whichever comes first. The upgrade table
// doubles as the done flag: while it is missing, each call looks everything up again.
void UI_MenuUpgradeController::EnsureServices()
{
    // The menu starts hidden: a battle's loading fills its slots before its own creation step has run.
    if (_specUpgrade)
        return;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specUpgrade = tables->GetSpecData<SpecData_InGameUpgrade>();
        _specCurrencyDef = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    }
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    _textureService = services.Get<ITextureService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_MenuUpgradeController::OnEnable()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Subscribe(this, &UI_MenuUpgradeController::HandleSlotClicked);
    if (_userInGameModel) {
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(this, &UI_MenuUpgradeController::HandleUpgradeLevelChanged);
        _userInGameModel->OnCoinChanged.Subscribe(this, &UI_MenuUpgradeController::HandleCurrencyChanged);
        _userInGameModel->OnMagicStoneChanged.Subscribe(this, &UI_MenuUpgradeController::HandleCurrencyChanged);
    }
    // Level and currency changes made while the menu was disabled were not heard, so each slot is
    // redrawn from the model.
    Initialize();
}

void UI_MenuUpgradeController::OnDisable()
{
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_MenuUpgradeController::HandleSlotClicked);
    if (_userInGameModel) {
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(this, &UI_MenuUpgradeController::HandleUpgradeLevelChanged);
        _userInGameModel->OnCoinChanged.Unsubscribe(this, &UI_MenuUpgradeController::HandleCurrencyChanged);
        _userInGameModel->OnMagicStoneChanged.Unsubscribe(this, &UI_MenuUpgradeController::HandleCurrencyChanged);
    }
}

void UI_MenuUpgradeController::Initialize()
{
    EnsureServices();
    for (const auto& slot : _slots)
        if (slot)
            UpdateSlot(slot->UpgradeType());
}

Engine::Ref<UI_MenuUpgradeSlotView> UI_MenuUpgradeController::GetSlot(EInGameUpgradeType type) const
{
    return UI_MenuUpgradeSlotView::FindSlot(_slots, type);
}

// Used only to colour the cost. With no currency row the price is compared with the coins; a click
// does its own, stricter check.
bool UI_MenuUpgradeController::IsEnough(int rewardIndex, int cost) const
{
    const auto currency
        = _specCurrencyDef ? _specCurrencyDef->GetByCurrencyIdx(rewardIndex) : SpecRow<InGameCurrencyDefData>();
    return _userInGameModel
        && _userInGameModel->EnoughCurrency(currency ? currency->CurrencyType : ECurrencyType::Coin, cost);
}

void UI_MenuUpgradeController::UpdateSlot(EInGameUpgradeType type)
{
    const auto slot = GetSlot(type);
    if (!slot || !_userInGameModel)
        return;
    // ShowLevel returns no row at the max, where the cost is hidden and needs no colour.
    if (const SpecRow<InGameUpgradeData> next = ShowLevel(*slot, _userInGameModel->GetUpgradeLevel(type)))
        slot->SetCostColor(IsEnough(next->RewardIndex, next->Cost));
}

// A table row at level L holds the price of going from L to L + 1, so the player can stand one
// level past the last row. With a last row of 5, level 5 still shows a price and level 6 shows the
// max panel. When no row is found the slot is left as it was.
SpecRow<InGameUpgradeData> UI_MenuUpgradeController::ShowLevel(UI_MenuUpgradeSlotView& slot, int level) const
{
    if (!_specUpgrade)
        return {};
    const EInGameUpgradeType type = slot.UpgradeType();
    // The largest level is a plain maximum: level + 1 is never needed, so it cannot overflow.
    const int max = _specUpgrade->GetMaxLevel(type);
    // The clamp lets level 6 find row 5, so the slot's level number is still written at the max
    // instead of the method leaving early.
    const auto row = _specUpgrade->GetByTypeAndLevel(type, std::min(level, max));
    if (!row)
        return {};
    const auto currency
        = _specCurrencyDef ? _specCurrencyDef->GetByCurrencyIdx(row->RewardIndex) : SpecRow<InGameCurrencyDefData>();
    const bool isMax = level > max;
    slot.UpdateSlot(
        level, row->Cost, currency && _textureService ? _textureService->Get(currency->IconSpriteKey) : nullptr, isMax);
    return isMax ? SpecRow<InGameUpgradeData>() : row;
}

void UI_MenuUpgradeController::WarmLevels()
{
    EnsureServices();
    if (!_userInGameModel)
        return;
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        const int max = _specUpgrade ? _specUpgrade->GetMaxLevel(slot->UpgradeType()) : 0;
        // Runs one step past the last row to include the max state: from level 3 with a last row
        // of 5 it shows 3, 4, 5 and 6.
        for (int level = _userInGameModel->GetUpgradeLevel(slot->UpgradeType()); level <= max + 1; ++level) {
            ShowLevel(*slot, level);
            slot->WarmLevelTexts();
        }
    }
    // The loop leaves the slots at their highest level and in the colour of enough currency, so
    // the real levels and colours are put back.
    Initialize();
}

void UI_MenuUpgradeController::UpdateAllCostColors()
{
    if (!_specUpgrade || !_userInGameModel)
        return;
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        const int level = _userInGameModel->GetUpgradeLevel(slot->UpgradeType());
        if (level > _specUpgrade->GetMaxLevel(slot->UpgradeType()))
            continue;
        if (const auto row = _specUpgrade->GetByTypeAndLevel(slot->UpgradeType(), level))
            slot->SetCostColor(IsEnough(row->RewardIndex, row->Cost));
    }
}

void UI_MenuUpgradeController::HandleCurrencyChanged(const int64_t&)
{
    UpdateAllCostColors();
}

void UI_MenuUpgradeController::HandleSlotClicked(const EInGameUpgradeType& type)
{
    if (!_specUpgrade || !_userInGameModel)
        return;
    const int level = _userInGameModel->GetUpgradeLevel(type);
    if (level > _specUpgrade->GetMaxLevel(type)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, MaxLevelToastKey, {});
        return;
    }
    const auto row = _specUpgrade->GetByTypeAndLevel(type, level);
    if (!row)
        return;
    const auto currency
        = _specCurrencyDef ? _specCurrencyDef->GetByCurrencyIdx(row->RewardIndex) : SpecRow<InGameCurrencyDefData>();
    if (!currency)
        return; // a price in no in-battle currency cannot be paid
    if (!_userInGameModel->EnoughCurrency(currency->CurrencyType, row->Cost)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_not_enough_currency", {});
        return;
    }
    // Coin is paid as coin and any other currency type as magic stone, so a third kind of price
    // would need its own case here.
    const EResourceKind kind
        = currency->CurrencyType == ECurrencyType::Coin ? EResourceKind::Coin : EResourceKind::MagicStone;
    // The command names the target level, not a step, so two clicks made before the model reports
    // the first ask for the same level.
    SendUpgradePurchaseCommand(type, level + 1, kind, row->Cost);
}

void UI_MenuUpgradeController::SendUpgradePurchaseCommand(
    EInGameUpgradeType type, int newLevel, EResourceKind resourceKind, int64_t cost)
{
    auto command = std::make_unique<InGameUpgradeCommand>();
    command->UpgradeType = static_cast<int32_t>(type);
    command->NewLevel = newLevel;
    command->ResourceKind = static_cast<uint8_t>(resourceKind);
    command->Cost = cost;
    UnitOpCommandSender::Send(std::move(command));
    // The command has been moved away by now, so the recorder gets the parameters. Recording is
    // optional: without a scene locator or a recorder the purchase is still sent.
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto recorder = locator->Get<IBattleCommandRecorder>())
            recorder->Record(EBattleActionType::Upgrade, static_cast<int>(type), newLevel);
}

// The menu may have no slot for this type. Both calls accept that, and a hero upgrade then still
// plays the effect on the heroes.
void UI_MenuUpgradeController::HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int&)
{
    UpdateSlot(type);
    UI_MenuUpgradeSlotView::ShowLevelRise(GetSlot(type), type);
}

} // namespace Morvane::Template
