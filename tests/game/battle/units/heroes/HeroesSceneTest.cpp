#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/projectiles/ProjectileCombatHandler.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/rules/map/CellDragHandler.h"
#include "game/battle/rules/map/CellTargetIndicator.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/pentagram/PentagramHeroCoordinator.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/units/common/IAnimatorOverrideHost.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/damage/EnemyDamageSender.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/battle/units/heroes/HeroAnimationController.h"
#include "game/battle/units/heroes/HeroAttackHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroFactory.h"
#include "game/battle/units/heroes/HeroInteraction.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/heroes/HeroQuantumCallbacks.h"
#include "game/battle/units/heroes/HeroSkinBodySwapper.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/scenes/SceneCleaner.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/TrailEffectManager.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"
#include "game/ui/toolkit/world/FollowingUI_HammerMan.h"
#include "game/ui/toolkit/world/FollowingUI_TriggerButton.h"
#include "game/ui/toolkit/world/WorldUIManager.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/HeroAttackRangeCommand.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/HeroTransformCommand.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/commands/PentagramHeroLeaveCommand.h"
#include "simulation/commands/UnitSwapCommand.h"
#include "simulation/state/HeroAttackComponent.h"
#include "simulation/state/HeroComponent.h"

#include <map>
#include <set>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

constexpr float RawToFloat = 1.0f / 65536.0f;

Ref<ISpecDataService> Tables()
{
    return GlobalServiceLocator::Instance().Get<ISpecDataService>();
}

/// Keeps the toast requests it hears.
struct ToastRequests final : Engine::Object {
    std::vector<std::pair<EToastType, std::string>> requests;
    std::vector<Callback<void(Ref<ToastBase>)>> onOpened;
    void Heard(const EToastType& type, const std::string& key, const Callback<void(Ref<ToastBase>)>& opened)
    {
        requests.emplace_back(type, key);
        onOpened.push_back(opened);
    }
};

/// Keeps the world control handed over for a request.
struct ArrivedControl final : Engine::Object {
    Ref<Engine::Node> control;
    void Take(Ref<Engine::Node> arrived) { control = std::move(arrived); }
};

/// Counts the raises of an event.
struct Counter final : Engine::Object {
    int count = 0;
    void Hear() { ++count; }
};

/// Keeps the arrival callbacks of the hero summon trails asked for, and counts the hero spawn effects asked for.
struct SpawnShowing final : Engine::Object {
    std::vector<Callback<void()>> landings;
    int spawnEffects = 0;
    void TrailAsked(const std::vector<int32_t>&, const glm::vec3&, const Callback<void()>& landed)
    {
        landings.push_back(landed);
    }
    void EffectAsked(const EEffectType& type, const glm::vec3&, const Callback<void(Ref<IEffect>)>&)
    {
        spawnEffects += type == EEffectType::Effect_HeroSpawn;
    }
};

/// The co-op map with its enemies and the hero service as the battle scene wires them, over a real match.
class HeroesSceneTest : public UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        OpenWindow();
        camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
        heroes = StartHeroStage("HeroesStage", map, enemies);
    }

    void TearDown() override
    {
        StopHeroStage();
        UnitSceneFixture::TearDown();
    }

    void Start(int waves, bool pentagram = false)
    {
        RuntimeConfig config = MapMatchConfig(*map, waves);
        config.IsPentagramActive = pentagram;
        StartMatch(config);
        LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
        Play(0.2);
    }

    /// The summon the hero menu sends: the hero's row and stats, no materials.
    void Summon(int heroIdx, int playerNumber)
    {
        ASSERT_EQ(runner->Send(0, SummonCommand(heroIdx, playerNumber)), Lockstep::SendResult::Sent);
    }

    /// The sale the board sends for player 1's hero, and the fifth of a second it takes.
    void Despawn(const Ref<HeroController>& hero)
    {
        HeroDespawnCommand despawn;
        despawn.HeroEntity = hero->EntityRef();
        despawn.PlayerIndex = 1;
        ASSERT_EQ(runner->Send(0, despawn), Lockstep::SendResult::Sent);
        Play(0.2);
    }

    std::vector<Ref<HeroController>> Heroes() const
    {
        std::vector<Ref<HeroController>> all;
        for (const auto& [entity, view] : heroes->Views())
            all.push_back(Engine::RefCast<HeroController>(view));
        return all;
    }

    glm::vec3 SimulatedPosition(Lockstep::EntityHandle entity) const
    {
        const auto* transform = QuantumViewFrame::VerifiedOrPredicted()->TryGet<Lockstep::Transform2D>(entity);
        return transform
            ? glm::vec3(float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat, 0)
            : glm::vec3(-99);
    }

    int64_t DamageTaken() const
    {
        int64_t total = 0;
        std::vector<Ref<IEnemy>> alive;
        enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        for (const auto& enemy : alive)
            total += enemy->StatHandler()->MaxHp() - enemy->StatHandler()->CurrentHp();
        return total;
    }

    /// The board's drag handler with its markers and line, as the battle scenes wire it.
    static Ref<CellTargetIndicatorManager> AddCellDrag()
    {
        Engine::Input::Install();
        Engine::TemplateLibrary::Add("test/Drag", "test/Drag.xml",
            R"(<Node id="drag" with="CellDragHandler CellTargetIndicatorManager" indicatorManager="#drag"
                 unlockController="" startIndicatorPrefab="battle/CellTargetIndicator"
                 targetIndicatorPrefab="battle/CellTargetIndicator" lineRenderer="#line">
                 <LineRenderer id="line" startWidth="0.06" endWidth="0.06" startColor="#ffd900e6" endColor="#ffd900e6"/>
               </Node>)");
        auto built = Engine::TemplateLibrary::Instantiate("test/Drag", nullptr);
        const Ref<CellTargetIndicatorManager> markers = built.root->GetComponent<CellTargetIndicatorManager>();
        Engine::SceneManager::ActiveScene().AddRoot(*built.detached);
        return markers;
    }

    glm::vec2 ScreenOf(const Ref<MapCell>& cell) const
    {
        const glm::vec3 p = cell->ViewPosition();
        return camera->WorldToScreen({ p.x, p.y });
    }

    /// A press on one cell, a move onto another and the release there.
    void Drag(const Ref<MapCell>& from, const Ref<MapCell>& to)
    {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(from));
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(to));
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(to));
        Play(0.5);
    }

    Ref<MapController> map;
    Ref<EnemyManager> enemies;
    Ref<HeroManager> heroes;
};

TEST_F(HeroesSceneTest, ASummonedHeroStandsOnItsCellAttacksEnemiesInRangeAndWalksWhereItIsMoved)
{
    Start(2);
    Summon(20100, 1);
    Play(0.5);
    const auto views = Heroes();
    ASSERT_EQ(views.size(), 1u);
    const Ref<HeroController> hero = views.front();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->GetKey(), "Hero - 20100");
    EXPECT_EQ(hero->OwnerPlayerIndex(), 0);
    EXPECT_EQ(hero->GetHeroData().HeroIdx, 20100);
    EXPECT_FLOAT_EQ(hero->BaseAttackRange(), 3.0f);
    const Ref<MapCell> cell = hero->CurrentCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->AreaIndex(), 0);
    EXPECT_EQ(cell->Occupant(), Engine::RefCast<ICellPlaceable>(hero)) << "one identity as hero and as occupant";
    EXPECT_TRUE(hero->AttackHandler());
    EXPECT_EQ(hero->AttackHandler()->ProjectileKey(), "battle/projectiles/heroes/20100");
    EXPECT_TRUE(hero->SkillHandler());
    EXPECT_FALSE(hero->IsMoving());
    // The placing client tells the simulation the cell, which moves the hero there from the origin.
    EXPECT_LT(glm::distance(SimulatedPosition(hero->EntityRef()), cell->WorldPosition()), 0.01f);
    // Without a board slot for its spells the summon trail lands at once and the hero shows.
    for (const auto& renderer : hero->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        EXPECT_TRUE(renderer->IsEnabled());

    bool sawShot = false;
    // The hero's own skills may land the first damage; the plain shot is what this waits for.
    for (double t = 0; t < 40 && (!sawShot || DamageTaken() == 0); t += 0.1) {
        Play(0.1);
        if (!sawShot && pool->GetActiveCount("battle/projectiles/heroes/20100") > 0) {
            sawShot = true;
            Picture("hero-attack");
        }
    }
    EXPECT_TRUE(sawShot);
    EXPECT_GT(DamageTaken(), 0) << "the basic attack hurts through the real damage path";

    // A drag to another cell: the board picks it up, then the move comes back from the simulation.
    const Ref<MapCell> target = map->GetCellInArea(0, glm::ivec2(5, 1));
    ASSERT_TRUE(target);
    ASSERT_NE(target, cell);
    hero->OnDragBegin();
    HeroMoveCommand move;
    move.HeroEntity = hero->EntityRef();
    move.PlayerIndex = 0;
    const glm::vec3 goal = target->WorldPosition();
    move.NewPosition = DeterministicFP::FromVector2(goal.x, goal.y);
    ASSERT_EQ(runner->Send(0, move), Lockstep::SendResult::Sent);
    Play(0.1);
    EXPECT_TRUE(hero->IsMoving());
    EXPECT_EQ(hero->CurrentCell(), target);
    EXPECT_FALSE(cell->Occupant()) << "the former cell is free";
    // A press on the walking hero cuts the walk short: it stands on its target and may attack again.
    hero->OnDragBegin();
    EXPECT_FALSE(hero->IsMoving());
    EXPECT_LT(glm::distance(hero->GetNode().Position(), target->ViewPosition()), 0.01f);
    Play(2);
    EXPECT_FALSE(hero->IsMoving());
    EXPECT_LT(glm::distance(hero->GetNode().Position(), target->ViewPosition()), 0.01f);
    Picture("hero-moved");

    Despawn(hero);
    EXPECT_TRUE(heroes->Views().empty());
    EXPECT_FALSE(target->Occupant());
    EXPECT_FALSE(hero->GetNode().IsActiveInHierarchy()) << "back in the pool";
    EXPECT_EQ(pool->GetActiveCount("Hero - 20100"), 0);
}

