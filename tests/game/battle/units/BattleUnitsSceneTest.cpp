/*
 * Plays real matches on the co-op map and checks that the scene's captains, spells, markers and
 * tutorial guide keep step with the simulation. The fixture builds the stage once per test, and
 * the helpers then turn map cells into simulation positions, screen points or commands. Input goes
 * in as injected pointer events or as commands sent through the runner. Nothing moves until Play,
 * Tick or Frame advances time, so each check follows a stretch of played time. The slot resolver,
 * bot session and match-end state are reached through static calls, so the tests that use them put
 * them back at their end.
 */
#include "engine/device/FileText.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/CellDragHandler.h"
#include "game/battle/rules/map/CellTargetIndicator.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/units/captain/CaptainMover.h"
#include "game/battle/units/captain/CaptainQuantumCallbacks.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/battle/units/captain/CaptainSpellInitializer.h"
#include "game/battle/units/common/AttackRangeIndicator.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/EnemyQuantumCallbacks.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tutorial/TutorialCaptainMoveGuide.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"
#include "simulation/commands/CaptainMoveCommand.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

/// A template read on a worker thread, as the catalogue reads its text assets: it arrives a frame after it is asked.
Engine::Task<std::shared_ptr<const Engine::Template>> LoadTemplateOnAWorker(Engine::AssetLocation location)
{
    // The path is copied into a local and captured by value, so the worker reads its own copy and
    // never touches the coroutine's parameter.
    const std::filesystem::path file = location.file;
    const std::string text
        = co_await Engine::RunOnWorker([file] { return Engine::ReadFileText(file).value_or(std::string()); });
    Engine::TemplateError error;
    auto parsed = Engine::TemplateLibrary::Add(location.key, file.string(), text, &error);
    // A template that does not parse leaves the coroutine as an exception with the parser's text,
    // so a null template is never handed on as a loaded one.
    if (!parsed)
        throw std::runtime_error(error.Text());
    co_return parsed;
}

