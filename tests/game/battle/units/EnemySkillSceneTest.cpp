/*
 * Plays enemy skills against heroes and held spells in a real match and checks what the player
 * would see: marks, effects, pictures, removed heroes and lost lives. Start copies the skill rows
 * into the match configuration, a command then gives one enemy a skill, and the matching skill
 * component appears under that enemy's view some frames later. Effects and spell marks are
 * recorded by small listeners on the event channels. The match tests call Start before they summon
 * heroes or wait for an enemy, because both need the running match.
 */
#include "engine/animation/Animator.h"
#include "engine/device/TemporaryFolder.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/battle/units/enemies/skills/BombMarkView.h"
#include "game/battle/units/enemies/skills/EnemySkillCellCodec.h"
#include "game/battle/units/enemies/skills/EnemySkillOmen.h"
#include "game/battle/units/enemies/skills/EnemySkills.h"
#include "game/battle/units/enemies/skills/HeroBombEnemySkill.h"
#include "game/battle/units/enemies/skills/SpellMutateEnemySkill.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroFactory.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "simulation/commands/EnemySkillTargetsCommand.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/HeroTransformCommand.h"
#include "simulation/commands/InjectEnemySkillsCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

/// What the effect channel was asked to spawn.
struct EffectRequests final : Engine::Object {
    // Requests stay in the order they came and are not cleared during a test, so back() is the
    // latest one. The callback that would receive the effect is ignored.
    std::vector<std::pair<EEffectType, glm::vec3>> spawned;
    void Heard(const EEffectType& type, const glm::vec3& position, const Callback<void(Ref<IEffect>)>&)
    {
        spawned.emplace_back(type, position);
    }
};

/// The spell marks and replacements the spell board hears.
struct SpellMarks final : Engine::Object {
    // Taking a mark back appends an entry with false and leaves the earlier one with true in
    // place, so a mark set and removed counts as two entries.
    std::vector<std::pair<int32_t, bool>> marks;
    std::vector<int32_t> replaced;
    void Marked(const int32_t& spell, const bool& active, const EEffectType&) { marks.emplace_back(spell, active); }
    void Replaced(const int32_t& spell) { replaced.push_back(spell); }
};