/// The heroes whose hits the enemy views price, one a hit, by hero.
struct HeroHits final : Engine::Object {
    std::map<int, int> byHero;
    void Heard(const Ref<IUnit>& attacker, const Lockstep::EntityHandle&)
    {
        if (const auto hero = Engine::RefCast<IHero>(attacker))
            ++byHero[hero->GetHeroData().HeroIdx];
    }
};

TEST_F(HeroesSceneTest, EveryHeroAndFormOfTheTablesHitsTheEnemiesThatWalkIntoItsReach)
{
    // One hero at a time on the same cell, each summoned as the hero menu sends it, with its own row's attack.
    RuntimeConfig config = MapMatchConfig(*map, 12);
    config.MaxLife = 100000;
    StartMatch(config);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    const Engine::Owned<HeroHits> hits = Engine::New<HeroHits>();
    EventHub::Instance()->GetEvent<EnemyEventChannel>()->OnEnemyHit.Subscribe(hits.Get(), &HeroHits::Heard);
    for (const HeroDefData& row : Tables()->GetSpecData<SpecData_HeroDef>()->datas) {
        HeroSummonCommand summon = SummonCommand(row.HeroIdx, 1);
        summon.DefaultSkillIndex = row.DefaultSkillIndex;
        summon.Cooldown = DeterministicFP::FromFloat(row.Cooldown);
        summon.AttackRange = DeterministicFP::FromFloat(row.AttackRange);
        ASSERT_EQ(runner->Send(0, summon), Lockstep::SendResult::Sent);
        Play(0.5);
        ASSERT_EQ(Heroes().size(), 1u) << row.HeroIdx;
        for (double t = 0; t < 30 && hits->byHero[row.HeroIdx] == 0; t += 0.1)
            Play(0.1);
        EXPECT_GT(hits->byHero[row.HeroIdx], 0) << row.Name << " (" << row.HeroIdx << ") never hit an enemy";
        Picture("hero-hits-" + std::to_string(row.HeroIdx));
        Despawn(Heroes().front());
    }
}

TEST_F(HeroesSceneTest, APooledHeroViewComesBackForItsNextSummonWithoutItsLastUse)
{
    Start(1);
    Summon(20900, 1);
    Play(0.5);
    const Ref<HeroController> first = Heroes().front();
    // Its last use: turned left, selected, its range shown, mid-skill and hidden for a summon trail.
    first->SetFacing(-1);
    first->Select();
    first->PlaySkillAnimation(100045);
    first->SetVisualHidden(true);
    ASSERT_EQ(first->GetFacing(), -1);
    ASSERT_TRUE(first->AnimationController()->IsSkillPlaying());
    ASSERT_TRUE(first->GetNode().Find("range")->IsActiveSelf());
    const Lockstep::EntityHandle firstEntity = first->EntityRef();
    Despawn(first);
    ASSERT_FALSE(first->GetNode().IsActiveInHierarchy());

    Summon(20900, 1);
    Play(0.5);
    ASSERT_EQ(Heroes().size(), 1u);
    const Ref<HeroController> again = Heroes().front();
    ASSERT_EQ(again.Identity(), first.Identity()) << "the pool gives the same view back";
    EXPECT_EQ(again->GetFacing(), 1);
    EXPECT_FALSE(again->AnimationController()->IsSkillPlaying());
    EXPECT_FALSE(again->GetNode().Find("range")->IsActiveSelf());
    EXPECT_FALSE(again->IsMoving());
    EXPECT_TRUE(again->CurrentCell());
    for (const auto& renderer : again->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>())
        EXPECT_TRUE(renderer->IsEnabled()) << renderer->GetNode().Name();
    EXPECT_FALSE(again->EntityRef() == firstEntity) << "linked to its new entity";
}

TEST_F(HeroesSceneTest, AShotNamesItsHerosSlotAndEntityAsTheyStandAtEachHit)
{
    Start(1);
    Summon(20900, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    DamageInfo damage;
    damage.Owner = Ref<IUnit>(hero);
    ProjectileCombatHandler shot;
    shot.Setup(damage);
    const DamageAttacker first = shot.Attacker();
    EXPECT_EQ(first, (DamageAttacker { hero->OwnerPlayerIndex(), hero->EntityRef() }));
    ASSERT_GE(first.Slot, 0);
    ASSERT_FALSE(first.Entity.IsNull());
    EXPECT_EQ(shot.Attacker(), first) << "asked again with nothing changed";

    // Sold while its shot flies, and the pooled view summoned again: the shot's next hit names the new entity.
    Despawn(hero);
    Summon(20900, 1);
    Play(0.5);
    ASSERT_EQ(Heroes().front().Identity(), hero.Identity());
    ASSERT_FALSE(hero->EntityRef() == first.Entity);
    EXPECT_EQ(shot.Attacker(), (DamageAttacker { first.Slot, hero->EntityRef() }));

    // Linked to another slot, as a rebuild may do.
    hero->LinkQuantumEntity(hero->EntityRef(), first.Slot + 1);
    EXPECT_EQ(shot.Attacker(), (DamageAttacker { first.Slot + 1, hero->EntityRef() }));
    EXPECT_EQ(shot.Attacker(), AttackerOf(damage));

    // Gone: no slot and no entity, as for an owner that stands on no cell.
    hero->GetNode().DestroyImmediate();
    ASSERT_FALSE(hero);
    EXPECT_EQ(shot.Attacker(), DamageAttacker {});
}

TEST_F(HeroesSceneTest, AfterTheMatchNoUnitOrProjectileIsLeftAliveAndNothingWakesLater)
{
    Start(2);
    Summon(20100, 1);
    Summon(20500, 1);
    Summon(20600, 2);
    for (double t = 0; t < 30 && pool->GetActiveCount("battle/projectiles/heroes/20100") == 0; t += 0.1)
        Play(0.1);
    ASSERT_GT(pool->GetActiveCount("battle/projectiles/heroes/20100"), 0) << "shots are in the air";
    ASSERT_FALSE(Engine::SceneManager::FindObjectsOfType<EnemyController>().empty());

    // Leaving the battle: the scene change puts the pool away and the battle's objects go with their scene.
    const auto cleaner = Engine::SceneManager::ActiveScene().CreateRoot("cleaner")->AddComponent<SceneCleaner>();
    cleaner->Clean();
    heroes->GetNode().Parent()->Destroy();
    QuantumViewFrame::SetRunningGame({});
    runner.reset();
    Engine::Object::DestroyPending();
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<HeroController>(true).empty());
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<EnemyController>(true).empty());
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<ProjectileController>(true).empty());
    errors.clear();
    Play(5); // waits that the units and shots left behind would wake from
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HeroesSceneTest, ASummonTrailThatLandsAfterTheHeroesWentShowsNoSpawnEffect)
{
    const Engine::Owned<SpawnShowing> showing = Engine::New<SpawnShowing>();
    EventHub::Instance()->GetEvent<TrailEffectEventChannel>()->OnHeroSummonTrailRequested.Subscribe(
        showing.Get(), &SpawnShowing::TrailAsked);
    EventHub::Instance()->GetEvent<EffectEventChannel>()->OnSpawnEffect.Subscribe(
        showing.Get(), &SpawnShowing::EffectAsked);
    Start(2);
    Summon(20100, 1);
    Play(0.5);
    ASSERT_EQ(showing->landings.size(), 1u) << "the local player's summon flies a trail to its hero";
    const int landed = showing->spawnEffects;
    EXPECT_EQ(landed, 1) << "the trail landed at once, with no board slot to fly from, and showed the spawn";

    // The battle goes, its heroes before its HUD, whose trails land as they are switched off in flight: the spawn
    // effect asked for then was made under the kept scene's effect manager as that scene was being torn down too.
    heroes->GetNode().SetActive(false);
    showing->landings.front()();
    EXPECT_EQ(showing->spawnEffects, landed);
    heroes->GetNode().SetActive(true);
}

