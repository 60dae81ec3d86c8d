/*
 * Holds two components for duels. The first reacts to a hero randomize event: it spawns an effect
 * at the struck hero and, if the lane is played from here, chooses another base hero with
 * CollectCandidates and PickIndex, builds its stats and submits the transform. It listens from
 * OnEnable until OnDisable clears its subscriptions. The second polls the predicted frame and
 * copies each enemy's stunned state onto its view's debuff effect.
 */
#include "game/battle/rules/pvp/PvpHeroRandomizeHandler.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/ISlotController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/common/UnitEffectHandler.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemyComponent.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {
REGISTER_COMPONENT(PvpHeroRandomizeHandler);
REGISTER_COMPONENT(PvpStunEffectSync);

void PvpHeroRandomizeHandler::OnCreate()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specHero = tables->GetSpecData<SpecData_HeroDef>();
}

void PvpHeroRandomizeHandler::OnEnable()
{
    const Engine::Ref<PvpHeroRandomizeHandler> self(this);
    _subscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventPvpHeroRandomizeEvent>([self](const EventPvpHeroRandomizeEvent& e) {
            if (self)
                self->HandleRandomize(e);
        }));
}

// Empties `out` first, which lets the handler reuse one list between events. The pointers refer to
// rows inside `heroes.datas`, so they hold only while that table keeps its rows in place.
void PvpHeroRandomizeHandler::CollectCandidates(
    const SpecData_HeroDef& heroes, int currentBase, std::vector<const HeroDefData*>& out)
{
    out.clear();
    for (const HeroDefData& row : heroes.datas)
        if (row.ParentIdx == 0 && row.HeroIdx != currentBase && !PvpBanViewUtility::IsHeroBanned(row.HeroIdx))
            out.push_back(&row);
}

// Five candidates and a value of 0.5 give floor(2.5) = 2; a value of 1 gives 5, which is clamped
// to 4. An empty list is answered with -1 before the clamp, whose upper bound would otherwise lie
// below its lower one.
int PvpHeroRandomizeHandler::PickIndex(int count, float randomValue)
{
    if (count <= 0)
        return -1;
    const int index = static_cast<int>(std::floor(static_cast<float>(count) * randomValue));
    return std::clamp(index, 0, count - 1);
}

// Lanes are zero-based and the user's player index is one-based, so player 2 owns lane 1. Another
// lane counts as owned only if the session's slot registry holds a BotSlotController for it;
// without a session the answer is false.
bool PvpHeroRandomizeHandler::IsOwnedHere(int lane)
{
    if (lane == LocalPlayerSlotResolver::UserPlayerIndex().Value - 1)
        return true;
    const auto session = Engine::SceneManager::FindObjectOfType<QuantumSessionService>(true);
    return session && std::dynamic_pointer_cast<BotSlotController>(session->SlotRegistry().Get(lane)) != nullptr;
}

void PvpHeroRandomizeHandler::HandleRandomize(const EventPvpHeroRandomizeEvent& e)
{
    const Engine::Ref<HeroController> hero
        = _heroManager ? _heroManager->GetHeroController(e.HeroEntity) : Engine::Ref<HeroController>();
    if (!hero)
        return;
    if (!_effectEventChannel)
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
    if (_effectEventChannel)
        _effectEventChannel->SpawnEffect(_randomizeEffect, hero->GetNode().Position(), {});
    // Stands below the effect because clients that do not own the lane still have to show it.
    if (!IsOwnedHere(e.TargetLane) || !_specHero)
        return;
    // Compares by base index: with a derived form's own index, its base hero would remain among
    // the candidates and could be picked.
    const int base = _specHero->GetBaseHeroIdx(hero->GetHeroData().HeroIdx);
    CollectCandidates(*_specHero, base, _candidates);
    const int pick = PickIndex(static_cast<int>(_candidates.size()), static_cast<float>(e.RandomValue.ToDouble()));
    const auto statCalculator = _heroManager->GetStatCalculator();
    // The pick is -1 when bans and the current hero leave no candidate; the hero then stays as it
    // is.
    if (pick < 0 || !statCalculator)
        return;
    const HeroDefData& next = *_candidates[size_t(pick)];
    const HeroSpawnStats stats(*statCalculator, next, e.TargetLane);
    // The two routes count differently: the local player's command takes the one-based player
    // index, the bot bridge the zero-based lane.
    if (e.TargetLane == LocalPlayerSlotResolver::UserPlayerIndex().Value - 1) {
        HeroFormCommands::SendTransform(e.HeroEntity, next.HeroIdx, e.TargetLane + 1, next.DefaultSkillIndex, stats);
        return;
    }
    BotCommandBridge::SubmitHeroTransform(e.TargetLane, e.HeroEntity, next.HeroIdx, next.DefaultSkillIndex, stats);
}

void PvpStunEffectSync::OnUpdate()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return;
    // The match type is asked once, after the first predicted frame is there, and the answer is
    // kept for the component's lifetime.
    if (!_matchResolved) {
        _matchResolved = true;
        _isPvp = MatchSessionType::IsPvpMatch();
    }
    if (!_isPvp)
        return;
    // Unscaled time multiplied by the game speed counts game seconds: at speed 2 the interval of
    // 0.1 s passes in 0.05 real seconds.
    _syncTimer += static_cast<float>(Engine::Time::UnscaledDeltaTime()) * GameSpeedHelper::CurrentSpeed();
    if (_syncTimer < SyncIntervalSeconds)
        return;
    // Any overshoot is dropped, so one long frame leads to a single Sync and not to several in a
    // row.
    _syncTimer = 0;
    Sync();
}

void PvpStunEffectSync::Sync()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IEnemyService> enemies = locator ? locator->Get<IEnemyService>() : nullptr;
    if (!frame || !enemies)
        return;
    // Writes false as well as true, which is what takes the effect off once an enemy leaves the
    // stunned state. Effect handlers on inactive nodes are passed over and picked up by a later
    // pass once active.
    frame->ForEach<EnemyComponent>([&enemies](Lockstep::EntityHandle entity, const EnemyComponent& enemy) {
        const Engine::Ref<IEnemy> view = enemies->GetView(entity);
        const Engine::Ref<UnitEffectHandler> effects = view ? view->EffectHandler() : nullptr;
        if (effects && effects->GetNode().IsActiveInHierarchy())
            effects->SetDebuffEffect(EDebuffType::Stun, enemy.State == static_cast<uint8_t>(EnemyState::Stunned));
    });
}

} // namespace Morvane::Template
