/*
 * Runs the retake in three steps: Initialize fetches the channels and the stat calculator, Begin
 * subscribes and starts the summoning and the shake as detached tasks, and Cleanup unsubscribes
 * and cancels them. Stage clear and life depletion both lead to EndFlow, where the first to arrive
 * decides the result.
 */
#include "game/battle/rules/dungeon/MageTowerRetakeFlow.h"

#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/dungeon/DungeonHeroAutoSummoner.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {
REGISTER_COMPONENT(MageTowerRetakeFlow);

Engine::Task<> MageTowerRetakeFlow::Initialize(DungeonData dungeonData)
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
        _vibeEventChannel = hub->GetEvent<VibeEventChannel>();
    }
    _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    co_await DungeonFlowBase::Initialize(std::move(dungeonData));
}

void MageTowerRetakeFlow::Begin()
{
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Subscribe(this, &MageTowerRetakeFlow::HandleStageClear);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &MageTowerRetakeFlow::HandleLifeDepleted);
    // Both tasks take their token from this source, so it is created before them. The link to the
    // destroy token stops them when the component goes away without a Cleanup.
    _autoSummonCts = Engine::CancellationSource::Linked({ DestroyToken() });
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // Kept in a member because the detached coroutine goes on reading the summoner's fields after
    // its waits.
    _autoSummoner = Engine::New<DungeonHeroAutoSummoner>(
        BattleTable<SpecData_HeroDef>(), data ? data->UserHeroModel() : Engine::Ref<UserHeroModel>(), _statCalculator);
    _autoSummoner->SummonOwnedHeroesAsync(_autoSummonPlacementCells, _autoSummonCts->Token()).Forget();
    StartShakeAsync(_autoSummonCts->Token()).Forget();
}

void MageTowerRetakeFlow::Cleanup()
{
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Unsubscribe(this, &MageTowerRetakeFlow::HandleStageClear);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &MageTowerRetakeFlow::HandleLifeDepleted);
    if (_autoSummonCts)
        _autoSummonCts->Cancel();
    // An emptied optional lets a second Cleanup skip the cancelling.
    _autoSummonCts.reset();
    DungeonFlowBase::Cleanup();
}

void MageTowerRetakeFlow::OnDestroy()
{
    if (_autoSummonCts)
        _autoSummonCts->Cancel();
}

void MageTowerRetakeFlow::HandleStageClear(bool isClear)
{
    EndFlow(isClear);
}

void MageTowerRetakeFlow::HandleLifeDepleted()
{
    EndFlow(false);
}

Engine::Task<> MageTowerRetakeFlow::StartShakeAsync(Engine::CancellationToken token)
{
    // Cancellation is an expected end of this task, so it is swallowed here; other exceptions are
    // not caught.
    try {
        // The delay is cut to whole milliseconds: 1.2345 seconds becomes 1234 ms and then 1.234
        // seconds.
        co_await Engine::Delay(Engine::TruncateToInt(_startVibeDelaySeconds * 1000.0f) / 1000.0, token);
        // The interval lies between shakes, so 3 shakes wait for it twice, and a count of 0 gives
        // no shake at all.
        for (int shake = 0; shake < _startVibeCount; ++shake) {
            if (shake > 0)
                co_await Engine::Delay(Engine::TruncateToInt(_startVibeIntervalSeconds * 1000.0f) / 1000.0, token);
            if (_vibeEventChannel)
                _vibeEventChannel->ImpactShake(_startVibeStrength);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