TEST_F(HeroesSceneTest, HeroesSummonedTogetherTakeDifferentCellsAndAnUnknownHeroGetsNoView)
{
    const Engine::Owned<ToastRequests> toasts = Engine::New<ToastRequests>();
    hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &ToastRequests::Heard);
    ServerMy::Info().SetNickName("Aster");
    Start(1);
    Summon(20100, 1);
    Summon(20400, 1);
    Summon(20500, 2);
    Summon(99999, 1); // an index the peer chose that no row has
    Play(0.5);
    const auto views = Heroes();
    ASSERT_EQ(views.size(), 3u);
    std::set<const void*> cells;
    for (const auto& hero : views) {
        ASSERT_TRUE(hero->CurrentCell());
        EXPECT_EQ(hero->CurrentCell()->AreaIndex(), hero->OwnerPlayerIndex());
        cells.insert(hero->CurrentCell().Identity());
    }
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(views[2]->OwnerPlayerIndex(), 1) << "the one-based player 2 owns slot 1";
    // Every summon with a row is announced, the partner's too.
    const std::pair<EToastType, std::string> summonToast { EToastType::Toast_HeroSummon, "toast_hero_summon" };
    EXPECT_EQ(toasts->requests, std::vector(3, summonToast));
    // Each toast names its summoner: the local player by the account's name, the partner by the match's.
    const std::array<std::string, 3> summoners { "Aster", "Aster", "Player 2" };
    for (size_t i = 0; i < toasts->onOpened.size() && i < summoners.size(); ++i) {
        const Engine::TemplateInstance shown = Engine::TemplateLibrary::Instantiate("toasts/Toast_HeroSummon", nullptr);
        ASSERT_TRUE(shown.root);
        const auto toast = shown.root->GetComponent<UI_HeroSummonToastController>();
        ASSERT_TRUE(toast);
        toasts->onOpened[i](Ref<ToastBase>(toast));
        EXPECT_EQ(
            shown.root->Find("banner/content/nicknameText")->GetComponent<Engine::UI::Label>()->Text(), summoners[i]);
        shown.root->Destroy();
    }
    ServerMy::Info().SetNickName("");
    // Nothing was reserved for the unknown hero: the next free cell of the area is the one after the two heroes.
    const Ref<MapCell> next = heroes->CellPlacer()->ReserveCellForArea(0);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->Occupant());
    heroes->CellPlacer()->ReleaseReservedCell(next);

    heroes->Clear();
    EXPECT_TRUE(heroes->Views().empty());
    for (const auto& hero : views) {
        EXPECT_FALSE(hero->CurrentCell());
        EXPECT_FALSE(hero->GetNode().IsActiveInHierarchy());
    }
}

TEST_F(HeroesSceneTest, AHeroTransformedIntoAnUnknownIndexLeavesItsCellFreeAndNoViewBehind)
{
    Start(1);
    Summon(20100, 1);
    Play(0.5);
    ASSERT_EQ(Heroes().size(), 1u);
    const Ref<HeroController> smith = Heroes().front();
    const Ref<MapCell> cell = smith->CurrentCell();
    ASSERT_TRUE(cell);
    HeroTransformCommand transform;
    transform.OldHeroEntity = smith->EntityRef();
    transform.NewHeroIndex = 99999; // an index the peer chose that no row has
    transform.PlayerIndex = 1;
    transform.DefaultSkillIndex = 100024;
    transform.Cooldown = DeterministicFP::FromFloat(1.0f);
    transform.AttackRange = DeterministicFP::FromFloat(3.0f);
    ASSERT_EQ(runner->Send(0, transform), Lockstep::SendResult::Sent);
    Play(0.5);
    EXPECT_TRUE(heroes->Views().empty()) << "neither the old hero's view nor one for the new entity";
    EXPECT_FALSE(smith->GetNode().IsActiveInHierarchy()) << "the old view went back to the pool";
    EXPECT_FALSE(cell->Occupant());
    EXPECT_FALSE(heroes->CellPlacer()->IsReserved(cell));
    Summon(20500, 1);
    Play(0.5);
    ASSERT_EQ(Heroes().size(), 1u);
    EXPECT_EQ(Heroes().front()->CurrentCell(), cell) << "the freed cell is the first one a summon takes";
}

TEST_F(HeroesSceneTest, ATransformedHeroTakesItsPredecessorsCellAndFacingAndTwoSwappedHeroesExchangeCells)
{
    Start(1);
    Summon(21400, 1);
    Summon(20100, 1);
    Play(0.5);
    auto views = Heroes();
    ASSERT_EQ(views.size(), 2u);
    const Ref<HeroController> egg = views[0];
    const Ref<MapCell> eggCell = egg->CurrentCell();
    egg->SetFacing(-1);

    HeroTransformCommand transform;
    transform.OldHeroEntity = egg->EntityRef();
    transform.NewHeroIndex = 21403;
    transform.PlayerIndex = 1;
    transform.DefaultSkillIndex = 100094;
    transform.Cooldown = DeterministicFP::FromFloat(1.1f);
    transform.AttackRange = DeterministicFP::FromFloat(3.0f);
    ASSERT_EQ(runner->Send(0, transform), Lockstep::SendResult::Sent);
    Play(0.5);
    views = Heroes();
    ASSERT_EQ(views.size(), 2u);
    const Ref<HeroController> dragon = views[1];
    EXPECT_EQ(dragon->GetKey(), "Hero - 21403");
    EXPECT_EQ(dragon->CurrentCell(), eggCell);
    EXPECT_EQ(eggCell->Occupant(), Engine::RefCast<ICellPlaceable>(dragon));
    EXPECT_EQ(dragon->GetFacing(), -1);
    EXPECT_FALSE(egg->GetNode().IsActiveInHierarchy()) << "the old view went back to the pool";

    // A swap as the board sends it: each goes to the other's cell.
    const Ref<HeroController> smith = views[0];
    const Ref<MapCell> smithCell = smith->CurrentCell();
    UnitSwapCommand swap;
    swap.EntityA = dragon->EntityRef();
    swap.EntityB = smith->EntityRef();
    const glm::vec3 toA = smithCell->WorldPosition();
    const glm::vec3 toB = eggCell->WorldPosition();
    swap.PositionA = DeterministicFP::FromVector2(toA.x, toA.y);
    swap.PositionB = DeterministicFP::FromVector2(toB.x, toB.y);
    ASSERT_EQ(runner->Send(0, swap), Lockstep::SendResult::Sent);
    Play(2);
    EXPECT_EQ(dragon->CurrentCell(), smithCell);
    EXPECT_EQ(smith->CurrentCell(), eggCell);
    EXPECT_EQ(smithCell->Occupant(), Engine::RefCast<ICellPlaceable>(dragon));
    EXPECT_EQ(eggCell->Occupant(), Engine::RefCast<ICellPlaceable>(smith));
    Picture("hero-transformed-and-swapped");
}

TEST_F(HeroesSceneTest, ARejoinRebuildsEveryHeroOnTheCellOfItsSimulatedPosition)
{
    Start(1);
    Summon(20100, 1);
    Summon(20500, 2);
    Play(0.5);
    // The smith walks off the cell a fresh placement would choose.
    const Ref<HeroController> smith = Heroes().front();
    const Ref<MapCell> far = map->GetCellInArea(0, glm::ivec2(5, 1));
    HeroMoveCommand move;
    move.HeroEntity = smith->EntityRef();
    move.PlayerIndex = 0;
    move.NewPosition = DeterministicFP::FromVector2(far->WorldPosition().x, far->WorldPosition().y);
    ASSERT_EQ(runner->Send(0, move), Lockstep::SendResult::Sent);
    Play(1.5);
    ASSERT_EQ(smith->CurrentCell(), far);
    std::map<int32_t, glm::vec3> positions;
    for (const auto& hero : Heroes())
        positions[hero->EntityRef().Index] = hero->CurrentCell()->WorldPosition();
    ASSERT_EQ(positions.size(), 2u);

    heroes->Clear();
    ASSERT_TRUE(heroes->Views().empty());
    heroes->RestoreFromSnapshot();
    heroes->RestoreFromSnapshot(); // a second call while the views load adds nothing
    Play(0.3);
    const auto views = Heroes();
    ASSERT_EQ(views.size(), 2u);
    for (const auto& hero : views) {
        ASSERT_TRUE(hero->CurrentCell());
        EXPECT_LT(glm::distance(hero->CurrentCell()->WorldPosition(), positions[hero->EntityRef().Index]), 0.01f);
        EXPECT_TRUE(hero->GetNode().IsActiveInHierarchy());
    }
}