/// The co-op board with enemies, heroes and a player's data over a real match whose enemy skills come from the
/// shipped rows.
class EnemySkillSceneTest : public Testing::UnitSceneFixture, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        auto& services = GlobalServiceLocator::Instance();
        // This call fills userData, which is empty before it, so the registration has to follow
        // it; the load itself is then played to its end.
        const auto loading = StartNewPlayer(folder / "device", userData);
        services.Register<UserDataManager>(userData);
        Finish(loading);
        // The match's calculator, as the game registers it: a mutation prices its new hero with it.
        services.Register<StatCalculator>(calculator.Get());
        // The stage fills map and enemies through its arguments, and Start reads the map, so the
        // stage has to stand before a match is configured.
        heroes = StartHeroStage("SkillStage", map, enemies);
        hub->GetEvent<EffectEventChannel>()->OnSpawnEffect.Subscribe(effects.Get(), &EffectRequests::Heard);
    }

    void TearDown() override
    {
        // The stage stops while the services are still registered. The calculator belongs to this
        // fixture and the locator is global, so its entry is taken out before the fixture goes.
        // The data folder is let go last.
        StopHeroStage();
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
        UnitSceneFixture::TearDown();
        dataFolder.reset();
    }

    // Builds the whole configuration first and starts the match with it; the local player's slot
    // is resolved from the runner, which is possible only once the match exists.
    void Start()
    {
        RuntimeConfig config = MapMatchConfig(*map, 1);
        // Enemies that outlive the heroes' fire, so that their skills run their course.
        config.WaveSpawnConfigs.front().EnemyHp = Lockstep::Fixed::FromInt(1000000);
        // Each row keeps its index and the order of its values, which are converted to fixed point
        // because the simulation computes with deterministic numbers.
        for (const EnemySkillData& row : specs->GetSpecData<SpecData_EnemySkill>()->datas) {
            EnemySkillConfig skill;
            skill.SkillIndex = row.SkillIndex;
            for (const float value : row.Value)
                skill.Values.push_back(DeterministicFP::FromFloat(value));
            config.EnemySkillConfigs.push_back(std::move(skill));
        }
        StartMatch(config);
        LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
        Play(0.2);
    }

    // Plays 0.2 s after the command so that the hero's view is there for the next step. A failed
    // send ends only this helper, not the test, so the tests check the number of heroes
    // themselves.
    void Summon(int heroIdx)
    {
        ASSERT_EQ(runner->Send(0, SummonCommand(heroIdx, 1)), Lockstep::SendResult::Sent);
        Play(0.2);
    }

    /// The first enemy of the local board to appear, with the skill injected as its view links.
    Ref<IEnemy> EnemyWithSkill(int skillIndex)
    {
        // Polls every 0.05 s for at most 600 steps, which is 30 s, and gives back an empty
        // reference if no enemy came.
        std::vector<Ref<IEnemy>> alive;
        for (int i = 0; i < 600 && alive.empty(); ++i) {
            Play(0.05);
            enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, 0);
        }
        if (alive.empty())
            return {};
        InjectEnemySkillsCommand inject;
        inject.Target = alive.front()->EntityRef();
        // Count says how many entries of SkillIndices are in use; here it is only the first.
        inject.Count = 1;
        inject.SkillIndices[0] = skillIndex;
        // EXPECT rather than ASSERT, since ASSERT leaves with a plain return and this function
        // returns a value.
        EXPECT_EQ(runner->Send(0, inject), Lockstep::SendResult::Sent);
        return alive.front();
    }

    /// A started match with two heroes on the local board, in the order of their summons.
    std::vector<Ref<HeroController>> StartWithTwoHeroes()
    {
        Start();
        Summon(20100);
        Summon(20200);
        return Heroes();
    }

    /// Brings the cell that the authority rolled for the enemy's skill to every client, as its targets command does.
    bool ForewarnCell(const Ref<IEnemy>& enemy, glm::ivec2 cell)
    {
        // True means only that the command was sent; whether the simulation accepted the cell
        // shows later, in the skill's omen and effect.
        EnemySkillTargetsCommand targets;
        targets.Target = enemy->EntityRef();
        targets.CellCount = 1;
        targets.PackedCells[0] = EnemySkillCellCodec::Encode(cell);
        return runner->Send(0, targets) == Lockstep::SendResult::Sent;
    }

    // Looks below the enemy's view and returns an empty reference when the enemy, its view or the
    // skill is not there, so it can be polled before the view is linked.
    template <typename T> static Ref<T> SkillOf(const Ref<IEnemy>& enemy)
    {
        const auto view = enemy ? enemy->GetTransform() : Ref<Engine::Node>();
        return view ? view->template GetComponentInChildren<T>() : Ref<T>();
    }
    /// The enemy's skill of kind `T`, once a frame or more has made it; false after a second without.
    template <typename T> Ref<T> AwaitSkillOf(const Ref<IEnemy>& enemy)
    {
        Ref<T> skill;
        for (int i = 0; i < 30 && !skill; ++i) {
            Play(1.0 / 30);
            skill = SkillOf<T>(enemy);
        }
        return skill;
    }

    // Reads the views afresh on each call, so a list taken before a transform or a despawn does
    // not follow the change and has to be fetched again.
    std::vector<Ref<HeroController>> Heroes() const
    {
        std::vector<Ref<HeroController>> all;
        for (const auto& [entity, view] : heroes->Views())
            all.push_back(Engine::RefCast<HeroController>(view));
        return all;
    }

    // A hero counts as alive while the manager has a view for its handle. A transformed hero gets
    // a new handle, so its old one reads as gone although a hero still stands there.
    bool Alive(Lockstep::EntityHandle hero) const { return static_cast<bool>(heroes->GetHeroController(hero)); }

    int Explosions() const
    {
        // Counts over everything recorded since SetUp, so a later check of the same total proves
        // that no further bomb went off.
        return static_cast<int>(std::count_if(effects->spawned.begin(), effects->spawned.end(),
            [](const auto& request) { return request.first == EEffectType::Effect_Enemy_Skill_Bomb; }));
    }

    /// Plays until the enemy's bomb is set on a hero; the fuse has then just begun.
    Ref<HeroBombEnemySkill> PlantedBomb(const Ref<IEnemy>& enemy)
    {
        // Looks after every sixtieth of a second, for one second at most, so that hardly any of
        // the fuse has burnt when the bomb is returned. The mark exists before it has a hero,
        // hence the checks in this order.
        for (int i = 0; i < 60; ++i) {
            Play(1.0 / 60);
            const auto bomb = SkillOf<HeroBombEnemySkill>(enemy);
            if (bomb && bomb->Mark() && bomb->Mark()->AttachedHero)
                return bomb;
        }
        return {};
    }

    Engine::Testing::TemporaryFolder folder;
    Ref<UserDataManager> userData;
    Ref<MapController> map;
    Ref<EnemyManager> enemies;
    Ref<HeroManager> heroes;
    Engine::Owned<EffectRequests> effects = Engine::New<EffectRequests>();
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
};

