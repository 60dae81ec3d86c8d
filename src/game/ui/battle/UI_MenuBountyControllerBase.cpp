/*
 * Builds the slots of a bounty menu, keeps one cooldown over them and turns a tap into a summon.
 * The first enable or an earlier call starts Initialize, which takes the services, spawns the
 * slots and then reads the cooldown from the simulation. After that the cooldown comes in by three
 * ways: the channel's event, a restore on a later showing, and a poll while idle. A tap runs
 * through HandleSlotClicked, where the derived menu's SummonBounty decides whether
 * OnBountySummoned is raised.
 */
#include "game/ui/battle/UI_MenuBountyControllerBase.h"

#include "engine/base/Time.h"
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
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/ui/battle/UI_MenuBountyPvPSlotView.h"
#include "game/ui/battle/UI_MenuBountySlotView.h"
#include "lockstep/Runner.h"

namespace Morvane::Template {

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::EnsureServices()
{
    if (_servicesTaken)
        return;
    _servicesTaken = true;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>())
        _specInGameCurrency = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    _poolService = services.Get<IPoolService>();
    _rewardService = services.Get<IRewardService>();
    _textureService = services.Get<ITextureService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    _goldRewardColor = Engine::Color::ParseHtml("#BA8A21").value_or(Engine::Color::White());
    _magicStoneRewardColor = Engine::Color::ParseHtml("#900C2F").value_or(Engine::Color::White());
    _cooldownHandler = std::make_unique<BountyCooldownHandler>(_slots);
    // Last, so that an override finds the shared services already taken.
    TakeServices();
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::OnEnable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Subscribe(
            this, &UI_MenuBountyControllerBase::HandleCooldownStarted);
    // The menu builds its slots the first time it is shown, unless they were built before; the board only waits for
    // its panels to start.
    if (!_initializeStarted) {
        // Initialize restores the cooldown itself once the slots exist, so the steps below would
        // come too early here.
        Initialize().Forget();
        return;
    }
    TryRestoreCooldownFromSimulation();
    OnShownAgain();
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::OnDisable()
{
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyCooldownStarted.Unsubscribe(
            this, &UI_MenuBountyControllerBase::HandleCooldownStarted);
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::OnDestroy()
{
    if (_cooldownHandler)
        _cooldownHandler->Dispose();
    // The slots come from a pool and may outlive this menu, so they must not keep a handler that
    // points to it.
    for (const auto& slot : _slots)
        if (slot)
            slot->OnSlotClicked.Unsubscribe(this, &UI_MenuBountyControllerBase::HandleSlotClicked);
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::OnUpdate()
{
    if (!_cooldownHandler || _cooldownHandler->IsCooling() || _slots.empty())
        return;
    // The timer starts at 0, so the first idle update polls at once. After that, frames of 0.03 s
    // take it from 0.2 to -0.01 in seven updates. Unscaled time keeps it running while the battle
    // is paused.
    _cooldownPollTimer -= Engine::Time::UnscaledDeltaTime();
    if (_cooldownPollTimer > 0)
        return;
    _cooldownPollTimer = CooldownPollInterval;
    TryRestoreCooldownFromSimulation();
}

template <typename SlotView> Engine::Task<> UI_MenuBountyControllerBase<SlotView>::Initialize()
{
    if (_initializeStarted)
        co_return;
    // Set before the first wait, so a second call during the build does not spawn the slots twice.
    // That call returns at once and does not wait for them.
    _initializeStarted = true;
    EnsureServices();
    if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
        _bountyService = locator->Get<IBountyService>();
    co_await BuildSlotsAsync(DestroyToken());
    TryRestoreCooldownFromSimulation();
}

template <typename SlotView>
Engine::Task<> UI_MenuBountyControllerBase<SlotView>::BuildSlotsAsync(Engine::CancellationToken token)
{
    const int count = PrepareRows();
    const auto prefab = _slotPrefab ? _slotPrefab.Get() : nullptr;
    if (!prefab || !_poolService)
        co_return;
    for (int i = 0; i < count; ++i) {
        token.ThrowIfCancellationRequested();
        const Engine::Ref<Engine::Node> copy = co_await _poolService->SpawnAsync(SlotPoolKey(), prefab, _slotContainer);
        // The menu may have been destroyed during the spawn; the throw leaves before its members
        // are touched and also skips the restore in Initialize.
        token.ThrowIfCancellationRequested();
        const auto view = copy ? copy->GetComponent<SlotView>() : Engine::Ref<SlotView>();
        if (!view)
            continue;
        SetupSlotView(*view.Get(), i);
        // A pooled copy may still carry the cooldown of an earlier use.
        view->SetCooldown(false, 0);
        view->OnSlotClicked.Subscribe(this, &UI_MenuBountyControllerBase::HandleSlotClicked);
        _slots.push_back(view);
    }
}

template <typename SlotView> int UI_MenuBountyControllerBase<SlotView>::GetLocalUserGlobalPlayerIndex() const
{
    // The user's player index counts from 1, so 2 means slot 1. Anything below 1 falls back to the
    // first valid local player of the running game.
    const int32_t userPlayer = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (userPlayer > 0)
        return userPlayer - 1;
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        for (const int32_t player : game->LocalPlayers())
            if (player >= 0)
                return player; // the engine's player number is the zero-based slot
    return -1;
}

template <typename SlotView>
std::shared_ptr<const Engine::SpriteFrame> UI_MenuBountyControllerBase<SlotView>::LoadSprite(
    const std::string& key) const
{
    return _textureService ? _textureService->Get(key) : nullptr;
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::HandleCooldownStarted(const float& coolTime)
{
    if (_cooldownHandler)
        _cooldownHandler->StartCooldown(coolTime, DestroyToken());
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::TryRestoreCooldownFromSimulation()
{
    if (!_slots.empty() && _cooldownHandler)
        _cooldownHandler->RestoreFromSimulation(GetLocalUserGlobalPlayerIndex(), DestroyToken());
}

template <typename SlotView> void UI_MenuBountyControllerBase<SlotView>::HandleSlotClicked(const int& slotIndex)
{
    if (_cooldownHandler && _cooldownHandler->RefuseWhileCooling(_toastEventChannel))
        return;
    // SummonBounty indexes the rows unchecked, so the range has to be tested before it.
    if (slotIndex < 0 || slotIndex >= RowCount())
        return;
    const int lane = GetLocalUserGlobalPlayerIndex();
    if (lane < 0 || !SummonBounty(slotIndex, lane))
        return;
    // No cooldown starts here; it arrives through HandleCooldownStarted or a later poll.
    OnBountySummoned.Raise();
}

// The definitions live in this source, so another slot type needs its own line here or its menu
// will not link.
template class UI_MenuBountyControllerBase<UI_MenuBountySlotView>;
template class UI_MenuBountyControllerBase<UI_MenuBountyPvPSlotView>;

} // namespace Morvane::Template