TEST_F(HeroesSceneTest, ALiveRefreshSendsTheSimulationTheRangeTheStatsGive)
{
    const Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
    Finish(heroes->Initialize(std::make_shared<HeroFactory>(Prefabs(), Pool())));
    Start(1);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    const auto simulatedRange
        = [&] { return QuantumViewFrame::Predicted()->TryGet<HeroAttackComponent>(hero->EntityRef())->AttackRange; };
    const Lockstep::Fixed expected = DeterministicFP::FromFloat(calculator->GetHeroAttackRange(hero->GetHeroData(), 0));
    HeroAttackRangeCommand shrink;
    shrink.HeroEntity = hero->EntityRef();
    shrink.AttackRange = DeterministicFP::FromFloat(1.0f);
    ASSERT_EQ(runner->Send(0, shrink), Lockstep::SendResult::Sent);
    Play(0.2);
    ASSERT_EQ(simulatedRange(), DeterministicFP::FromFloat(1.0f));

    heroes->RefreshLocalHeroStats({});
    Play(0.2);
    EXPECT_EQ(simulatedRange(), expected);
    EXPECT_FLOAT_EQ(hero->BaseAttackRange(), calculator->GetHeroAttackRange(hero->GetHeroData(), 0));
    const Ref<HeroSkillHandler> skills = hero->SkillHandler();
    heroes->RefreshLocalHeroStats({ 20100 });
    Play(0.2);
    EXPECT_EQ(hero->SkillHandler(), skills) << "the skill handler is reused when the skills are rebuilt";
    EXPECT_EQ(simulatedRange(), expected);
}

TEST_F(HeroesSceneTest, AHeroOnABenchCellHasNoSkillsAndDoesNotAttackAndGetsThemBackWhenItLeaves)
{
    Start(2);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    const Ref<MapCell> home = hero->CurrentCell();
    const Ref<HeroSkillHandler> skills = hero->SkillHandler();
    ASSERT_TRUE(skills && skills->IsInitialized());
    const Ref<MapCell> bench = map->GetCellInArea(0, glm::ivec2(5, 1));
    bench->Configure(bench->GridPosition(), bench->AreaIndex(), true, false, true);

    ASSERT_TRUE(hero->PlaceOnCell(bench));
    EXPECT_TRUE(hero->IsBenched());
    EXPECT_FALSE(skills->IsInitialized()) << "a benched hero's skills are removed";
    const Ref<IEnemy> target = [&] {
        Play(6); // the first enemies walk in
        std::vector<Ref<IEnemy>> alive;
        enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        return alive.empty() ? Ref<IEnemy>() : alive.front();
    }();
    ASSERT_TRUE(target);
    const int shotsBefore = pool->GetActiveCount("battle/projectiles/heroes/20100");
    hero->ExecuteAttack(target, 100024);
    Play(0.05);
    EXPECT_EQ(pool->GetActiveCount("battle/projectiles/heroes/20100"), shotsBefore) << "no shot from the bench";

    ASSERT_TRUE(hero->PlaceOnCell(home));
    EXPECT_FALSE(hero->IsBenched());
    Play(0.2);
    EXPECT_TRUE(skills->IsInitialized()) << "leaving the bench reinstalls the skills";
    EXPECT_TRUE(skills->IsRejoinRestore()) << "with their kept state restored";
}

TEST_F(HeroesSceneTest, AHeroKnowsWhenItHoldsAPentagramSlotAndOffersNoMoveButtonOffHard)
{
    Start(1, true);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    const Ref<HeroInteraction> interaction = hero->GetComponent<HeroInteraction>();
    ASSERT_TRUE(interaction);
    hero->Select();
    Play(0.1);
    EXPECT_FALSE(interaction->Button()) << "a Normal match has no pentagram move";
    EXPECT_FALSE(interaction->IsInPentagram());
    PentagramHeroEnterCommand enter;
    enter.HeroEntity = hero->EntityRef();
    ASSERT_EQ(runner->Send(0, enter), Lockstep::SendResult::Sent);
    Play(0.3);
    EXPECT_TRUE(interaction->IsInPentagram());
}

TEST_F(HeroesSceneTest, AHeroSentIntoThePentagramStandsEnlargedAtItsAnchorAndComesBackToAFreeCell)
{
    // The shipped map's pentagram space: its centre at (16, 4.3), this device's first anchor 4.6 to the left and
    // 1.2 up.
    ASSERT_TRUE(Engine::SceneManager::FindObjectOfType<PentagramHeroCoordinator>());
    Start(1, true);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    const Ref<MapCell> cell = hero->CurrentCell();
    ASSERT_TRUE(cell);
    const glm::vec3 scale = hero->GetNode().LocalScale();

    PentagramHeroEnterCommand enter;
    enter.HeroEntity = hero->EntityRef();
    ASSERT_EQ(runner->Send(0, enter), Lockstep::SendResult::Sent);
    Play(0.3);
    // This device's first slot is the first left anchor, lifted by the spawn offset.
    EXPECT_NEAR(hero->GetNode().Position().x, 11.4f, 0.01f);
    EXPECT_NEAR(hero->GetNode().Position().y, 5.8f, 0.01f);
    EXPECT_EQ(hero->GetNode().LocalScale(), scale * 2.0f);
    EXPECT_FALSE(hero->CurrentCell());
    EXPECT_FALSE(cell->IsOccupied());

    PentagramHeroLeaveCommand leave;
    leave.HeroEntity = hero->EntityRef();
    ASSERT_EQ(runner->Send(0, leave), Lockstep::SendResult::Sent);
    Play(0.3);
    EXPECT_EQ(hero->GetNode().LocalScale(), scale) << "exactly its scale from before";
    ASSERT_TRUE(hero->CurrentCell());
    EXPECT_TRUE(hero->CurrentCell()->IsUsable());
    Play(0.3);
    EXPECT_FALSE(hero->GetComponent<HeroInteraction>()->IsInPentagram());
}

/// A hero in the pentagram stands on no cell: a drag that loses its hero's cell on the way drops nowhere, and such a
/// hero gets no start marker.
TEST_F(HeroesSceneTest, AHeroThatLeftItsCellMidDragIsDroppedNowhereAndGetsNoStartMarker)
{
    const Ref<CellTargetIndicatorManager> markers = AddCellDrag();
    const Ref<Engine::LineRenderer> line = markers->GetComponentInChildren<Engine::LineRenderer>(true);
    const auto shownMarkers = [&] {
        int shown = 0;
        for (const auto& marker : markers->GetComponentsInChildren<CellTargetIndicator>(true))
            shown += marker->GetNode().IsActiveSelf() ? 1 : 0;
        return shown;
    };
    Start(1, true);
    Summon(20100, 1);
    Summon(21400, 1);
    Play(0.5);
    const auto views = Heroes();
    ASSERT_EQ(views.size(), 2u);
    const Ref<HeroController> dragged = views[0];
    const Ref<HeroController> other = views[1];
    const Ref<MapCell> from = dragged->CurrentCell();
    const Ref<MapCell> taken = other->CurrentCell();
    ASSERT_TRUE(from && taken && from != taken);
    EXPECT_FALSE(line->IsEnabled()) << "no line before a drag";

    Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(from));
    Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(taken));
    Play(0.05);
    ASSERT_EQ(markers->SelectedCell(), taken);
    EXPECT_EQ(shownMarkers(), 2);
    EXPECT_TRUE(line->IsEnabled());
    const glm::vec3 target = taken->ViewPosition();
    EXPECT_EQ(line->GetLine().End(), glm::vec2(target.x, target.y));
    Picture("hero-dragged-onto-a-taken-cell");

    PentagramHeroEnterCommand enter;
    enter.HeroEntity = dragged->EntityRef();
    ASSERT_EQ(runner->Send(0, enter), Lockstep::SendResult::Sent);
    Play(0.3);
    ASSERT_FALSE(dragged->CurrentCell());
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(taken));
    Play(0.5);
    EXPECT_EQ(other->CurrentCell(), taken) << "nothing was swapped";
    EXPECT_EQ(errors, std::vector<std::string> {});
    EXPECT_FALSE(dragged->CurrentCell());
    EXPECT_EQ(shownMarkers(), 0);
    EXPECT_FALSE(line->IsEnabled());

    markers->Show(dragged->CurrentCell());
    EXPECT_EQ(shownMarkers(), 0);
    EXPECT_FALSE(markers->SelectedCell());
}