TEST_F(EnemySkillSceneTest, ABombCountsDownOnAHeroAndTakesItsNeighboursFromTheLastCellItStoodOn)
{
    OpenWindow();
    camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
    Start();
    // Four heroes give the blast something to hit beside the bombed one, whichever hero the skill
    // rolls.
    for (const int hero : { 20100, 20200, 20100, 20200 })
        Summon(hero);
    ASSERT_EQ(Heroes().size(), 4u);
    const auto enemy = EnemyWithSkill(110006);
    ASSERT_TRUE(enemy);
    const auto bomb = PlantedBomb(enemy);
    ASSERT_TRUE(bomb) << "the skill view attached, rolled a hero and the simulation took it";
    const Ref<HeroController> bombed = bomb->Mark()->AttachedHero;
    const Lockstep::EntityHandle bombedEntity = bombed->EntityRef();
    const Ref<MapCell> standing = bombed->CurrentCell();
    ASSERT_TRUE(standing);
    std::vector<Lockstep::EntityHandle> neighbours, farAway;
    for (const auto& hero : Heroes())
        if (hero != bombed) {
            // The larger of the two distances decides, so the blast covers the block of 3 by 3
            // cells around the hero: a cell at (1, 1) is a neighbour, one at (2, 0) is not.
            const glm::ivec2 apart = glm::abs(hero->CurrentCell()->GridPosition() - standing->GridPosition());
            (std::max(apart.x, apart.y) <= 1 ? neighbours : farAway).push_back(hero->EntityRef());
        }
    // Without a neighbour the loop over them further down would pass without checking a thing.
    ASSERT_FALSE(neighbours.empty()) << "the heroes stand side by side";
    const Ref<BombMarkView> mark = bomb->Mark()->View();
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->GetNode().IsChildOf(bombed->GetNode()));
    // The fuse runs for about 3 s and the mark rounds up: some 2.8 s are left here, shown as 3.
    // After the further 2.5 s about 0.3 s are left, shown as 1.
    Play(0.2);
    EXPECT_EQ(mark->ShownSeconds(), 3);
    Picture("hero-bomb-mark");

    // Just before zero the hero sets off for a far cell: the bomb goes off where it last stood still.
    Play(2.5);
    EXPECT_EQ(mark->ShownSeconds(), 1);
    // Takes the last free cell off the bench that lies at least three columns away. That is
    // outside the blast's block and too far to reach in the 0.3 s left, so the hero is still
    // walking at zero.
    Ref<MapCell> far;
    for (const auto& cell : map->GetCellsForArea(0))
        if (cell && !cell->IsBench() && !cell->Occupant()
            && glm::abs(cell->GridPosition() - standing->GridPosition()).x >= 3)
            far = cell;
    ASSERT_TRUE(far);
    HeroMoveCommand move;
    move.HeroEntity = bombedEntity;
    // This command names the player as 0, while the transform and despawn commands of the next
    // test carry 1.
    move.PlayerIndex = 0;
    move.NewPosition = DeterministicFP::FromVector2(far->WorldPosition().x, far->WorldPosition().y);
    ASSERT_EQ(runner->Send(0, move), Lockstep::SendResult::Sent);
    bool sawMoving = false;
    // Goes frame by frame and stops at the first explosion, because the hero's view, and with it
    // the sign that it was moving, disappears soon after.
    for (int i = 0; i < 90 && Explosions() == 0; ++i) {
        Play(1.0 / 60);
        if (const auto view = heroes->GetHeroController(bombedEntity))
            sawMoving = sawMoving || view->IsMoving();
    }
    ASSERT_EQ(Explosions(), 1);
    EXPECT_TRUE(sawMoving);
    // The blast is at the cell the hero left, not at the spot it had reached on its way or at the
    // target of its move.
    EXPECT_LT(glm::distance(effects->spawned.back().second, standing->ViewPosition()), 0.01f);
    EXPECT_FALSE(mark->GetNode().IsActiveInHierarchy()) << "the mark is put away at zero";
    // The explosion effect comes first; the removed heroes need a little longer to pass through
    // the simulation and take their views with them.
    Play(0.3);
    EXPECT_FALSE(Alive(bombedEntity));
    for (const auto neighbour : neighbours)
        EXPECT_FALSE(Alive(neighbour));
    for (const auto other : farAway)
        EXPECT_TRUE(Alive(other));
    EXPECT_EQ(Heroes().size(), farAway.size());

    // One bomb an enemy: the simulation takes no second target.
    Play(3);
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(EnemySkillSceneTest, ATransformedHeroKeepsTheBombAndADespawnedOneMakesItFizzle)
{
    Start();
    Summon(20100);
    const auto enemy = EnemyWithSkill(110006);
    const auto bomb = PlantedBomb(enemy);
    ASSERT_TRUE(bomb);
    const Ref<HeroController> first = bomb->Mark()->AttachedHero;
    HeroTransformCommand transform;
    transform.OldHeroEntity = first->EntityRef();
    transform.NewHeroIndex = 20200;
    transform.PlayerIndex = 1;
    transform.DefaultSkillIndex = 100024;
    transform.Cooldown = DeterministicFP::FromFloat(1.0f);
    transform.AttackRange = DeterministicFP::FromFloat(3.0f);
    ASSERT_EQ(runner->Send(0, transform), Lockstep::SendResult::Sent);
    Play(0.3);
    ASSERT_EQ(Heroes().size(), 1u);
    const Ref<HeroController> second = Heroes().front();
    EXPECT_EQ(second->GetHeroData().HeroIdx, 20200);
    // Two things have to follow the new hero: the tracker, which holds the entity, and the mark,
    // which hangs on the view. The bomb was set on the old one, whose handle is no longer valid.
    EXPECT_EQ(bomb->Tracker()->Entity, second->EntityRef());
    EXPECT_EQ(bomb->Mark()->AttachedHero, second) << "the mark moved to the new hero";
    EXPECT_TRUE(bomb->Mark()->View()->GetNode().IsChildOf(second->GetNode()));

    HeroDespawnCommand despawn;
    despawn.HeroEntity = second->EntityRef();
    despawn.PlayerIndex = 1;
    ASSERT_EQ(runner->Send(0, despawn), Lockstep::SendResult::Sent);
    // Longer than the fuse of about 3 s, so a bomb that was still running would have gone off by
    // now.
    Play(3.5);
    EXPECT_FALSE(bomb->Tracker()->IsTracking());
    EXPECT_FALSE(bomb->Mark()->AttachedHero);
    EXPECT_FALSE(bomb->Mark()->View()->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(Explosions(), 0) << "the bomb left with its hero";
}

TEST_F(EnemySkillSceneTest, TheMarkShowsWholeSecondsRoundedUpAndChangesOnlyWithThem)
{
    // The mark is built alone, with no parent and no match, and is driven only through
    // SetRemainSeconds.
    const auto mark = Engine::TemplateRef<BombMarkView>("battle/enemyskills/BombMark").Instantiate(nullptr);
    ASSERT_TRUE(mark);
    const auto text = mark->GetNode().GetComponentInChildren<Engine::UI::Label>();
    ASSERT_TRUE(text);
    for (const auto& [remain, shown] :
        std::vector<std::pair<float, std::string>> { { 2.01f, "3" }, { 3.0f, "3" }, { 0.2f, "1" }, { 0.0f, "0" } }) {
        mark->SetRemainSeconds(remain);
        EXPECT_EQ(text->Text(), shown) << remain;
    }
    // Both 1.5 and 1.1 round up to 2. The text is overwritten in between, so a needless second
    // write would replace the x.
    mark->SetRemainSeconds(1.5f);
    text->SetText("x");
    mark->SetRemainSeconds(1.1f);
    EXPECT_EQ(text->Text(), "x") << "the same whole second leaves the text alone";
}

TEST_F(EnemySkillSceneTest, SpellMutateMarksTheOnlySpellKindHeldAndReplacesItWithoutPayment)
{
    OpenWindow();
    // The spell board as the battle's HUD holds it, to see the marks.
    Engine::TemplateLibrary::Add("SpellBoardStage", "SpellBoardStage.xml", R"(
        <Canvas sortOrder="10">
          <RectTransform id="spellBoard" with="UI_SpellBoardView UI_SpellBoardController" view="#spellBoard" anchorMin="0, 1" anchorMax="0, 1" pivot="0, 1" anchoredPosition="40, -281" sizeDelta="1020, 402">
            <SpellBoardLine id="fireLine" icon="icons/elements/fire" anchorMin="0, 1" anchorMax="0, 1" pivot="0, 1" anchoredPosition="0, 0"/>
            <SpellBoardLine id="waterLine" icon="icons/elements/water" anchorMin="0, 1" anchorMax="0, 1" pivot="0, 1" anchoredPosition="0, -138"/>
            <SpellBoardLine id="lightningLine" icon="icons/elements/lightning" anchorMin="0, 1" anchorMax="0, 1" pivot="0, 1" anchoredPosition="0, -276"/>
          </RectTransform>
        </Canvas>)");
    // The board is in place before the match starts and before the marks are sent, so that it
    // hears them and the pictures show them.
    Engine::TemplateLibrary::Instantiate(
        "SpellBoardStage", Engine::SceneManager::ActiveScene().CreateRoot("hud").Get());
    Start();
    const Ref<UserInGameModel> model = userData->UserInGameModel();
    const int spell = specs->GetSpecData<SpecData_Spell>()->datas[0].SpellIndex;
    // The same spell is added twice and kept as one entry with two copies, which makes one kind
    // held against the two the skill asks for.
    model->AddSpell(spell, true);
    model->AddSpell(spell, true);
    ASSERT_EQ(model->GetAllSpells().size(), 1u);
    Engine::Owned<SpellMarks> heard = Engine::New<SpellMarks>();
    const auto channel = hub->GetEvent<PlayerEventChannel>();
    channel->OnSpellMutateMarked.Subscribe(heard.Get(), &SpellMarks::Marked);
    channel->OnSpellMutateReplaced.Subscribe(heard.Get(), &SpellMarks::Replaced);

    const Ref<SpellMutateEnemySkill> mutate = AwaitSkillOf<SpellMutateEnemySkill>(EnemyWithSkill(110004));
    ASSERT_TRUE(mutate);
    ASSERT_EQ(mutate->GetSkillValue(0), 2.0f) << "the row asks for two spells";
    Picture("spell-mutate-before");
    // Started by hand, so the test does not depend on when the skill would begin by itself.
    mutate->StartMutation();
    EXPECT_EQ(mutate->MarkedSpells(), std::vector<int> { spell }) << "one kind held: one mark";
    ASSERT_EQ(heard->marks.size(), 1u);
    EXPECT_EQ(heard->marks.front(), std::make_pair(spell, true));
    Play(0.3);
    Picture("spell-mutate-marks");

    // The skill's second value is how long the marks stay before the replacement; half a second
    // more lets the result arrive.
    Play(mutate->GetSkillValue(1) + 0.5);
    EXPECT_TRUE(mutate->MarkedSpells().empty());
    // The first entry set the mark and the second took it back. The replacement is reported once
    // for the kind, not once for each copy.
    ASSERT_EQ(heard->marks.size(), 2u);
    EXPECT_EQ(heard->marks.back(), std::make_pair(spell, false));
    EXPECT_EQ(heard->replaced, std::vector<int32_t> { spell });
    EXPECT_FALSE(model->GetSpellByIndex(spell)) << "both copies went";
}

TEST_F(EnemySkillSceneTest, AnEnemyLeavingTakesBackItsSpellMarks)
{
    Start();
    const Ref<UserInGameModel> model = userData->UserInGameModel();
    const auto& spells = specs->GetSpecData<SpecData_Spell>()->datas;
    // Three kinds are held and the skill marks two, so the choice has to fall on two different
    // spells and leave one alone.
    model->AddSpell(spells[0].SpellIndex, true);
    model->AddSpell(spells[1].SpellIndex, true);
    model->AddSpell(spells[2].SpellIndex, true);
    Engine::Owned<SpellMarks> heard = Engine::New<SpellMarks>();
    hub->GetEvent<PlayerEventChannel>()->OnSpellMutateMarked.Subscribe(heard.Get(), &SpellMarks::Marked);
    const Ref<SpellMutateEnemySkill> mutate = AwaitSkillOf<SpellMutateEnemySkill>(EnemyWithSkill(110004));
    ASSERT_TRUE(mutate);
    mutate->StartMutation();
    ASSERT_EQ(mutate->MarkedSpells().size(), 2u);
    const std::vector<int> marked = mutate->MarkedSpells();
    EXPECT_NE(marked[0], marked[1]);
    // Ends the skill while the marks are still up, as when its enemy leaves.
    mutate->Deactivate();
    // Two entries from setting the marks and two from taking them back; the loop looks at the
    // later pair.
    ASSERT_EQ(heard->marks.size(), 4u);
    for (size_t i = 2; i < 4; ++i)
        EXPECT_FALSE(heard->marks[i].second);
    EXPECT_EQ(model->GetAllSpells().size(), 3u) << "nothing was replaced";
}

/// Counts the camera shakes asked for.
struct Shakes final : Engine::Object {
    std::vector<float> strengths;
    void Heard(const float& strength) { strengths.push_back(strength); }
};

int CountOf(const std::vector<std::pair<EEffectType, glm::vec3>>& spawned, EEffectType type)
{
    return static_cast<int>(
        std::count_if(spawned.begin(), spawned.end(), [type](const auto& request) { return request.first == type; }));
}

TEST_F(EnemySkillSceneTest, AnEraseTakesTheHeroOffEachForewarnedCellAndLeavesTheOthers)
{
    const auto summoned = StartWithTwoHeroes();
    ASSERT_EQ(summoned.size(), 2u);
    const Ref<HeroController> erased = summoned[0], spared = summoned[1];
    // The handle and the position are copied now, because the hero's view is gone by the time they
    // are compared.
    const Lockstep::EntityHandle erasedEntity = erased->EntityRef();
    const glm::vec3 standing = erased->GetNode().Position();
    const auto enemy = EnemyWithSkill(110002);
    ASSERT_TRUE(enemy);
    // The skill has to be attached before its target cell arrives, so the injected skill gets a
    // moment to show up under the enemy's view.
    Play(0.2);
    ASSERT_TRUE(SkillOf<HeroEraseEnemySkill>(enemy));
    // The test names the cell itself in place of a roll, so it is known in advance which hero goes
    // and which stays.
    ASSERT_TRUE(ForewarnCell(enemy, erased->CurrentCell()->GridPosition()));
    Play(1);
    EXPECT_TRUE(Alive(erasedEntity)) << "the forewarning runs first";
    // Omens are pooled under a prefix followed by their template's path, so the number of active
    // ones under that key is the number of cells being forewarned.
    EXPECT_EQ(
        pool->GetActiveCount(std::string(EnemySkillOmenPool::OmenPoolKeyPrefix) + "battle/enemyskills/EnemySkillOmen"),
        1)
        << "one omen on the cell";
    Play(6); // the row's forewarning lasts 6 s
    EXPECT_FALSE(Alive(erasedEntity));
    EXPECT_TRUE(Alive(spared->EntityRef()));
    ASSERT_EQ(CountOf(effects->spawned, EEffectType::Effect_Enemy_Skill_Destroy), 1);
    for (const auto& [type, position] : effects->spawned)
        if (type == EEffectType::Effect_Enemy_Skill_Destroy)
            EXPECT_LT(glm::distance(position, standing), 0.01f) << "where the hero stood";
}

TEST_F(EnemySkillSceneTest, AMutationTurnsTheHeroOnEachForewarnedCellIntoAnotherBaseHeroOnTheSameCell)
{
    const auto summoned = StartWithTwoHeroes();
    ASSERT_EQ(summoned.size(), 2u);
    const Ref<HeroController> mutated = summoned[0], spared = summoned[1];
    const Lockstep::EntityHandle mutatedEntity = mutated->EntityRef();
    // Index and cell are kept as values, since the old hero's view does not outlive the mutation.
    const int before = mutated->GetHeroData().HeroIdx;
    const auto cell = mutated->CurrentCell()->GridPosition();
    const auto enemy = EnemyWithSkill(110003);
    ASSERT_TRUE(enemy);
    Play(0.2);
    ASSERT_TRUE(SkillOf<HeroMutateEnemySkill>(enemy));
    ASSERT_TRUE(ForewarnCell(enemy, cell));
    Play(1);
    EXPECT_TRUE(Alive(mutatedEntity)) << "the forewarning runs first";
    Play(6); // the row's forewarning lasts 6 s
    EXPECT_FALSE(Alive(mutatedEntity)) << "the old hero's view is gone";
    EXPECT_TRUE(Alive(spared->EntityRef()));
    const auto all = Heroes();
    ASSERT_EQ(all.size(), 2u);
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto heroDefs = specs->Manager()->GetSpecData<SpecData_HeroDef>();
    int changed = 0;
    // The new hero has a handle the test cannot know, so it is found as the one that is not the
    // spared hero.
    for (const auto& hero : all) {
        if (hero->EntityRef() == spared->EntityRef())
            continue;
        ++changed;
        const int now = hero->GetHeroData().HeroIdx;
        // Base indices are compared, so another variant of the same base hero would not pass.
        EXPECT_NE(heroDefs->GetBaseHeroIdx(now), heroDefs->GetBaseHeroIdx(before)) << "another base hero";
        EXPECT_EQ(heroDefs->GetHeroData(now)->ParentIdx, 0);
        ASSERT_TRUE(hero->CurrentCell());
        EXPECT_EQ(hero->CurrentCell()->GridPosition(), cell) << "on the cell the old one stood on";
    }
    // Makes sure the checks in the loop ran, and for one hero only.
    EXPECT_EQ(changed, 1);
}

TEST_F(EnemySkillSceneTest, ABlinkJumpsTheEnemyNearTheGoalWithAFlashWhereItLeftAndWhereItLands)
{
    OpenWindow();
    camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
    Start();
    const auto enemy = EnemyWithSkill(110005);
    ASSERT_TRUE(enemy);
    glm::vec3 departed(0);
    // Waits up to 12 s for a blink due after 8 s. The position is noted before each frame, so
    // departed ends as the place the enemy held one frame before the flash, and the 0.3 tolerance
    // covers that last step.
    for (int i = 0; i < 60 * 12 && CountOf(effects->spawned, EEffectType::Effect_Enemy_Skill_Blink) == 0; ++i) {
        departed = enemy->GetTransform()->Position();
        Play(1.0 / 60);
    }
    ASSERT_EQ(CountOf(effects->spawned, EEffectType::Effect_Enemy_Skill_Blink), 1) << "after the row's 8 s";
    EXPECT_LT(glm::distance(effects->spawned.back().second, departed), 0.3f) << "the flash where it stood";
    // The landing flash follows within 0.3 s of the first, and the picture is taken halfway
    // between them.
    Play(0.15);
    Picture("enemy-blink");
    Play(0.15);
    ASSERT_EQ(CountOf(effects->spawned, EEffectType::Effect_Enemy_Skill_Blink), 2);
    const glm::vec3 landed = effects->spawned.back().second;
    EXPECT_GT(glm::distance(landed, departed), 2.0f) << "a jump, not a step";
    EXPECT_LT(glm::distance(enemy->GetTransform()->Position(), landed), 0.5f) << "the view stands where it landed";
    // The last but one point of the path opens its final stretch, and the landing has to lie
    // within one unit of it.
    const auto& path = map->CurrentPathData()->GetPath(0);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(glm::vec2(landed), glm::vec2(path[path.size() - 2]->Position())), 1.0f)
        << "on the road's last stretch before the goal";
}