/// The co-op map with its enemies and captains, driven by a real match of its first waves.
class BattleUnitsSceneTest : public UnitSceneFixture {
protected:
    // The order matters: the stage is instantiated before its components are looked up, the map
    // and enemies start before the captains, and the captain manager is initialized last. The
    // match itself is not started here, because each test chooses its own config first.
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        OpenWindow(); // before the map, so that its art finds the atlas
        camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
        // The battle's unit services as the battle scene wires them.
        Engine::TemplateLibrary::Add("BattleUnitsStage", "BattleUnitsStage.xml", R"(
            <Node>
              <MapController id="map"/>
              <Node id="enemies" with="EnemyManager EnemyQuantumCallbacks"/>
              <CaptainManager id="captainManager"/>
              <CaptainQuantumCallbacks captainManager="#captainManager"/>
              <SpellQuantumCallbacks/>
            </Node>)");
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto stage = scene.CreateRoot("stage");
        const Ref<Engine::Node> battle = Engine::TemplateLibrary::Instantiate("BattleUnitsStage", stage.Get()).root;
        // Fills the map and enemies members, which MapConfig and the cell lookups of the tests
        // dereference without a check.
        StartMapAndEnemies(battle, map, enemies);
        captains = battle->GetComponentInChildren<CaptainManager>();
        // Registered under the interface, so code that asks the locator for ICaptainService gets
        // the very manager the tests inspect.
        SceneServiceLocator::Instance()->Register<ICaptainService>(static_cast<ICaptainService*>(captains.Get()));
        Finish(captains->Initialize(std::make_shared<CaptainFactory>(Prefabs(), Pool())));
    }

    // Needs the map to be loaded, because the spawn positions are read from its cells.
    RuntimeConfig MapConfig(int waves) const
    {
        RuntimeConfig config = MapMatchConfig(*map, waves);
        config.CaptainCommanderIdx = 10000;
        // The simulation knows positions and not cells, so the world x and y of a spawn cell are
        // converted to its fixed-point vector and z is dropped. Taking them from the map itself is
        // what lets a test expect the captain's cell to be that same spawn cell.
        const auto cellAt = [&](int32_t area) {
            const glm::vec3 p = map->GetCaptainSpawnCell(area)->WorldPosition();
            return DeterministicFP::FromVector2(p.x, p.y);
        };
        config.CaptainSpawnPlayer0 = cellAt(0);
        config.CaptainSpawnPlayer1 = cellAt(1);
        return config;
    }

    // Slot 0 is taken directly and not through the resolver, so this also works in tests that
    // never resolve a local slot. The result is null while the manager holds no captain for the
    // slot, as after Clear.
    Ref<CaptainController> LocalCaptain() const { return captains->GetCaptainController(0); }

    /// Starts a match with this device's slot resolved from it, as the battle scene does, and plays its first second.
    void StartWithLocalSlot(RuntimeConfig config)
    {
        // The resolver is initialized before the match starts and resolved only once the runner
        // has a game to read. It is shared through static calls, so a test that starts this way
        // calls Shutdown when it is done.
        LocalPlayerSlotResolver::Initialize();
        StartMatch(std::move(config));
        LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
        Play(1);
    }

    /// Where `cell` shows on the screen, for touches on it.
    glm::vec2 ScreenOf(const Ref<MapCell>& cell) const
    {
        // Touches aim at the view position, where the cell is drawn, while commands to the
        // simulation use WorldPosition.
        const glm::vec3 p = cell->ViewPosition();
        return camera->WorldToScreen({ p.x, p.y });
    }

    /// The board's touch handler with its cell markers, as the battle scene holds them.
    Ref<CellTargetIndicatorManager> AddDragHandlerWithMarkers()
    {
        // Both components sit on one node, so the handler's indicatorManager reference "#drag"
        // points back at its own node. The start and target markers share one prefab.
        Engine::TemplateLibrary::Add("test/Drag", "test/Drag.xml",
            R"(<Node id="drag" with="CellDragHandler CellTargetIndicatorManager" indicatorManager="#drag"
                 unlockController="" startIndicatorPrefab="battle/CellTargetIndicator"
                 targetIndicatorPrefab="battle/CellTargetIndicator"/>)");
        auto built = Engine::TemplateLibrary::Instantiate("test/Drag", nullptr);
        const Ref<CellTargetIndicatorManager> markers = built.root->GetComponent<CellTargetIndicatorManager>();
        // Instantiating without a parent leaves the tree outside the scene, so it has to be added
        // as a root before it takes part in frames.
        Engine::SceneManager::ActiveScene().AddRoot(*built.detached);
        return markers;
    }

    /// Sends the simulation the move of a slot's captain onto `cell`, as a drag does.
    void MoveCaptain(int32_t slot, const Ref<MapCell>& cell)
    {
        CaptainMoveCommand move;
        move.PlayerIndex = slot;
        move.NewPosition = DeterministicFP::FromVector2(cell->WorldPosition().x, cell->WorldPosition().y);
        // A fatal assertion in a helper returns from the helper only. The calling test goes on,
        // and its later checks on the captain's cell fail as well.
        ASSERT_EQ(runner->Send(slot, move), Lockstep::SendResult::Sent);
    }

    /// The skill rows of `skills` name copies of their templates in `folder`, served by the real asset catalogue
    /// through a loader that reads them on a worker thread: a skill made from one is still pending a frame later.
    void LoadSkillTemplatesLater(const std::filesystem::path& folder, const std::vector<int>& skills)
    {
        // The rows are copied, changed and then put back as a whole, so the table is not altered
        // while it is being read.
        const auto table = specs->Manager()->GetSpecData<SpecData_Skill>();
        auto rows = std::make_shared<std::vector<SkillData>>(table->datas.begin(), table->datas.end());
        std::filesystem::create_directories(folder / "later");
        for (SkillData& row : *rows) {
            // Rows that are not listed stay in the new set with their own key, so other skills
            // load as before.
            if (std::find(skills.begin(), skills.end(), row.SkillIndex) == skills.end())
                continue;
            // Only the last part of the key is kept: a key "a/b/Bomb" is copied to
            // "later/Bomb.xml" in the folder, and its row then names "later/Bomb". The listed
            // skills need templates with different file names, since copy_file fails when the
            // target exists.
            const std::string name = std::filesystem::path(row.PrefabKey).filename().string();
            std::filesystem::copy_file(
                content / "templates" / (row.PrefabKey + ".xml"), folder / "later" / (name + ".xml"));
            row.PrefabKey = "later/" + name;
        }
        table->ReplaceRows(rows);
        // The kind is rooted at the folder itself and not at its "later" subfolder, so that the
        // "later/" prefix of the new keys matches the path of the copies. The folder must stay on
        // disk for as long as a skill may still be loaded from it.
        assets->Catalogue().AddKind<Engine::Template>(
            "LaterTemplates", folder.string(), { ".xml" }, &LoadTemplateOnAWorker);
    }

    // Set in SetUp and empty before it.
    Ref<MapController> map;
    Ref<EnemyManager> enemies;
    Ref<CaptainManager> captains;
};

