#include "game/ui/battle/UI_MenuBountyController.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IBountyService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/ITextureService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/ui/battle/UI_MenuBountySlotView.h"
#include "lockstep/Runner.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountyController);

namespace {
constexpr int MagicStoneBountyCurrency = 2; // the simulation's bounty currency kind of magic stone
}

void UI_MenuBountyController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specBounty = tables->GetSpecData<SpecData_Bounty>();
        _specInGameCurrency = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    }
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    _poolService = services.Get<IPoolService>();
    _rewardService = services.Get<IRewardService>();
    _textureService = services.Get<ITextureService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    _goldRewardColor = Engine::Color::ParseHtml("#BA8A21").value_or(Engine::Color::White());
    _magicStoneRewardColor = Engine::Color::ParseHtml("#900C2F").value_or(Engine::Color::White());
    _cooldownHandler = std::make_unique<BountyCooldownHandler>(_slots);
}

void UI_MenuBountyController::OnEnable()
{
    if (_bountyEventChannel) {
        _bountyEventChannel->OnBountyCooldownStarted.Subscribe(this, &UI_MenuBountyController::HandleCooldownStarted);
        _bountyEventChannel->OnBountyKilled.Subscribe(this, &UI_MenuBountyController::HandleBountyKilled);
    }
    // The menu builds its slots the first time it is shown; the board only waits for its panels to start.
    if (!_initializeStarted) {
        _initializeStarted = true;
        Initialize().Forget();
        return;
    }
    TryRestoreCooldownFromSimulation();
    RefreshSlotViews().Forget();
}

void UI_MenuBountyController::OnDisable()
{
    if (_bountyEventChannel) {
        _bountyEventChannel->OnBountyCooldownStarted.Unsubscribe(this, &UI_MenuBountyController::HandleCooldownStarted);
        _bountyEventChannel->OnBountyKilled.Unsubscribe(this, &UI_MenuBountyController::HandleBountyKilled);
    }
}

void UI_MenuBountyController::OnDestroy()
{
    if (_cooldownHandler)
        _cooldownHandler->Dispose();
    if (_refreshCts)
        _refreshCts->Cancel();
    _refreshCts.reset();
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_MenuBountyController::HandleSlotClicked);
}

void UI_MenuBountyController::OnUpdate()
{
    if (!_cooldownHandler || _cooldownHandler->IsCooling() || _slots.empty())
        return;
    _cooldownPollTimer -= Engine::Time::UnscaledDeltaTime();
    if (_cooldownPollTimer > 0)
        return;
    _cooldownPollTimer = CooldownPollInterval;
    TryRestoreCooldownFromSimulation();
}

Engine::Task<> UI_MenuBountyController::Initialize()
{
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _bountyService = locator->Get<IBountyService>();
    co_await BuildSlotsAsync(DestroyToken());
    TryRestoreCooldownFromSimulation();
}

Engine::Task<> UI_MenuBountyController::BuildSlotsAsync(Engine::CancellationToken token)
{
    if (!_specBounty || !_userInGameModel)
        co_return;
    BountyGroupResolver::BuildGroups(*_specBounty, _userInGameModel->Difficulty(), _bountyGroups);
    const auto prefab = _slotPrefab ? _slotPrefab.Get() : nullptr;
    if (!prefab || !_poolService)
        co_return;
    for (int i = 0; i < static_cast<int>(_bountyGroups.size()); ++i) {
        token.ThrowIfCancellationRequested();
        const Engine::Ref<Engine::Node> copy
            = co_await _poolService->SpawnAsync(_slotPrefab.Name(), prefab, _slotContainer);
        token.ThrowIfCancellationRequested();
        const auto view = copy ? copy->GetComponent<UI_MenuBountySlotView>() : Engine::Ref<UI_MenuBountySlotView>();
        if (!view)
            continue;
        SetupSlotView(*view.Get(), i);
        view->SetCooldown(false, 0);
        view->OnSlotClicked.Subscribe(this, &UI_MenuBountyController::HandleSlotClicked);
        _slots.push_back(view);
    }
}

int UI_MenuBountyController::GetLocalUserGlobalPlayerIndex() const
{
    const int32_t userPlayer = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (userPlayer > 0)
        return userPlayer - 1;
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        for (const int32_t player : game->LocalPlayers())
            if (player >= 0)
                return player; // the engine's player number is the zero-based slot
    return -1;
}

SpecRow<BountyData> UI_MenuBountyController::ResolveCurrentRow(int groupIndex, int globalSlot) const
{
    const int killCount = globalSlot >= 0 ? BountyLevelHelper::GetKillCount(globalSlot, groupIndex) : 0;
    return _bountyGroups[static_cast<size_t>(groupIndex)].ResolveData(killCount);
}

void UI_MenuBountyController::SetupSlotView(UI_MenuBountySlotView& view, int groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= static_cast<int>(_bountyGroups.size()))
        return;
    const auto row = ResolveCurrentRow(groupIndex, GetLocalUserGlobalPlayerIndex());
    if (!row)
        return;
    const auto sprite
        = [this](const std::string& key) { return _textureService ? _textureService->Get(key) : nullptr; };
    const std::string rewardSprite
        = _rewardService ? _rewardService->GetRewardIconKey(row->RewardIndex) : std::string();
    const BountyCurrency currency
        = BountyRewardResolver::ResolveQuantumCurrency(row, _rewardService.TryGet(), _specInGameCurrency.get());
    const bool isMagicStone = currency.Type == MagicStoneBountyCurrency;
    view.Setup(groupIndex, row->Level, sprite(row->BountyIcon), sprite(rewardSprite),
        sprite(std::string(isMagicStone ? RewardPanelKeyMagicStone : RewardPanelKeyGold)), row->RewardAmount,
        isMagicStone ? _magicStoneRewardColor : _goldRewardColor, row->EnemyHealth);
}

Engine::Task<> UI_MenuBountyController::RefreshSlotViews()
{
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
    RefreshSlotViews().Forget();
}

void UI_MenuBountyController::HandleCooldownStarted(const float& coolTime)
{
    if (_cooldownHandler)
        _cooldownHandler->StartCooldown(coolTime, DestroyToken());
}

void UI_MenuBountyController::TryRestoreCooldownFromSimulation()
{
    if (!_slots.empty() && _cooldownHandler)
        _cooldownHandler->RestoreFromSimulation(GetLocalUserGlobalPlayerIndex(), DestroyToken());
}

void UI_MenuBountyController::HandleSlotClicked(const int& groupIndex)
{
    if (_cooldownHandler && _cooldownHandler->RefuseWhileCooling(_toastEventChannel))
        return;
    if (groupIndex < 0 || groupIndex >= static_cast<int>(_bountyGroups.size()))
        return;
    const int globalSlot = GetLocalUserGlobalPlayerIndex();
    if (globalSlot < 0)
        return;
    const auto row = ResolveCurrentRow(groupIndex, globalSlot);
    if (!row)
        return;
    if (_bountyService)
        _bountyService->SpawnBounty(*row, groupIndex, globalSlot);
    OnBountySummoned.Raise();
}

} // namespace Morvane::Template