/// Where a dragged hero may land: never on a captain cell in PvP, and on a bench when its skill has no result pending.
TEST_F(HeroesSceneTest, InPvpAHeroKeepsOffTheCaptainCellsAndABenchTakesAHeroWhoseSkillIsSettled)
{
    AddCellDrag();
    Start(1);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = Heroes().front();
    const Ref<MapCell> from = hero->CurrentCell();
    const Ref<MapCell> captainCell = map->GetCaptainSpawnCell(0);
    ASSERT_TRUE(from && captainCell && !captainCell->IsOccupied());

    // The lane mapping of a duel seen from lane 0 leaves the board where it is.
    ViewPositionHelper::InitializePvp(0, std::vector<float> { -3.0f, -1.0f, 1.0f, 3.0f });
    Drag(from, captainCell);
    EXPECT_EQ(hero->CurrentCell(), from);
    ViewPositionHelper::Reset();
    Drag(from, captainCell);
    EXPECT_EQ(hero->CurrentCell(), captainCell) << "outside PvP a captain cell takes a hero";

    Ref<MapCell> bench;
    for (const Ref<MapCell>& cell : map->GetCellsForArea(0))
        if (!cell->IsOccupied() && !cell->IsCaptainSpawn() && !cell->IsLocked() && cell != from)
            bench = cell;
    ASSERT_TRUE(bench);
    bench->Configure(bench->GridPosition(), bench->AreaIndex(), true, false, true);
    ASSERT_FALSE(hero->IsSkillResultPending());
    Drag(captainCell, bench);
    EXPECT_EQ(hero->CurrentCell(), bench);
}

/// The hero stage with a new player's data: the heroes and skins the local player owns, and the skins it wears.
class HeroSkinSceneTest : public HeroesSceneTest, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        HeroesSceneTest::SetUp();
        Finish(StartNewPlayer(folder / "device", data));
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
    }
    void TearDown() override
    {
        HeroesSceneTest::TearDown();
        dataFolder.reset();
    }

    Ref<HeroController> HeroOf(int heroIdx, int32_t owner) const
    {
        for (const auto& hero : Heroes())
            if (hero->GetHeroData().HeroIdx == heroIdx && hero->OwnerPlayerIndex() == owner)
                return hero;
        return {};
    }
    /// The names of the animated bodies under the hero's facing node that are switched on.
    static std::vector<std::string> ShownBodies(const Ref<HeroController>& hero)
    {
        std::vector<std::string> shown;
        for (const auto& child : hero->AnimationController()->FacingTarget()->Children())
            if (child->Name().starts_with(HeroSkinBodySwapper::AnimNamePrefix) && child->IsActiveSelf())
                shown.push_back(child->Name());
        return shown;
    }
    static std::string HeadSprite(const Ref<HeroController>& hero)
    {
        for (const auto& renderer : hero->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>())
            if (renderer->GetNode().Name() == "head")
                return renderer->SpriteKey();
        return {};
    }

    /// Forgeheart, owned at a level that gives it the hammer's enhancement, summoned by the local player over the
    /// world's controls layer, with its summon trail held in flight until the test lands it (`showing`); it returns
    /// once the hammer's panel has come.
    Ref<HeroController> SummonWhileTheTrailFlies()
    {
        // The service reads the player's heroes as it starts.
        data->UserHeroModel()->AddHero(20100);
        data->UserHeroModel()->SetHeroLevel(20100, 9);
        Finish(heroes->Initialize(std::make_shared<HeroFactory>(Prefabs(), Pool())));
        const Engine::TemplateInstance layer = Engine::TemplateLibrary::Instantiate("ui/toolkit/WorldUI", nullptr);
        if (!layer.detached)
            return {};
        Engine::SceneManager::ActiveScene().AddRoot(*layer.detached);
        Finish(Engine::SceneManager::FindObjectOfType<WorldUIManager>(true)->Initialize());
        heroes->GetComponent<TrailEffectManager>()->SetEnabled(false);
        EventHub::Instance()->GetEvent<TrailEffectEventChannel>()->OnHeroSummonTrailRequested.Subscribe(
            showing.Get(), &SpawnShowing::TrailAsked);
        Start(2);
        Summon(20100, 1);
        for (int frame = 0; frame < 120 && !HammerPanel(); ++frame)
            Play(1.0 / 60);
        return HammerPanel() && Heroes().size() == 1 ? Heroes().front() : Ref<HeroController>();
    }
    static Ref<FollowingUI_HammerMan> HammerPanel()
    {
        return Engine::SceneManager::FindObjectOfType<FollowingUI_HammerMan>();
    }
    /// A world control asked for over `target`, once it has come.
    Ref<Engine::Node> ControlOver(const Ref<Engine::Node>& target, const char* kind)
    {
        const Engine::Owned<ArrivedControl> arrived = Engine::New<ArrivedControl>();
        EventHub::Instance()->GetEvent<WorldUIEventChannel>()->RequestFollowingUI(Engine::TemplateRef<>(kind), target,
            { 0, -0.9f, 0 }, Callback<void(Ref<Engine::Node>)>(arrived.Get(), &ArrivedControl::Take));
        for (int frame = 0; frame < 60 && !arrived->control; ++frame)
            Play(1.0 / 60);
        return arrived->control;
    }

    Engine::Testing::TemporaryFolder folder;
    Ref<UserDataManager> data;
    const Engine::Owned<SpawnShowing> showing = Engine::New<SpawnShowing>();
};