TEST_F(BattleUnitsSceneTest, CaptainsStandOnTheirSpawnCellsAndWalkToTheCellTheSimulationMovesThemTo)
{
    StartMatch(MapConfig(2));
    // One second carries the match past the summon delay, after which the captains are visible.
    Play(1);
    const Ref<CaptainController> captain = LocalCaptain();
    ASSERT_TRUE(captain);
    ASSERT_TRUE(captains->GetCaptainController(1));
    EXPECT_EQ(captain->GetKey(), "Captain - 10000");
    EXPECT_EQ(captain->OwnerPlayerIndex(), 0);
    EXPECT_EQ(captain->CurrentCell(), map->GetCaptainSpawnCell(0));
    EXPECT_TRUE(captain->GetNode().IsActiveInHierarchy()) << "visible once the summon delay is over";
    EXPECT_TRUE(captain->Mover()->IsPaused()) << "it stays on its cell instead of following the simulation";
    EXPECT_FLOAT_EQ(captain->GetUnitInfo()->BaseStat().AttackRange, 4.5f);
    // Finish waits for each skin, so the pace measured below is not mixed with loading.
    for (int slot = 0; slot < 2; ++slot)
        Finish(captains->GetCaptainController(slot)->AnimationController()->SetupSkinAsync("Captain - 10000 - azure"));
    ASSERT_TRUE(captain->AnimationController()->IsSkinReady());

    const Ref<MapCell> target = map->GetCellInArea(0, glm::ivec2(5, 0));
    const glm::vec3 goal = target->WorldPosition();
    MoveCaptain(0, target);
    // A short stretch: long enough for the command to reach the view, too short for the walk to
    // end, so both the taken cell and the motion can be seen.
    Play(0.1);
    EXPECT_TRUE(captain->IsMoving());
    EXPECT_EQ(captain->CurrentCell(), target) << "the cell is taken at once";

    // 3.5 units at 8 units a second: under half a second, at the captain's pace and not in one jump.
    const float before = glm::distance(captain->GetNode().Position(), goal);
    Play(0.15);
    const float after = glm::distance(captain->GetNode().Position(), goal);
    // The expected step is 8 * 0.15 = 1.2 units, so between 1.0 and 1.4 passes. At that pace at
    // most 0.8 of the 3.5 units are walked before the measurement, which leaves at least 2.7, so a
    // jump to the goal would fall well outside the range.
    EXPECT_NEAR(before - after, 8 * 0.15f, 0.2f);
    Play(1);
    EXPECT_FALSE(captain->IsMoving());
    EXPECT_LT(glm::distance(captain->GetNode().Position(), goal), 0.01f);

    Play(5);
    Picture("battle-units");
}