TEST_F(EnemySkillSceneTest, AFinalAttackHoldsBeforeTheGoalSwingsShakesTheCameraAndTakesALife)
{
    OpenWindow();
    camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
    Start();
    const auto shakes = Engine::New<Shakes>();
    hub->GetEvent<VibeEventChannel>()->OnImpactShakeScaled.Subscribe(shakes.Get(), &Shakes::Heard);
    const auto enemy = EnemyWithSkill(110001);
    ASSERT_TRUE(enemy);
    // Read before the enemy reaches the goal, so that the loss can be measured against it.
    const int32_t lives = Globals(*QuantumViewFrame::Verified()).CurrentLife;
    const auto animator = enemy->GetTransform()->GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator);
    bool swung = false;
    // Allows 90 s for the walk to the goal and stops at the first shake, so only one blow is
    // counted below.
    for (int i = 0; i < 60 * 90 && shakes->strengths.empty(); ++i) {
        Play(1.0 / 60);
        // The picture is taken once, when the attack animation is past 30 percent and the swing
        // can be seen.
        if (!swung && animator->CurrentState().name == "Attack" && animator->CurrentState().normalizedTime > 0.3f) {
            swung = true;
            Picture("enemy-final-attack");
        }
    }
    EXPECT_TRUE(swung) << "the boss's body plays its attack";
    ASSERT_EQ(shakes->strengths, std::vector<float> { 1.0f }) << "the blow lands with a shake";
    // The shake comes from the view, so the lost life gets a moment to appear in the verified
    // frame.
    Play(0.2);
    EXPECT_EQ(Globals(*QuantumViewFrame::Verified()).CurrentLife, lives - 1) << "the row's one life";
    EXPECT_TRUE(enemy->GetTransform()->IsActiveInHierarchy()) << "it holds and strikes again";
}

} // namespace
} // namespace Morvane::Template
