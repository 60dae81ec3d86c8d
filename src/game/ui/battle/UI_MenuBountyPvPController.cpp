#include "game/ui/battle/UI_MenuBountyPvPController.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/BountyRewardSet.h"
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
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/enums/ERewardType.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "lockstep/Runner.h"
#include "simulation/rules/SlotRules.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountyPvPController);

void UI_MenuBountyPvPController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specPvPBounty = tables->GetSpecData<SpecData_PvPBounty>();
        _specInGameCurrency = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    }
    if (_specPvPBounty)
        _datas.assign(_specPvPBounty->datas.begin(), _specPvPBounty->datas.end());
    _poolService = services.Get<IPoolService>();
    _rewardService = services.Get<IRewardService>();
    _textureService = services.Get<ITextureService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    _goldRewardColor = Engine::Color::ParseHtml("#BA8A21").value_or(Engine::Color::White());
    _magicStoneRewardColor = Engine::Color::ParseHtml("#900C2F").value_or(Engine::Color::White());
    _pvpBattlePointRewardColor = Engine::Color::ParseHtml("#510213").value_or(Engine::Color::White());
    _cooldownHandler = std::make_unique<BountyCooldownHandler>(_slots);
}

void UI_MenuBountyPvPController::OnEnable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Subscribe(
            this, &UI_MenuBountyPvPController::HandleCooldownStarted);
    // The menu builds its slots the first time it is shown, as the bounty menu does.
    if (!_initializeStarted) {
        _initializeStarted = true;
        Initialize().Forget();
        return;
    }
    TryRestoreCooldownFromSimulation();
}

void UI_MenuBountyPvPController::OnDisable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Unsubscribe(
            this, &UI_MenuBountyPvPController::HandleCooldownStarted);
}

void UI_MenuBountyPvPController::OnDestroy()
{
    if (_cooldownHandler)
        _cooldownHandler->Dispose();
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_MenuBountyPvPController::HandleSlotClicked);
}

void UI_MenuBountyPvPController::OnUpdate()
{
    if (!_cooldownHandler || _cooldownHandler->IsCooling() || _slots.empty())
        return;
    _cooldownPollTimer -= Engine::Time::UnscaledDeltaTime();
    if (_cooldownPollTimer > 0)
        return;
    _cooldownPollTimer = CooldownPollInterval;
    TryRestoreCooldownFromSimulation();
}

Engine::Task<> UI_MenuBountyPvPController::Initialize()
{
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _bountyService = locator->Get<IBountyService>();
    co_await BuildSlotsAsync(DestroyToken());
    TryRestoreCooldownFromSimulation();
}

std::string UI_MenuBountyPvPController::GetSlotPoolKey()
{
    if (_slotPoolKey.empty())
        _slotPoolKey = _slotPrefab.Name();
    return _slotPoolKey;
}

Engine::Task<> UI_MenuBountyPvPController::BuildSlotsAsync(Engine::CancellationToken token)
{
    const auto prefab = _slotPrefab ? _slotPrefab.Get() : nullptr;
    if (!prefab || !_poolService)
        co_return;
    for (int i = 0; i < static_cast<int>(_datas.size()); ++i) {
        token.ThrowIfCancellationRequested();
        const Engine::Ref<Engine::Node> copy
            = co_await _poolService->SpawnAsync(GetSlotPoolKey(), prefab, _slotContainer);
        token.ThrowIfCancellationRequested();
        const auto view
            = copy ? copy->GetComponent<UI_MenuBountyPvPSlotView>() : Engine::Ref<UI_MenuBountyPvPSlotView>();
        if (!view)
            continue;
        SetupSlot(*view.Get(), _datas[size_t(i)], i);
        view->SetCooldown(false, 0);
        view->OnSlotClicked.Subscribe(this, &UI_MenuBountyPvPController::HandleSlotClicked);
        _slots.push_back(view);
    }
}