TEST_F(BattleUnitsSceneTest, TheGrassBesideTheMapArtMeetsItsEdgesFromItsTopToTheScreensBottom)
{
    // A window wider than 9:16 shows up to 1.8 units beside the art, which the two side strips must cover.
    const auto boundsOf = [&](const std::string& sprite) {
        // Passing true includes inactive renderers, and the first one with the key wins.
        for (const auto& renderer : map->CurrentMapInstance()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (renderer->SpriteKey() == sprite)
                return renderer->Bounds();
        // ASSERT_TRUE cannot be used in a lambda that returns a value, so a missing sprite is
        // recorded as a failure and an empty rectangle is returned to let the test run on.
        ADD_FAILURE() << "no " << sprite;
        return Engine::Rect {};
    };
    const Engine::Rect art = boundsOf("places/coop_map");
    const Engine::Rect left = boundsOf("places/coop_side_left"), right = boundsOf("places/coop_side_right");
    EXPECT_NEAR(left.Right(), art.Left(), 0.01f);
    EXPECT_NEAR(right.Left(), art.Right(), 0.01f);
    for (const Engine::Rect& side : { left, right }) {
        // The 1.8 units follow from the screen's shape: at a height of 19.2 a 9:16 screen is 10.8
        // wide and a 3:4 one is 14.4, and half of the difference of 3.6 falls on each side.
        EXPECT_GE(side.width, 1.8f);
        EXPECT_NEAR(side.Top(), art.Top(), 0.01f);
        EXPECT_LE(side.Bottom(), art.Top() - 19.2f + 0.01f); // the reference screen's height below the art's top
    }
}

TEST_F(BattleUnitsSceneTest, TheIdleTowersGroundOfEachElementReachesPastItsSceneryOnAWiderWindow)
{
    // The idle map's scenery is as wide as the reference screen; beside it a 3:4 window showed the green of the ground
    // under the map. Each element's wider ground must cover the 1.8 units on each side, from the scenery's top down.
    Finish(map->LoadMapByKey("battle/maps/Map_Idle"));
    // Fetched after the load, because the instance that was current before belongs to the previous
    // map.
    const auto idle = map->CurrentMapInstance();
    ASSERT_TRUE(idle);
    for (const char* name : { "fire", "water", "lightning" }) {
        const auto scenery = idle->FindInChildren([&](const Engine::Node& node) { return node.Name() == name; });
        ASSERT_TRUE(scenery) << name;
        // Switched on first, since the renderer search below passes false and so leaves out
        // inactive nodes.
        scenery->SetActive(true);
        Engine::Rect art {}, wide {};
        for (const auto& renderer : scenery->GetComponentsInChildren<Engine::SpriteRenderer>(false)) {
            // The keys are compared whole, because "ground_fire" is also the beginning of
            // "ground_fire_wide" and a prefix match would mix up the two rectangles.
            if (renderer->SpriteKey() == std::string("places/idle/ground_") + name)
                art = renderer->Bounds();
            else if (renderer->SpriteKey() == std::string("places/idle/ground_") + name + "_wide")
                wide = renderer->Bounds();
        }
        // Checked before the comparisons, because they mean nothing unless the scenery's own
        // ground was found at about its full width of 10.8 units.
        ASSERT_GT(art.width, 10.7f) << name;
        // For a ground from -5.4 to 5.4 the wide one must begin at -7.19 or further left and end
        // at 7.19 or further right, which is 1.8 units more on each side less the 0.01 tolerance.
        EXPECT_LE(wide.Left(), art.Left() - 1.8f + 0.01f) << name;
        EXPECT_GE(wide.Right(), art.Right() + 1.8f - 0.01f) << name;
        EXPECT_NEAR(wide.Top(), art.Top(), 0.01f) << name;
        EXPECT_LE(wide.Bottom(), art.Top() - 19.2f + 0.01f) << name;
    }
}

TEST_F(BattleUnitsSceneTest, ASummonedSpellFiresFromItsCaptainAtAnEnemyInRangeAndTheEnemyLosesHp)
{
    // Set before the match starts, so that this client already counts as the driver of the bot's
    // slot when the captains are made.
    BotMatchSession::SetActive({}, false);
    RuntimeConfig config = MapConfig(2);
    config.CaptainAttackRange = DeterministicFP::FromFloat(4.5f); // as the commander row gives it
    StartWithLocalSlot(config);
    // The bot's captain fires on this client: it drives the bot's slot.
    const Ref<CaptainController> bot = captains->GetCaptainController(1);
    ASSERT_TRUE(bot);
    // Sent for slot 1, so the spell goes to the bot's captain and not to the local one.
    ASSERT_EQ(runner->Send(1, FireSpellSummon(100001, 2)), Lockstep::SendResult::Sent);
    Play(0.5);
    const auto handler = bot->GetComponent<CaptainSpellHandler>();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(handler->GetSkill(100001)) << "the captain holds the spell's skill";
    EXPECT_TRUE(handler->IsLocalOwner());

    // Adds up the hp missing from the listed enemies: one at 70 of 100 and one at full hp give 30.
    // An enemy that is no longer listed adds nothing, so the sum can fall again, and the loop
    // below therefore stops as soon as it is not zero.
    const auto damageTaken = [&] {
        int64_t total = 0;
        std::vector<Ref<IEnemy>> alive;
        enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        for (const auto& enemy : alive)
            total += enemy->StatHandler()->MaxHp() - enemy->StatHandler()->CurrentHp();
        return total;
    };
    bool sawShot = false;
    // Plays up to 40 seconds in steps of 0.1 and ends early on the first damage. The pool is
    // looked at after each step, and the picture is taken only the first time a projectile is
    // active.
    for (double t = 0; t < 40 && damageTaken() == 0; t += 0.1) {
        Play(0.1);
        if (!sawShot && pool->GetActiveCount("battle/projectiles/FireBomb") > 0) {
            sawShot = true;
            Picture("captain-spell-fire-bomb");
        }
    }
    EXPECT_TRUE(sawShot);
    EXPECT_GT(damageTaken(), 0);
    LocalPlayerSlotResolver::Shutdown();
    BotMatchSession::Clear();
}

TEST_F(BattleUnitsSceneTest, ASpellSummonedAsItsCaptainChangesHandsFiresForTheNewHands)
{
    BotMatchSession::SetActive({}, false);
    StartWithLocalSlot(MapConfig(1));
    const Ref<CaptainController> bot = captains->GetCaptainController(1);
    ASSERT_TRUE(bot);
    const auto handler = bot->SpellHandler();
    ASSERT_TRUE(handler);
    bool summoned = false;
    // The subscription is kept in a local for the whole test. The handler captures the flag by
    // reference, and the flag is declared first, so it outlives the subscription.
    const Lockstep::Subscription heard = QuantumViewFrame::Events().Subscribe<EventSpellSummonedEvent>(
        [&summoned](const EventSpellSummonedEvent&) { summoned = true; });
    Engine::Testing::TemporaryFolder later;
    // Without the slower loader the skill could be ready in the frame of its summon, and there
    // would be no gap in which to change hands.
    LoadSkillTemplatesLater(later.Path(), { 100001, 100014 });
    CaptainSpellInitializer hands(specs->Manager(), {});
    // Each case has its own spell, because the captain keeps the skill of the first case and the
    // check that the skill is still being made would fail for a spell it already holds.
    struct Case {
        int32_t spell;
        bool firstFiresHere;
    };
    // The captain changes hands in the frame the summon arrives, while its skill is being made.
    for (const Case c : { Case { 100001, true }, Case { 100014, false } }) {
        // The cases cover both directions: the first goes from bot to remote hands, the second
        // from remote to bot hands.
        if (c.firstFiresHere)
            hands.InitializeForBot(bot, 2);
        else
            hands.InitializeForRemote(bot, 2);
        summoned = false;
        ASSERT_EQ(runner->Send(1, FireSpellSummon(c.spell, 2)), Lockstep::SendResult::Sent);
        // Waits at most 120 steps, two seconds, for the summon. When the event is heard during
        // Service, the scene frame of that step is left out, so the hands change before another
        // frame can deliver the loaded skill.
        for (int i = 0; i < 120 && !summoned; ++i) {
            runner->Service(1.0 / 60);
            if (!summoned)
                Frame();
        }
        ASSERT_TRUE(summoned) << c.spell;
        if (c.firstFiresHere)
            hands.InitializeForRemote(bot, 2);
        else
            hands.InitializeForBot(bot, 2);
        // Proves that the change of hands really came first. With the skill already present, the
        // checks below would test a different order.
        ASSERT_FALSE(handler->GetSkill(c.spell)) << c.spell << ": the skill is still being made";
        Play(0.5);
        const Ref<BaseSkill> skill = handler->GetSkill(c.spell);
        ASSERT_TRUE(skill) << c.spell;
        // Spell 100001 starts in bot hands and ends in remote ones, so both values must be false.
        // Spell 100014 goes the other way, so both must be true.
        EXPECT_EQ(handler->IsLocalOwner(), !c.firstFiresHere) << c.spell;
        EXPECT_EQ(skill->IsLocalAuthority(), !c.firstFiresHere) << c.spell << ": it fires for the hands it arrived in";
    }
    LocalPlayerSlotResolver::Shutdown();
    BotMatchSession::Clear();
}

/// The captains' stage with a new player's data, which keeps where the local captain was last sent.
class CaptainRejoinTest : public BattleUnitsSceneTest, protected Testing::UserDataSetup {
protected:
    // The player's data is registered before a match starts, so that the moves of the local
    // captain have a model to be kept in. The resolver is initialized here, which is why the test
    // starts its match with StartMatch and not with StartWithLocalSlot.
    void SetUp() override
    {
        BattleUnitsSceneTest::SetUp();
        Finish(StartNewPlayer(folder / "device", data));
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
        LocalPlayerSlotResolver::Initialize();
    }
    void TearDown() override
    {
        LocalPlayerSlotResolver::Shutdown();
        BattleUnitsSceneTest::TearDown();
        // Released last, after the scene that was using the player's data has been torn down.
        dataFolder.reset();
    }

    Engine::Testing::TemporaryFolder folder;
    Ref<UserDataManager> data;
};

/// Counts who appeared.
struct Appearances final : Engine::Object {
    // Holds slots in the order they appeared, which depends on the loading, so the test sorts them
    // before comparing. Repeats are kept on purpose.
    std::vector<int32_t> slots;
    void Heard(const int32_t& slot) { slots.push_back(slot); }
};

TEST_F(CaptainRejoinTest, ARejoinRebuildsEveryCaptainWhereTheStatePutsItAndTheLocalOneWhereItWasLastSent)
{
    StartMatch(MapConfig(1));
    LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
    Play(1);
    // The test keeps three cells apart so that each result shows its source: (4, 1) for the bot
    // from the state, (5, 0) for the local captain from the state, and (2, 1) for the local
    // captain from the kept position.
    const Ref<MapCell> botCell = map->GetCellInArea(1, glm::ivec2(4, 1));
    const Ref<MapCell> localCell = map->GetCellInArea(0, glm::ivec2(5, 0));
    MoveCaptain(1, botCell);
    MoveCaptain(0, localCell);
    Play(1.5);
    ASSERT_EQ(captains->GetCaptainController(1)->CurrentCell(), botCell);
    ASSERT_EQ(LocalCaptain()->CurrentCell(), localCell);
    const auto model = data->UserInGameModel();
    ASSERT_TRUE(model->HasCaptainBackup()) << "every move of the local captain is kept";
    EXPECT_NEAR(model->CaptainLastX(), localCell->WorldPosition().x, 0.01f);
    // The device sent one more move and dropped before the state took it: the kept position is that one.
    const Ref<MapCell> lastSent = map->GetCellInArea(0, glm::ivec2(2, 1));
    // Only the kept position changes. The simulation still has the local captain at (5, 0), so a
    // rebuild that ignored the backup would be noticed.
    model->SetCaptainPosition(lastSent->WorldPosition().x, lastSent->WorldPosition().y);

    // The views are held here because the manager gives them up in Clear, after which they could
    // not be asked for.
    const std::vector<Ref<CaptainController>> before { LocalCaptain(), captains->GetCaptainController(1) };
    captains->Clear();
    for (const auto& view : before)
        EXPECT_FALSE(view->GetNode().IsActiveSelf()) << "the old views are put away";
    EXPECT_FALSE(captains->GetCaptainController(0));
    // The battle scene of the rejoin builds its board anew, starts the manager again and rebuilds from the state.
    Finish(map->LoadMapByKey("battle/maps/Map_Default"));
    Finish(captains->Initialize(std::make_shared<CaptainFactory>(Prefabs(), Pool())));
    const auto appeared = Engine::New<Appearances>();
    // Subscribed before the restore, so that no appearance is missed.
    captains->OnCaptainAppeared().Subscribe(appeared.Get(), &Appearances::Heard);
    captains->RestoreFromSnapshot();
    captains->RestoreFromSnapshot(); // a second call while the views load adds nothing
    Play(0.3);
    std::sort(appeared->slots.begin(), appeared->slots.end());
    // The comparison is exact: if the second restore had added views again, a list such as 0, 0,
    // 1, 1 would fail it.
    EXPECT_EQ(appeared->slots, (std::vector<int32_t> { 0, 1 })) << "each at once, without the summon delay";
    const Ref<CaptainController> local = LocalCaptain(), other = captains->GetCaptainController(1);
    ASSERT_TRUE(local && other);
    ASSERT_TRUE(other->CurrentCell() && local->CurrentCell());
    // Area and grid position are compared instead of the cell references from above, since those
    // belong to the board that was replaced by the reload.
    EXPECT_EQ(other->CurrentCell()->AreaIndex(), 1);
    EXPECT_EQ(other->CurrentCell()->GridPosition(), glm::ivec2(4, 1)) << "where the state put it";
    EXPECT_EQ(local->CurrentCell()->AreaIndex(), 0);
    EXPECT_EQ(local->CurrentCell()->GridPosition(), glm::ivec2(2, 1)) << "where it was last sent";
    EXPECT_TRUE(local->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(other->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(captains->CurrentCaptain().Identity(), local.Identity());
    EXPECT_TRUE(local->SpellHandler() && local->SpellHandler()->IsLocalOwner());
}

/// A drag of the local captain onto another cell of its board: the cell is taken at once and the simulation walks it.
TEST_F(BattleUnitsSceneTest, DraggingTheLocalCaptainOntoAnEmptyCellMovesItThere)
{
    Engine::Input::Install();
    // The handler stands alone here, without a marker manager, so the drag has to work without
    // markers.
    const auto drag = Engine::SceneManager::ActiveScene().CreateRoot("drag")->AddComponent<CellDragHandler>();
    StartWithLocalSlot(MapConfig(2));
    const Ref<CaptainController> captain = LocalCaptain();
    ASSERT_TRUE(captain);
    const Ref<MapCell> start = captain->CurrentCell();
    const Ref<MapCell> target = map->GetCellInArea(0, glm::ivec2(4, 0));
    // The two cells must differ, or the checks after the drag would hold without any movement.
    ASSERT_TRUE(start && target && start != target);
    EXPECT_EQ(drag->CellUnder(ScreenOf(target)), target);
    EXPECT_EQ(drag->CellUnder(ScreenOf(start)), start);
    EXPECT_TRUE(start->Occupant());
    // A point 300 away from the cell on the screen lies over no cell, and the lookup then returns
    // null instead of the nearest one.
    EXPECT_FALSE(drag->CellUnder(ScreenOf(target) + glm::vec2(0, 300)));

    // A press, its moves and its release all within one frame still make a drag.
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(start));
    // The moves land at a quarter, half, three quarters and all of the way. The divisor is 4.0f
    // because whole-number division would give 0 for the first three.
    for (int i = 1; i <= 4; ++i)
        Engine::Input::InjectPointer(
            Engine::PointerPhase::Move, ScreenOf(start) + (ScreenOf(target) - ScreenOf(start)) * (i / 4.0f));
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(target));
    Play(0.05);
    // Checked after only 0.05 seconds, when the captain has taken the cell but has not yet walked
    // there. The same check after 1.5 seconds shows that the simulation did not send it back.
    EXPECT_EQ(captain->CurrentCell(), target);
    Play(1.5);
    EXPECT_LT(glm::distance(captain->GetNode().Position(), target->WorldPosition()), 0.01f);
    EXPECT_EQ(captain->CurrentCell(), target) << "the simulation agreed";
    LocalPlayerSlotResolver::Shutdown();
}

TEST_F(BattleUnitsSceneTest, AUnitThatVanishesMidDragTakesItsMarkersWithIt)
{
    Engine::Input::Install();
    const Ref<CellTargetIndicatorManager> markers = AddDragHandlerWithMarkers();
    StartWithLocalSlot(MapConfig(2));
    const Ref<CaptainController> captain = LocalCaptain();
    ASSERT_TRUE(captain);
    const Ref<MapCell> target = map->GetCellInArea(0, glm::ivec2(4, 0));
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(captain->CurrentCell()));
    // No release follows, so the drag is still open when the captain is switched off.
    Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(target));
    Play(0.05);
    ASSERT_EQ(markers->SelectedCell(), target);

    captain->GetNode().SetActive(false); // held still: no move tells the handler
    Play(0.05);
    EXPECT_FALSE(markers->SelectedCell());
    // Hidden markers must be included in the search. Without true the inactive ones would be left
    // out, and the loop could pass without looking at one.
    for (const auto& marker : markers->GetComponentsInChildren<CellTargetIndicator>(true))
        EXPECT_FALSE(marker->GetNode().IsActiveSelf());
    // The late release must not complete the drag: the captain still may not end up on the target.
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(target));
    Play(0.05);
    EXPECT_NE(captain->CurrentCell(), target);
    LocalPlayerSlotResolver::Shutdown();
}