// The local player's hero is hidden while its summon trail flies, and so is everything over it: the hammer's panel
// of Forgeheart's skills stood on the empty cell with its "+0" before the hero did. A control may also come while the
// trail flies, as the skills make theirs when they have loaded: one asked for then, for a node under the hero, is
// hidden as it comes. Both show as the trail lands, with what their kinds left shown.
TEST_F(HeroSkinSceneTest, TheControlsOfAHeroWhoseTrailFliesShowOnlyAsItLandsAlsoOnesThatComeMeanwhile)
{
    const Ref<HeroController> hero = SummonWhileTheTrailFlies();
    ASSERT_TRUE(hero);
    ASSERT_EQ(showing->landings.size(), 1u) << "the local player's summon flies a trail to its hero";
    const auto panel = [] { return HammerPanel(); };
    const Ref<Engine::Node> late = ControlOver(hero->GetNode().CreateChild("hand"), "ui/toolkit/world/TriggerButton");
    ASSERT_TRUE(late);
    const auto find = [](const Engine::Node& root, std::string_view name) {
        return root.FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
    };
    const Ref<Engine::Node> levelText = find(panel()->GetNode(), "levelText");
    ASSERT_TRUE(levelText);
    const auto drawnAlphas = [&](const Engine::Node& control) {
        Engine::UI::Canvas::ForceUpdateCanvases();
        std::set<float> alphas;
        for (const auto& graphic : control.GetComponentsInChildren<Engine::UI::Graphic>())
            alphas.insert(graphic->GroupAlpha());
        return alphas;
    };

    Picture("hero-20100-trail-flies");
    for (const auto& renderer : hero->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        EXPECT_FALSE(renderer->IsEnabled()) << renderer->GetNode().Name();
    EXPECT_TRUE(levelText->IsActiveInHierarchy());
    EXPECT_EQ(drawnAlphas(panel()->GetNode()), std::set<float> { 0.0f }) << "the panel before the hero";
    EXPECT_EQ(drawnAlphas(*late), std::set<float> { 0.0f }) << "the control that came meanwhile";

    showing->landings.front()();
    Play(0.1);
    Picture("hero-20100-landed");
    for (const auto& renderer : hero->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        EXPECT_TRUE(renderer->IsEnabled()) << renderer->GetNode().Name();
    EXPECT_EQ(drawnAlphas(panel()->GetNode()), std::set<float> { 1.0f });
    EXPECT_EQ(drawnAlphas(*late), std::set<float> { 1.0f });
    EXPECT_TRUE(levelText->IsActiveInHierarchy());
    EXPECT_FALSE(find(panel()->GetNode(), "focusArea")->IsActiveSelf()) << "the skill's own choice: not selected";
}

// What the player cannot see does not answer his tap: while the trail flies, a tap on the hero's cell is one on an
// empty cell (no selection, no hero info, the world's empty tap), and a button over the hero, shown and pressable by
// its skill's choice, takes no press and lets the tap through to the board. Once the trail lands the same taps select
// the hero and press the button.
TEST_F(HeroSkinSceneTest, WhileItsTrailFliesATapOnTheHerosCellOrItsButtonsMeetsAnEmptyCell)
{
    AddCellDrag();
    const Ref<HeroController> hero = SummonWhileTheTrailFlies();
    ASSERT_TRUE(hero);
    ASSERT_EQ(showing->landings.size(), 1u);
    const Ref<Engine::Node> control = ControlOver(hero->NodeRef(), "ui/toolkit/world/TriggerButton");
    ASSERT_TRUE(control);
    const Ref<FollowingUI_TriggerButton> trigger = control->GetComponent<FollowingUI_TriggerButton>();
    trigger->SetFocusAreaVisible(true);
    trigger->SetInteractable(true);
    const Ref<Engine::Node> button
        = control->FindInChildren([](const Engine::Node& node) { return node.Name() == "triggerButton"; });
    ASSERT_TRUE(button);

    struct Heard final : Engine::Object {
        std::vector<bool> selections;
        std::vector<EPopupType> popups;
        int emptyTaps = 0;
        int presses = 0;
        void Selected(const bool& selected) { selections.push_back(selected); }
        void Opened(const EPopupType& type, const Callback<void(Ref<PopupBase>)>&) { popups.push_back(type); }
        void Empty() { ++emptyTaps; }
        void Pressed() { ++presses; }
    };
    const Engine::Owned<Heard> heard = Engine::New<Heard>();
    hero->OnSelectionChanged.Subscribe(heard.Get(), &Heard::Selected);
    trigger->OnTriggerClicked().Subscribe(heard.Get(), &Heard::Pressed);
    const auto popups = EventHub::Instance()->GetEvent<PopupEventChannel>();
    popups->OnPopupOpen.Subscribe(heard.Get(), &Heard::Opened);
    popups->OnWorldEmptyClicked.Subscribe(heard.Get(), &Heard::Empty);
    const auto tap = [&](glm::vec2 at) {
        Engine::Input::InjectTap(at);
        Frame();
        const bool consumed = FollowingUIBase::IsAnyConsuming();
        Play(0.2);
        return consumed;
    };
    const Ref<MapCell> cell = hero->CurrentCell();
    ASSERT_TRUE(cell);

    ASSERT_TRUE(hero->IsVisualHidden());
    EXPECT_FALSE(tap(ScreenOf(cell)));
    Picture("hero-20100-cell-tapped-in-flight");
    EXPECT_EQ(heard->selections, std::vector<bool> {}) << "no range circle, no controls";
    EXPECT_EQ(heard->popups, std::vector<EPopupType> {}) << "no hero info";
    EXPECT_EQ(heard->emptyTaps, 1);
    EXPECT_FALSE(tap(Engine::UI::EventSystem::ScreenCenter(*button)));
    EXPECT_EQ(heard->presses, 0);
    EXPECT_EQ(heard->emptyTaps, 2) << "the board has the tap";
    EXPECT_FALSE(control->GetComponent<FollowingUIBase>()->ShowsOver(hero->GetNode()));

    showing->landings.front()();
    Play(0.1);
    ASSERT_FALSE(hero->IsVisualHidden());
    EXPECT_TRUE(tap(Engine::UI::EventSystem::ScreenCenter(*button)));
    EXPECT_EQ(heard->presses, 1);
    EXPECT_FALSE(tap(ScreenOf(cell)));
    Picture("hero-20100-cell-tapped-landed");
    EXPECT_EQ(heard->selections, std::vector<bool> { true });
    EXPECT_EQ(heard->popups, std::vector<EPopupType> { EPopupType::Popup_InGameInfo_Hero });
    EXPECT_EQ(heard->emptyTaps, 2);
    EXPECT_TRUE(control->GetComponent<FollowingUIBase>()->ShowsOver(hero->GetNode()));
}

// Nor does it take a drop: while the trail flies, another hero dragged onto the cell the trail is bound for stays
// where it stood and sends the simulation nothing, as a drop on a hero held in place does. Had the two changed
// places, the trail would land on a cell the hero no longer stands on. The cell looks empty, so it gets no target
// marker either: the marker stays where the release puts the unit. Once the hero has landed the same drag swaps.
TEST_F(HeroSkinSceneTest, WhileItsTrailFliesTheHerosCellTakesNoDropAndOnceItLandsTheDropSwaps)
{
    const Ref<CellTargetIndicatorManager> markers = AddCellDrag();
    const Ref<HeroController> arriving = SummonWhileTheTrailFlies();
    ASSERT_TRUE(arriving);
    Summon(21400, 1);
    Play(0.5);
    ASSERT_EQ(showing->landings.size(), 2u);
    showing->landings.back()();
    Play(0.1);
    const Ref<HeroController> dragged = HeroOf(21400, 0);
    ASSERT_TRUE(dragged && !dragged->IsVisualHidden());
    ASSERT_TRUE(arriving->IsVisualHidden());
    const Ref<MapCell> from = dragged->CurrentCell();
    const Ref<MapCell> bound = arriving->CurrentCell();
    ASSERT_TRUE(from && bound && from != bound);
    const auto standsOn = [&](const Ref<HeroController>& hero, const Ref<MapCell>& cell) {
        return hero->CurrentCell() == cell && cell->Occupant() == Engine::RefCast<ICellPlaceable>(hero)
            && glm::distance(SimulatedPosition(hero->EntityRef()), cell->WorldPosition()) < 0.01f;
    };

    // Pressed, then held over the cell the trail is bound for: the marker stays on the start cell.
    const auto holdOver = [&](const Ref<MapCell>& cell) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(from));
        Play(0.1);
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(cell));
        Play(0.1);
        return markers->SelectedCell();
    };
    const auto release = [&](const Ref<MapCell>& cell) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(cell));
        Play(0.5);
    };
    EXPECT_TRUE(holdOver(bound) == from) << "no marker on the cell the trail is bound for";
    Picture("hero-20100-cell-held-over-in-flight");
    release(bound);
    Picture("hero-20100-cell-dropped-on-in-flight");
    EXPECT_TRUE(standsOn(dragged, from));
    EXPECT_TRUE(standsOn(arriving, bound));

    showing->landings.front()();
    Play(0.1);
    ASSERT_FALSE(arriving->IsVisualHidden());
    EXPECT_TRUE(holdOver(bound) == bound) << "the landed hero's cell takes the marker";
    Picture("hero-20100-cell-held-over-landed");
    release(bound);
    Play(1.5);
    Picture("hero-20100-cell-dropped-on-landed");
    EXPECT_TRUE(standsOn(dragged, bound));
    EXPECT_TRUE(standsOn(arriving, from));
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(HeroSkinSceneTest, AWornSkinDressesTheHeroInItsOwnBodyWhichTheHeroesAnimationDrives)
{
    const auto skins = data->UserHeroSkinModel();
    skins->ObtainSkin(20100, 610001);
    ASSERT_TRUE(skins->TryEquip(610001));
    // The bot brought two skins: one of another hero and the one of its knuckle cat.
    auto bot = std::make_shared<RuntimePlayer>();
    bot->EquippedHeroSkinIdx = { 610001, 610002 };
    StartMatch(MapMatchConfig(*map, 2), bot);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    Summon(20100, 1);
    Summon(20500, 1);
    Summon(20600, 2);
    Play(0.5);

    const Ref<HeroController> smith = HeroOf(20100, 0), newt = HeroOf(20500, 0), cat = HeroOf(20600, 1);
    ASSERT_TRUE(smith && newt && cat);
    EXPECT_EQ(ShownBodies(smith), std::vector<std::string> { "Anim - 610001" });
    EXPECT_EQ(HeadSprite(smith), "skins/forge_blaze/head");
    EXPECT_EQ(ShownBodies(cat), std::vector<std::string> { "Anim - 610002" }) << "the skins the owner brought";
    EXPECT_EQ(HeadSprite(cat), "skins/champion/head");
    EXPECT_EQ(ShownBodies(newt), std::vector<std::string> { "Anim - Default" });
    // The hero's animation now plays on the skin's body.
    const Ref<Engine::Node> skinBody = smith->AnimationController()->FacingTarget()->Find("Anim - 610001");
    ASSERT_TRUE(skinBody);
    EXPECT_EQ(smith->AnimationController()->Animator(), skinBody->GetComponent<Engine::Animator>());
    bool attacked = false;
    for (double t = 0; t < 20 && !attacked; t += 0.1) {
        Play(0.1);
        attacked = smith->AnimationController()->Animator()->CurrentState().name == "attack";
    }
    EXPECT_TRUE(attacked) << "the skin's body plays the hero's attack";
    Picture("hero-skins");

    // Back in the pool and summoned again without the skin: the default body shows, the skin's waits unused.
    skins->Unequip(20100);
    Despawn(smith);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> again = HeroOf(20100, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.Identity(), smith.Identity()) << "the pooled view comes back";
    EXPECT_EQ(ShownBodies(again), std::vector<std::string> { "Anim - Default" });
    EXPECT_TRUE(again->AnimationController()->FacingTarget()->Find("Anim - 610001")) << "kept, only switched off";
    EXPECT_EQ(HeadSprite(again), "heroes/20100/head");
}

// The pentagram's move button is a Hard match's: a hero set up without one asks for none, and the same view, pooled
// and summoned again on Hard, asks for its button.
TEST_F(HeroSkinSceneTest, APooledHeroSetUpWithoutAMoveButtonAsksForItWhenSummonedAgainOnHard)
{
    struct ButtonRequests final : Engine::Object {
        std::vector<Ref<Engine::Node>> targets;
        void Take(const Engine::TemplateRef<>&, const Ref<Engine::Node>& target, const glm::vec3&,
            const Callback<void(Ref<Engine::Node>)>&)
        {
            targets.push_back(target);
        }
    };
    const auto requests = Engine::New<ButtonRequests>();
    hub->GetEvent<WorldUIEventChannel>()->OnRequestFollowingUI.Subscribe(requests.Get(), &ButtonRequests::Take);
    Start(1, true);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> hero = HeroOf(20100, 0);
    ASSERT_TRUE(hero);
    hero->Select();
    Play(0.3);
    EXPECT_TRUE(requests->targets.empty()) << "not on Normal";

    Despawn(hero);
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    Summon(20100, 1);
    Play(0.5);
    const Ref<HeroController> again = HeroOf(20100, 0);
    ASSERT_TRUE(again);
    ASSERT_EQ(again.Identity(), hero.Identity()) << "the pooled view comes back";
    Play(0.3);
    ASSERT_EQ(requests->targets.size(), 1u) << "set up again on Hard, once";
    EXPECT_EQ(requests->targets[0].Identity(), again->NodeRef().Identity());
}