void UI_MenuBountyPvPController::SetupSlot(
    UI_MenuBountyPvPSlotView& view, const PvPBountyData& row, int slotIndex) const
{
    const BountyRewardSet rewards = BountyRewardSet::FromSpec(row.RewardIndex, row.RewardAmount);
    const RewardDisplay first = LoadRewardDisplay(rewards.FirstIndex, rewards.FirstAmount);
    const auto panel = Sprite(std::string(ResolveRewardPanelKey(rewards.FirstIndex)));
    const RewardDisplay second
        = rewards.HasSecond() ? LoadRewardDisplay(rewards.SecondIndex, rewards.SecondAmount) : RewardDisplay {};
    view.Setup(slotIndex, slotIndex + 1, row.BountyIcon.empty() ? nullptr : Sprite(row.BountyIcon), first, panel,
        second, row.EnemyHealth);
}

UI_MenuBountyPvPController::RewardDisplay UI_MenuBountyPvPController::LoadRewardDisplay(
    int rewardIndex, int rewardAmount) const
{
    return { _rewardService ? Sprite(_rewardService->GetRewardIconKey(rewardIndex)) : nullptr, rewardAmount,
        ResolveRewardAmountColor(rewardIndex) };
}

std::shared_ptr<const Engine::SpriteFrame> UI_MenuBountyPvPController::Sprite(const std::string& key) const
{
    return _textureService ? _textureService->Get(key) : nullptr;
}

ECurrencyType UI_MenuBountyPvPController::ResolveRewardCurrencyType(int rewardIndex) const
{
    if (_rewardService && _specInGameCurrency
        && _rewardService->GetRewardType(rewardIndex) == ERewardType::InGameCurrency)
        if (const auto row = _specInGameCurrency->GetByCurrencyIdx(rewardIndex))
            return row->CurrencyType;
    return ECurrencyType::Coin;
}

Engine::Color UI_MenuBountyPvPController::ResolveRewardAmountColor(int rewardIndex) const
{
    switch (ResolveRewardCurrencyType(rewardIndex)) {
    case ECurrencyType::PvpBattlePoint:
        return _pvpBattlePointRewardColor;
    case ECurrencyType::MagicStone:
        return _magicStoneRewardColor;
    default:
        return _goldRewardColor;
    }
}

std::string_view UI_MenuBountyPvPController::ResolveRewardPanelKey(int rewardIndex) const
{
    return ResolveRewardCurrencyType(rewardIndex) == ECurrencyType::MagicStone ? RewardPanelKeyMagicStone
                                                                               : RewardPanelKeyGold;
}

int UI_MenuBountyPvPController::GetLocalUserGlobalPlayerIndex() const
{
    const int32_t userPlayer = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (userPlayer > 0)
        return userPlayer - 1;
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        for (const int32_t player : game->LocalPlayers())
            if (player >= 0)
                return player;
    return -1;
}

bool UI_MenuBountyPvPController::IsLocalLaneSettled(int globalPlayerIndex) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    return frame && PvpMatchUtility::IsInputBlocked(*frame, globalPlayerIndex);
}

void UI_MenuBountyPvPController::HandleCooldownStarted(const float& coolTime)
{
    if (_cooldownHandler)
        _cooldownHandler->StartCooldown(coolTime, DestroyToken());
}

void UI_MenuBountyPvPController::TryRestoreCooldownFromSimulation()
{
    if (!_slots.empty() && _cooldownHandler)
        _cooldownHandler->RestoreFromSimulation(GetLocalUserGlobalPlayerIndex(), DestroyToken());
}

void UI_MenuBountyPvPController::HandleSlotClicked(const int& slotIndex)
{
    if (_cooldownHandler && _cooldownHandler->RefuseWhileCooling(_toastEventChannel))
        return;
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_datas.size()))
        return;
    const int lane = GetLocalUserGlobalPlayerIndex();
    if (lane < 0 || IsLocalLaneSettled(lane))
        return;
    if (_bountyService)
        _bountyService->SpawnBountyPvP(_datas[size_t(slotIndex)], lane);
    OnBountySummoned.Raise();
}

} // namespace Morvane::Template