TEST_F(BattleUnitsSceneTest, ATapOnTheOwnCaptainShowsItsRangeUntilATapOnEmptyWorld)
{
    Engine::Input::Install();
    Engine::SceneManager::ActiveScene().CreateRoot("drag")->AddComponent<CellDragHandler>();
    StartWithLocalSlot(MapConfig(2));
    const Ref<CaptainController> captain = LocalCaptain();
    ASSERT_TRUE(captain);
    // The indicator is looked up with inactive nodes included, because it stays hidden until the
    // tap.
    const auto range = captain->GetComponentInChildren<AttackRangeIndicator>(true);
    ASSERT_TRUE(range);
    const glm::vec2 at = ScreenOf(captain->CurrentCell());
    // Press and release at the same point make a tap, where a move to another cell in between
    // would make a drag.
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
    Play(0.05);
    EXPECT_TRUE(range->GetNode().IsActiveInHierarchy());
    // The circle is drawn, and spans twice the captain's range.
    const auto circle = range->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(circle);
    // Guards the width check below, which a range of zero and a circle of no width would also
    // satisfy.
    EXPECT_GT(captain->GetCommanderData().AttackRange, 0);
    // The range is a radius, so the circle's width is its double: a range of 4.5 gives a width of
    // 9.
    EXPECT_NEAR(circle->Bounds().width, 2 * captain->GetCommanderData().AttackRange, 0.01f);
    // A cell without a unit counts as empty world for a tap.
    const glm::vec2 empty = ScreenOf(map->GetCellInArea(0, glm::ivec2(4, 0)));
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, empty);
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, empty);
    Play(0.05);
    EXPECT_FALSE(range->GetNode().IsActiveInHierarchy());
    LocalPlayerSlotResolver::Shutdown();
}