// The loading screen turns into pixels the heroes that the match's players can bring, in the skins they wear, with
// their skills and projectiles, so that no first summon or shot does it in its frame: the local player's own heroes,
// a human partner's bought ones, and any hero for a slot whose player is still to come.
TEST_F(HeroSkinSceneTest, TheHeroesThePlayersCanBringAreRasterisedAtTheLoadingScreen)
{
    data->UserHeroModel()->PurchaseHero(20100);
    ASSERT_FALSE(data->UserHeroModel()->IsPurchasedHero(21900));
    const auto skins = data->UserHeroSkinModel();
    skins->ObtainSkin(20100, 610001);
    ASSERT_TRUE(skins->TryEquip(610001));
    auto partner = std::make_shared<RuntimePlayer>();
    partner->HeroIndices = { 20200, 20500 };
    StartMatch(MapMatchConfig(*map, 2), partner, false);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);

    const auto brought = [&](int32_t slotCount) {
        std::vector<HeroManager::MatchHero> list;
        heroes->AddMatchHeroes(*runner->Predicted(), slotCount, list);
        std::map<int32_t, std::set<int32_t>> byOwner;
        for (const auto& [hero, owner] : list)
            byOwner[owner].insert(hero);
        return std::make_pair(list, byOwner);
    };
    const auto [list, byOwner] = brought(2);
    EXPECT_EQ(byOwner.at(1), (std::set<int32_t> { 20200, 20201, 20500 })) << "the partner's bought heroes and a form";
    EXPECT_TRUE(byOwner.at(-1).contains(20100));
    EXPECT_FALSE(byOwner.at(-1).contains(21900));
    EXPECT_FALSE(byOwner.contains(0)) << "the local slot's record holds no bought hero";
    const size_t every = Tables()->GetSpecData<SpecData_HeroDef>()->datas.size();
    EXPECT_EQ(brought(4).second.at(3).size(), every) << "a slot still to be filled may bring any hero";

    Finish(heroes->PreloadSpritesAsync(list));
    for (const char* key : { "Anim - 610001", "battle/projectiles/heroes/Projectile - HammerSwing - 610001",
             "battle/projectiles/heroes/Projectile - HammerShockwave", "Hero - 20200", "Hero - 20201",
             "battle/projectiles/heroes/20200" }) {
        const std::vector<std::string> keys = SpriteKeysOf(key);
        EXPECT_FALSE(keys.empty()) << key;
        EXPECT_EQ(atlas->Preload(keys), 0u) << key << " was not rasterised ahead";
    }
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "skins/forge_blaze/full", "heroes/20200/portrait" }), 0u)
        << "the pictures of the hero preview and the summon notice";
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "icons/skills/spell_sacrifice" }), 0u)
        << "the button that a skill's template names for its instances";
    // The smith wears its skin: of its template, the body that the skin's takes the place of is left out.
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "common/range_circle", "common/shadow" }), 0u);
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "heroes/20100/head", "heroes/20100/weapon" }), 2u)
        << "the default body under a skin was rasterised";
    EXPECT_GT(atlas->Preload(SpriteKeysOf("Hero - 21900")), 0u) << "a hero nobody brings was rasterised too";
    EXPECT_TRUE(atlas->Errors().empty()) << atlas->Errors().front();
}

// A hero listed with its forms, as a bot partner's wanted heroes are for the loading screen, brings its base and
// every form it can take, from the base or from a form, once for each owner.
TEST_F(HeroesSceneTest, AHeroListedWithItsFormsBringsItsBaseAndEveryFormOnceForEachOwner)
{
    Start(1);
    const auto listed = [&](std::initializer_list<std::pair<int32_t, int32_t>> asked) {
        std::vector<HeroManager::MatchHero> list;
        for (const auto& [hero, owner] : asked)
            heroes->AddHeroForms(hero, owner, list);
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const auto& [hero, owner] : list)
            found.emplace_back(hero, owner);
        return found;
    };
    using Found = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(listed({ { 20300, 1 } }), (Found { { 20300, 1 }, { 20301, 1 } }));
    EXPECT_EQ(listed({ { 21802, 1 } }), (Found { { 21800, 1 }, { 21801, 1 }, { 21802, 1 }, { 21803, 1 } }))
        << "a form brings its base and its siblings";
    EXPECT_EQ(listed({ { 20100, 1 } }), (Found { { 20100, 1 } })) << "a hero with no other form";
    EXPECT_EQ(listed({ { 20300, 1 }, { 20301, 1 }, { 20300, -1 } }),
        (Found { { 20300, 1 }, { 20301, 1 }, { 20300, -1 }, { 20301, -1 } }))
        << "listed once for each owner";
    EXPECT_TRUE(listed({ { 99999, 1 } }).empty()) << "a hero with no row";
}

// Any player may summon or be given any spell: the loading screen rasterises every spell's projectile and the frames
// of the grades.
TEST_F(HeroesSceneTest, EverySpellsProjectileIsRasterisedAtTheLoadingScreen)
{
    Start(1);
    Finish(CaptainManager::PreloadSpellSpritesAsync());
    const auto spells = Tables()->GetSpecData<SpecData_Spell>();
    const auto skills = Tables()->GetSpecData<SpecData_Skill>();
    ASSERT_FALSE(spells->datas.empty());
    for (const SpellData& spell : spells->datas) {
        const SpecRow<SkillData> skill = skills->GetSkillData(spell.SkillIndex);
        ASSERT_TRUE(skill) << spell.SpellIndex;
        if (skill->ProjectileKey.empty())
            continue; // the shield fires nothing
        const std::vector<std::string> keys = SpriteKeysOf(skill->ProjectileKey);
        EXPECT_FALSE(keys.empty()) << skill->ProjectileKey;
        EXPECT_EQ(atlas->Preload(keys), 0u) << skill->ProjectileKey << " was not rasterised ahead";
    }
    EXPECT_EQ(atlas->Preload(std::vector<std::string> { "frames/grades/common", "frames/grades/mythic" }), 0u);
    EXPECT_TRUE(atlas->Errors().empty()) << atlas->Errors().front();
}

// A basic attack fires the projectile the owner's worn skin gives its default skill, for this player's heroes and
// for another player's alike; a skill the skin leaves alone, or a hero without the skin, keeps the skill's own.
TEST_F(HeroSkinSceneTest, ABasicAttackFiresTheWornSkinsProjectileForItsDefaultSkill)
{
    constexpr int Skin = 610001;
    const std::string skinShot = "battle/projectiles/heroes/Projectile - HammerSwing - 610001";
    const auto skins = data->UserHeroSkinModel();
    skins->ObtainSkin(20100, Skin);
    ASSERT_TRUE(skins->TryEquip(Skin));
    auto bot = std::make_shared<RuntimePlayer>();
    bot->EquippedHeroSkinIdx = { Skin };
    StartMatch(MapMatchConfig(*map, 2), bot);
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    Summon(20100, 1);
    Play(6); // the first enemies walk in
    const Ref<HeroController> smith = HeroOf(20100, 0);
    ASSERT_TRUE(smith);
    std::vector<Ref<IEnemy>> alive;
    enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
    ASSERT_FALSE(alive.empty());

    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto skillRow = [&](int skill) { return *tables->GetSpecData<SpecData_Skill>()->GetSkillData(skill); };
    const auto heroRow = [&](int hero) { return *tables->GetSpecData<SpecData_HeroDef>()->GetHeroData(hero); };
    // The forge-blaze skin has a projectile for the hammer swing (taken here as the default skill) and none for the
    // shockwave.
    const struct {
        int hero, skill, owner;
        std::string key;
    } cases[] = {
        { 20100, 100019, 0, skinShot },
        { 20100, 100019, 1, skinShot },
        { 20100, 100020, 0, skillRow(100020).ProjectileKey },
        { 20500, 100019, 0, skillRow(100019).ProjectileKey },
    };
    for (const auto& c : cases) {
        const auto handler = Engine::New<HeroAttackHandler>(Ref<IUnit>(smith), skillRow(c.skill), heroRow(c.hero),
            Prefabs(), Pool(), Ref<StatCalculator>(), smith->GetUnitInfo(), c.owner);
        EXPECT_EQ(handler->ProjectileKey(), c.key) << c.hero << " " << c.skill << " of slot " << c.owner;
        const int before = pool->GetActiveCount(c.key);
        handler->Execute(alive.front());
        bool flew = false;
        for (int step = 0; step < 25 && !flew; ++step) {
            Play(0.02);
            flew = pool->GetActiveCount(c.key) > before;
        }
        EXPECT_TRUE(flew) << c.key << " flies";
    }
    skins->Unequip(20100);
    const auto plain = Engine::New<HeroAttackHandler>(Ref<IUnit>(smith), skillRow(100019), heroRow(20100), Prefabs(),
        Pool(), Ref<StatCalculator>(), smith->GetUnitInfo(), 0);
    EXPECT_EQ(plain->ProjectileKey(), skillRow(100019).ProjectileKey) << "no skin worn";
}

