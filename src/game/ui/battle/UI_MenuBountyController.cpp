/*
 * Fills the bounty menu's slots from groups of levels and picks the level in a group by the local
 * player's kill count. The base class drives it: PrepareRows builds the groups, SetupSlotView
 * draws one of them, and SummonBounty sends the one that was tapped. Drawing and sending both
 * resolve the row afresh through ResolveCurrentRow, so no chosen level is stored here. A kill or a
 * new showing of the menu redraws the slots. SlotSpriteKeys needs no instance and lists the
 * sprites ahead of time.
 */
#include "game/ui/battle/UI_MenuBountyController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/economy/IBountyService.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/ui/battle/UI_MenuBountySlotView.h"

#include <algorithm>
#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountyController);

namespace {
constexpr int MagicStoneBountyCurrency = 2; // the simulation's bounty currency kind of magic stone
}

void UI_MenuBountyController::TakeServices()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>())
        _specBounty = tables->GetSpecData<SpecData_Bounty>();
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
}

void UI_MenuBountyController::OnEnable()
{
    // A kill may raise the local level of a group.
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyKilled.Subscribe(this, &UI_MenuBountyController::HandleBountyKilled);
    UI_MenuBountyControllerBase::OnEnable();
}

void UI_MenuBountyController::OnDisable()
{
    // Kills made while the menu is disabled go unheard; the refresh in OnShownAgain catches up
    // with them.
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyKilled.Unsubscribe(this, &UI_MenuBountyController::HandleBountyKilled);
    UI_MenuBountyControllerBase::OnDisable();
}

void UI_MenuBountyController::OnDestroy()
{
    UI_MenuBountyControllerBase::OnDestroy();
    if (_refreshCts)
        _refreshCts->Cancel();
    _refreshCts.reset();
}

int UI_MenuBountyController::PrepareRows()
{
    if (!_specBounty || !_userInGameModel)
        return 0;
    // RowCount reads the groups filled here, so it is 0 until this has run.
    BountyGroupResolver::BuildGroups(*_specBounty, _userInGameModel->Difficulty(), _bountyGroups);
    return RowCount();
}

// `groupIndex` is not checked here; SetupSlotView and the base's tap handler test it first. An
// unknown player, slot -1, counts as zero kills.
SpecRow<BountyData> UI_MenuBountyController::ResolveCurrentRow(int groupIndex, int globalSlot) const
{
    const int killCount = globalSlot >= 0 ? BountyLevelHelper::GetKillCount(globalSlot, groupIndex) : 0;
    return _bountyGroups[static_cast<size_t>(groupIndex)].ResolveData(killCount);
}

void UI_MenuBountyController::SetupSlotView(UI_MenuBountySlotView& view, int groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= RowCount())
        return;
    const auto row = ResolveCurrentRow(groupIndex, GetLocalUserGlobalPlayerIndex());
    if (!row)
        return;
    const std::string rewardSprite
        = _rewardService ? _rewardService->GetRewardIconKey(row->RewardIndex) : std::string();
    // One decision picks both the panel and the colour of the amount, so the two can't disagree.
    const bool isMagicStone = PaysMagicStone(row, _rewardService.TryGet(), _specInGameCurrency.get());
    view.Setup(groupIndex, row->Level, LoadSprite(row->BountyIcon), LoadSprite(rewardSprite),
        LoadSprite(std::string(isMagicStone ? RewardPanelKeyMagicStone : RewardPanelKeyGold)), row->RewardAmount,
        isMagicStone ? _magicStoneRewardColor : _goldRewardColor, row->EnemyHealth);
}

// Static, so that SlotSpriteKeys can decide as SetupSlotView does; if they differed, a slot could
// ask for a panel that was not listed.
bool UI_MenuBountyController::PaysMagicStone(
    const SpecRow<BountyData>& row, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies)
{
    return BountyRewardResolver::ResolveQuantumCurrency(row, rewards, currencies).Type == MagicStoneBountyCurrency;
}

std::vector<std::string> UI_MenuBountyController::SlotSpriteKeys(EDifficultyLevel difficulty)
{
    std::vector<std::string> keys;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    const auto tables = services.Get<ISpecDataService>();
    const auto bounties = tables ? tables->GetSpecData<SpecData_Bounty>() : nullptr;
    if (!bounties)
        return keys;
    const auto currencies = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    const Engine::Ref<IRewardService> rewards = services.Get<IRewardService>();
    const auto add = [&keys](std::string key) {
        // The search is linear and keeps the order of first use. Three levels that share a bounty
        // icon, a reward icon and the gold panel give 3 keys, not 9.
        if (!key.empty() && std::ranges::find(keys, key) == keys.end())
            keys.push_back(std::move(key));
    };
    std::vector<BountyGroup> groups;
    BountyGroupResolver::BuildGroups(*bounties, difficulty, groups);
    for (const BountyGroup& group : groups)
        for (const SpecRow<BountyData>& row : group.Levels) {
            if (!row)
                continue;
            // Every level is listed, not just the current one, because kills can raise the level
            // during the match.
            add(row->BountyIcon);
            add(rewards ? rewards->GetRewardIconKey(row->RewardIndex) : std::string());
            add(std::string(PaysMagicStone(row, rewards.TryGet(), currencies.get()) ? RewardPanelKeyMagicStone
                                                                                    : RewardPanelKeyGold));
        }
    return keys;
}

Engine::Task<> UI_MenuBountyController::RefreshSlotViews()
{
    // Cancelled before it is replaced, since emplace destroys the old source. The new one is
    // linked to the destroy token, so it also ends with the component.
    if (_refreshCts)
        _refreshCts->Cancel();
    _refreshCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    co_await RefreshAsync(_refreshCts->Token());
}

Engine::Task<> UI_MenuBountyController::RefreshAsync(Engine::CancellationToken token)
{
    // A newer refresh cancels this one; slots it has not reached keep what they show.
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (token.IsCancellationRequested())
            co_return;
        if (_slots[i])
            SetupSlotView(*_slots[i].Get(), static_cast<int>(i));
    }
}

void UI_MenuBountyController::HandleBountyKilled(const int32_t&, const int32_t&, const BountyRewardSet&)
{
    // Which bounty died does not matter: the slots all resolve their rows again.
    RefreshSlotViews().Forget();
}

bool UI_MenuBountyController::SummonBounty(int groupIndex, int globalSlot)
{
    // Resolved at the tap, so the bounty sent has the level of the current kill count even if the
    // slot was drawn earlier.
    const auto row = ResolveCurrentRow(groupIndex, globalSlot);
    if (!row)
        return false;
    if (_bountyService)
        _bountyService->SpawnBounty(*row, groupIndex, globalSlot);
    return true;
}

} // namespace Morvane::Template