/// Counts the requests to close every popup.
struct PopupClosings final : Engine::Object {
    // Goes up by one for each request heard. The test compares it with an earlier reading to see
    // whether a tap asked for a closing.
    int count = 0;
    void Heard() { ++count; }
};

TEST_F(BattleUnitsSceneTest, OnceTheMatchIsOverTheBoardTakesNoTouchAndLeavesTheResultShown)
{
    Engine::Input::Install();
    const Ref<CellTargetIndicatorManager> markers = AddDragHandlerWithMarkers();
    StartWithLocalSlot(MapConfig(2));
    const Ref<CaptainController> captain = LocalCaptain(), partner = captains->GetCaptainController(1);
    ASSERT_TRUE(captain && partner);
    const Ref<MapCell> start = captain->CurrentCell(), target = map->GetCellInArea(0, glm::ivec2(4, 0));
    // Plays a moment after the release, so the tap has been handled by the time the lambda
    // returns.
    const auto tap = [&](const Ref<MapCell>& cell) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(cell));
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(cell));
        Play(0.05);
    };
    const auto closings = Engine::New<PopupClosings>();
    hub->GetEvent<PopupEventChannel>()->OnAllPopupClose.Subscribe(closings.Get(), &PopupClosings::Heard);
    tap(partner->CurrentCell());
    // Shows that the listener and the tap work while the match runs. Otherwise an unchanged count
    // after the end would prove nothing.
    ASSERT_EQ(closings->count, 1) << "while the match runs, the partner's unit shows in place of every popup";

    // A drag under way when the match ends, as a finger held on the board when the result comes up.
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(start));
    Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(target));
    Play(0.05);
    ASSERT_EQ(markers->SelectedCell(), target);
    const auto result = Engine::SceneManager::ActiveScene().CreateRoot("result");
    result->AddComponent<GameResultHandler>();
    // Ends the match through the same channel the handler listens to, while the pointer is still
    // held down.
    hub->GetEvent<WaveEventChannel>()->StageClear(false);
    ASSERT_TRUE(GameResultHandler::IsEnded());
    Play(0.05);
    EXPECT_FALSE(markers->SelectedCell()) << "the drag ends where it is";
    // The finger is lifted only after the end, and this release must not move the captain from its
    // starting cell.
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(target));
    Play(0.05);
    EXPECT_EQ(captain->CurrentCell(), start);

    // Taps on the partner's unit and on the own one would close the result for a unit's popup.
    const int atEnd = closings->count;
    tap(partner->CurrentCell());
    tap(start);
    // Compared with the count taken just before the two taps, so a closing caused by the end of
    // the match itself does not matter.
    EXPECT_EQ(closings->count, atEnd);
    const auto range = captain->GetComponentInChildren<AttackRangeIndicator>(true);
    ASSERT_TRUE(range);
    EXPECT_FALSE(range->GetNode().IsActiveInHierarchy()) << "nor is the own captain selected";

    // The first handler is destroyed at once, before another is created, so that two never exist
    // side by side. The ended state is read through a static call and would otherwise reach into
    // the next test.
    result->DestroyImmediate();
    Engine::SceneManager::ActiveScene().CreateRoot("next")->AddComponent<GameResultHandler>(); // the next battle's
    MatchPhaseTracker::Reset();
    LocalPlayerSlotResolver::Shutdown();
}