// The mole's underground look, which its dig-in skill puts on its body, sinks the body a little into its cell, in
// its own body and in a skin's alike, and never takes it off the board.
TEST_F(HeroSkinSceneTest, ADugInMoleStaysOnItsCellInItsDefaultBodyAndInItsSkin)
{
    const auto skins = data->UserHeroSkinModel();
    skins->ObtainSkin(21200, 610005);
    ASSERT_TRUE(skins->TryEquip(610005));
    StartMatch(MapMatchConfig(*map, 2));
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(0.2);
    Summon(21200, 1);
    Summon(21200, 2);
    Play(0.5);
    const auto underground = Engine::AnimatorController::Load("heroes/mole_dig");
    ASSERT_TRUE(underground);
    for (const int32_t owner : { 0, 1 }) {
        const Ref<HeroController> mole = HeroOf(21200, owner);
        ASSERT_TRUE(mole) << owner;
        const auto host = mole->GetNode().GetComponentInChildren<IAnimatorOverrideHost>(true);
        ASSERT_TRUE(host) << owner;
        host->ApplyOverrideController(underground); // as the dig-in skill does
    }
    Play(1.5);
    for (const int32_t owner : { 0, 1 }) {
        const Ref<HeroController> mole = HeroOf(21200, owner);
        const Ref<Engine::Animator> body = mole->AnimationController()->Animator();
        ASSERT_TRUE(body) << owner;
        EXPECT_EQ(body->GetNode().Name(), owner == 0 ? "Anim - 610005" : "Anim - Default");
        const glm::vec3 cell = mole->GetNode().Position();
        const glm::vec3 shown = body->GetNode().Position();
        EXPECT_LT(glm::length(shown - cell), 0.5f) << body->GetNode().Name() << " is drawn at " << shown.x << ", "
                                                   << shown.y << " for a mole standing at " << cell.x << ", " << cell.y;
        EXPECT_LT(shown.y, cell.y) << body->GetNode().Name() << " is not half buried";
    }
}

/// A hero view on its own, from its template.
class HeroViewTest : public UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        factory = std::make_shared<HeroFactory>(Prefabs(), Pool());
        hero = Engine::RefCast<HeroController>(Finish(factory->CreateAsync("Hero - 20900", {})));
        ASSERT_TRUE(hero);
        const auto table = specs->GetSpecData<SpecData_HeroDef>();
        hero->Setup(*table->GetHeroData(20900), {}, "Hero - 20900", 0);
    }

    std::shared_ptr<HeroFactory> factory;
    Ref<HeroController> hero;
};

TEST_F(HeroViewTest, TheAnimationMapsSkillsToTriggersByListPositionAndEndsASkillThatNeverReachesItsState)
{
    // 20900 lists (100045, 100046, 100069, 100070, 100047) and attacks with 100071.
    const Ref<HeroAnimationController> animation = hero->AnimationController();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->TriggerOf(100071), "attackTrigger");
    EXPECT_EQ(animation->TriggerOf(100045), "skillTrigger1");
    EXPECT_EQ(animation->TriggerOf(100069), "skillTrigger3");
    EXPECT_EQ(animation->TriggerOf(100047), "skillTrigger5");
    EXPECT_EQ(animation->TriggerOf(1), "");

    const Engine::Owned<Counter> ends = Engine::New<Counter>();
    animation->OnSkillEnded().Subscribe(ends.Get(), &Counter::Hear);
    const int& ended = ends->count;
    animation->Play(100071);
    EXPECT_FALSE(animation->IsSkillPlaying()) << "a basic attack is no skill";
    // Which of its two clips an attack plays comes from the view's numbers: the match's rules draw as they would.
    Engine::Random::Shared().Seed(3);
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    std::set<float> clips;
    for (int i = 0; i < 20; ++i) {
        animation->PlayAttack();
        clips.insert(animation->Animator()->GetFloat("AttackValue"));
    }
    EXPECT_EQ(clips, (std::set<float> { 0, 1 }));
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
    animation->Play(100069);
    EXPECT_TRUE(animation->IsSkillPlaying());
    EXPECT_TRUE(hero->IsAnimationLocked());
    Play(1.5);
    EXPECT_FALSE(animation->IsSkillPlaying()) << "the skill clip's state was left, so the skill is over";
    EXPECT_EQ(ended, 1);

    // A trigger the controller has no state for never reaches a skill state: the time-out ends it.
    animation->PlayTrigger("noSuchTrigger");
    Play(2.5);
    EXPECT_TRUE(animation->IsSkillPlaying());
    Play(0.6);
    EXPECT_FALSE(animation->IsSkillPlaying());
    EXPECT_EQ(ended, 2);
}

TEST_F(HeroViewTest, FacingMirrorsTheArtAndTheAttackSpeedFollowsTheMultiplier)
{
    const Ref<HeroAnimationController> animation = hero->AnimationController();
    const Engine::Owned<Counter> flipCounter = Engine::New<Counter>();
    animation->OnFacingChanged.Subscribe(flipCounter.Get(), &Counter::Hear);
    const int& flips = flipCounter->count;
    EXPECT_EQ(hero->GetFacing(), 1);
    hero->SetFacing(-1);
    EXPECT_EQ(hero->GetFacing(), -1);
    EXPECT_LT(animation->FacingTarget()->LocalScale().x, 0);
    hero->SetFacing(-1);
    EXPECT_EQ(flips, 1) << "no change, no event";
    animation->SetAttackSpeedMultiplier(0);
    EXPECT_FLOAT_EQ(animation->AttackSpeedMultiplier(), 1);
    animation->SetAttackSpeedMultiplier(1.5f);
    Play(0.05);
    EXPECT_FLOAT_EQ(animation->Animator()->Speed(), 1.5f);
    hero->Clear();
    EXPECT_EQ(hero->GetFacing(), 1) << "a cleared view faces right again";
}

TEST_F(HeroViewTest, AnOverrideControllerSwapsTheClipsOfItsStatesUntilRestored)
{
    const Ref<HeroAnimationController> animation = hero->AnimationController();
    const auto swap = Engine::AnimatorController::Parse(
        R"({ "default": "skill1", "states": { "skill1": { "clip": "characters/hit" } } })", "swap");
    ASSERT_TRUE(swap);
    const float own = animation->Animator()->ClipLength("heroes/skill");
    animation->ApplyOverrideController(swap);
    animation->PlayState("skill1", 0);
    Play(0.05);
    EXPECT_FLOAT_EQ(animation->Animator()->CurrentState().length, swap->FindState("skill1")->clip->Length());
    EXPECT_NE(animation->Animator()->CurrentState().length, own);
    animation->RestoreOriginalController();
    EXPECT_FLOAT_EQ(animation->Animator()->CurrentState().length, own);
}

TEST_F(HeroViewTest, AnOlderMovementLockDoesNotUndoTheOneThatReplacedIt)
{
    hero->LockMovement(0.5f);
    EXPECT_TRUE(hero->IsMovementLocked());
    hero->LockMovement(0);
    hero->LockMovement(2.0f);
    Play(1.0);
    EXPECT_TRUE(hero->IsMovementLocked()) << "the first lock was replaced; its wake leaves the flag alone";
    Play(1.2);
    EXPECT_FALSE(hero->IsMovementLocked());

    hero->LockMovement(1.0f);
    hero->SetMovementLocked(true);
    Play(1.5);
    EXPECT_TRUE(hero->IsMovementLocked()) << "a lock set for good outlives the cancelled timed one";
    hero->SetMovementLocked(false);
    EXPECT_FALSE(hero->IsMovementLocked());
}

TEST(HeroAttackHandlerTest, RotatesDirectionsCounterClockwiseAboutZ)
{
    const glm::vec3 right(1, 0, 0.5f);
    const glm::vec3 up = HeroAttackHandler::RotateZ(right, 90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    EXPECT_FLOAT_EQ(up.z, 0.5f);
    const glm::vec3 down = HeroAttackHandler::RotateZ(right, -90);
    EXPECT_NEAR(down.y, -1, 1e-6f);
}

} // namespace
} // namespace Morvane::Template