/// The captain-move lesson marks the first scripted cell that is not the captain's, and every change of the
/// captain's cell, to any cell, notifies the lesson's key.
TEST_F(BattleUnitsSceneTest, TheCaptainMoveGuideMarksAScriptedCellAndNotifiesEveryCellChange)
{
    // The guide's canvas is also its own canvasRect, and both images are anchored at its centre
    // with a fixed size, so their placement does not depend on the window's shape.
    Engine::TemplateLibrary::Add("GuideStage", "GuideStage.xml", R"(
        <Canvas>
          <RectTransform id="guideCanvas" fill="true" with="TutorialCaptainMoveGuide" fingerRect="#guideFinger"
              endMarkerRect="#guideMarker" canvasRect="#guideCanvas">
            <Image id="guideMarker" anchorMin="0.5, 0.5" anchorMax="0.5, 0.5" sizeDelta="100, 100"/>
            <Image id="guideFinger" anchorMin="0.5, 0.5" anchorMax="0.5, 0.5" sizeDelta="100, 100"/>
          </RectTransform>
        </Canvas>)");
    const Ref<Engine::Node> stage
        = Engine::TemplateLibrary::Instantiate("GuideStage", Engine::SceneManager::ActiveScene().CreateRoot("ui").Get())
              .root;
    const Ref<TutorialCaptainMoveGuide> guide = stage->Find("guideCanvas")->GetComponent<TutorialCaptainMoveGuide>();
    const Ref<Engine::Node> marker = stage->Find("guideCanvas/guideMarker");
    ASSERT_TRUE(guide && marker);
    // The marker is hidden until a step starts, which makes its later appearance the work of
    // StepStarted.
    EXPECT_FALSE(marker->IsActiveSelf());
    StartMatch(MapConfig(2));
    Play(1);
    const Ref<CaptainController> captain = LocalCaptain();
    ASSERT_TRUE(captain);
    const Ref<MapCell> scriptedA = map->GetCell({ 1, 1 }); // the table's scripted cells are (1, 1) and (4, 1)
    const Ref<MapCell> scriptedB = map->GetCell({ 4, 1 });
    EXPECT_EQ(guide->SelectTargetCell(0, captain), scriptedA);
    EXPECT_EQ(guide->SelectTargetCell(1, captain), scriptedB);
    EXPECT_FALSE(guide->SelectTargetCell(2, captain)) << "an order past the scripted cells marks nothing";

    // Records every key in order, so the test can check both which key was sent and how often.
    struct Listener final : Engine::Object {
        void Heard(const std::string& key) { keys.push_back(key); }
        std::vector<std::string> keys;
    };
    const auto listener = Engine::New<Listener>();
    const auto channel = hub->GetEvent<TutorialEventChannel>();
    channel->OnConditionNotified.Subscribe(listener.Get(), &Listener::Heard);
    auto step = std::make_shared<TutorialStepData>();
    step->StepIndex = 4;
    // Order 0 points the guide at the first scripted cell. The order, not the step index, is what
    // SelectTargetCell takes.
    step->CaptainMoveGuideOrder = 0;
    channel->StepStarted(step);
    Play(0.1);
    EXPECT_TRUE(marker->IsActiveSelf());
    // Starting the step shows the marker but notifies nothing. Only a change of cell does.
    EXPECT_TRUE(listener->keys.empty());

    // The cell (5, 0) is chosen because it is not a scripted one, so the notification cannot
    // depend on reaching the marked cell.
    MoveCaptain(0, map->GetCellInArea(0, glm::ivec2(5, 0)));
    Play(0.5);
    // Exactly one entry is expected: the view takes the cell at once and the simulation confirms
    // it later, and the two together must count as one change.
    EXPECT_EQ(listener->keys, std::vector<std::string> { "CaptainMoved" });
    EXPECT_EQ(guide->SelectTargetCell(0, captain), scriptedA);

    channel->StepCompleted(step);
    EXPECT_FALSE(marker->IsActiveSelf());
}

} // namespace
} // namespace Morvane::Template
