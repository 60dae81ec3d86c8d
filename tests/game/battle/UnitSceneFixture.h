#pragma once

#include "SourceDir.h"
#include "engine/animation/AnimationClip.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Worker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/battle/units/heroes/HeroFactory.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/effects/EffectManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template::Testing {

/// A battle stage for unit views, projectiles and skills: the real content, templates, channels, pool, textures,
/// effects and tables as the battle scene has them, on the virtual clock, with an empty overlap world; when asked, a
/// local match of the real simulation raising into the presentation's dispatcher and an off-screen window for
/// pictures. The world camera shows 10.8 × 19.2 units around the origin. `Base` is the fixture it stands on: the
/// plain one, or one that brings a relay room for matches between clients.
template <class Base = Engine::Testing::BaseFixture> class UnitStage : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        Engine::PhysicsWorld::Reset();
        // Chance rolls come from the shared generator: the same seed every time, so that a case repeats.
        Engine::Random::Shared().Seed(5);
        content = MorvaneSourceDir() / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        // As the game's start-up does: clips and animator controllers are found under the content, wherever the
        // test runs from.
        Engine::AnimationClip::SetFolder((content / "animations").string());
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = AddGameEventHub();
        const auto boot = scene.CreateRoot("boot");
        assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(content);
        GlobalServiceLocator::Instance().Register<IAddressableService>(static_cast<IAddressableService*>(assets.Get()));
        prefabs = boot->AddComponent<PrefabManager>();
        GlobalServiceLocator::Instance().Register<IPrefabService>(static_cast<IPrefabService*>(prefabs.Get()));
        pool = boot->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        effects = boot->CreateChild("effects")->AddComponent<EffectManager>();
        Finish(prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
        textures = boot->AddComponent<TextureManager>();
        GlobalServiceLocator::Instance().Register<ITextureService>(static_cast<ITextureService*>(textures.Get()));
        Finish(textures->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
        Finish(effects->Initialize(Prefabs(), Pool(), {}));
        specs = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(content / SpecDataManager::ContentFolder));
        GlobalServiceLocator::Instance().Register<ISpecDataService>(static_cast<ISpecDataService*>(specs.Get()));
        camera = scene.CreateRoot("camera")->AddComponent<Engine::Camera>();
    }

    void TearDown() override
    {
        QuantumViewFrame::SetRunningGame({});
        runner.reset();
        Engine::TweenManager::KillAll();
        GlobalServiceLocator::Instance().Clear();
        SceneServiceLocator::Instance()->Clear();
        Engine::Testing::UnloadScenes();
        atlas.reset();
        renderer.reset();
        window.reset();
        Engine::PhysicsWorld::Reset();
        Base::TearDown();
    }

    /// One engine frame after the worker threads have finished what they were given, so that a load takes the same
    /// number of frames however busy the machine is.
    static void Frame()
    {
        Engine::WorkerThreads::WaitIdle();
        Base::Tick();
    }

    /// Lets asynchronous loads finish, a frame at a time.
    template <typename T> static T Finish(Engine::Task<T> task)
    {
        for (int i = 0; i < 2000 && !task.IsDone(); ++i)
            Frame();
        return task.Result();
    }

    /// Frames at 60 a second until `done` holds, at most `seconds`; false when it never does.
    template <typename Condition> static bool TickUntil(Condition done, double seconds = 8)
    {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60)
            Frame();
        return done();
    }

    Engine::Ref<IPrefabService> Prefabs() const { return { prefabs.Get(), prefabs.Get() }; }
    Engine::Ref<IPoolService> Pool() const { return { pool.Get(), pool.Get() }; }

    /// The sprite keys that a template's prototype shows; none when it cannot be loaded.
    std::vector<std::string> SpriteKeysOf(const std::string& templateKey) const
    {
        const auto prefab = Finish(Prefabs()->LoadAsync(templateKey));
        std::vector<std::string> keys;
        if (prefab)
            Engine::SpriteRenderer::CollectKeys(prefab->Prototype(), keys);
        return keys;
    }

    /// The map and enemy services of a stage built from a template: found, registered for the scene and started on
    /// the shipped "Map_Default" (which the catalogue keys by its path).
    void StartMapAndEnemies(
        const Engine::Ref<Engine::Node>& battle, Engine::Ref<MapController>& map, Engine::Ref<EnemyManager>& enemies)
    {
        map = battle->GetComponentInChildren<MapController>();
        enemies = battle->GetComponentInChildren<EnemyManager>();
        auto* locator = SceneServiceLocator::Instance();
        locator->Register<IMapService>(static_cast<IMapService*>(map.Get()));
        locator->Register<IEnemyService>(static_cast<IEnemyService*>(enemies.Get()));
        Finish(map->Initialize(Prefabs()));
        Finish(map->LoadMapByKey("battle/maps/Map_Default"));
        Finish(enemies->Initialize(std::make_shared<EnemyFactory>(Prefabs(), Pool()), {}));
    }

    /// The co-op stage of map, enemies and heroes as the battle scene wires them, added as the template `key`, with no
    /// bot match and the local slot resolver on. Pair with `StopHeroStage`.
    Engine::Ref<HeroManager> StartHeroStage(
        const std::string& key, Engine::Ref<MapController>& map, Engine::Ref<EnemyManager>& enemies)
    {
        Engine::TemplateLibrary::Add(key, key + ".xml", R"(
            <Node>
              <MapController id="map"/>
              <Node id="enemies" with="EnemyManager EnemyQuantumCallbacks"/>
              <Node id="heroes" with="HeroManager HeroQuantumCallbacks TrailEffectManager" heroManager="#heroes"/>
            </Node>)");
        auto& scene = Engine::SceneManager::ActiveScene();
        const Engine::Ref<Engine::Node> battle
            = Engine::TemplateLibrary::Instantiate(key, scene.CreateRoot("stage").Get()).root;
        StartMapAndEnemies(battle, map, enemies);
        const Engine::Ref<HeroManager> heroes = battle->GetComponentInChildren<HeroManager>();
        SceneServiceLocator::Instance()->Register<IHeroService>(static_cast<IHeroService*>(heroes.Get()));
        Finish(heroes->Initialize(std::make_shared<HeroFactory>(Prefabs(), Pool())));
        BotMatchSession::SetActive({}, false);
        LocalPlayerSlotResolver::Initialize();
        return heroes;
    }

    static void StopHeroStage()
    {
        LocalPlayerSlotResolver::Shutdown();
        BotMatchSession::Clear();
    }

    /// A match over `waves` real waves on `map`'s paths and spawn points: seed 5, 20 lives.
    static RuntimeConfig MapMatchConfig(const MapController& map, int waves)
    {
        RuntimeConfig config;
        config.Seed = 5;
        config.MaxLife = 20;
        AddRealWaves(config, waves);
        const Engine::Ref<EnemyPathData> paths = map.CurrentPathData();
        config.PathAreaA = paths->GetAreaAPathFP();
        config.PathAreaB = paths->GetAreaBPathFP();
        for (const auto& spawn : map.GetSpawnPoints())
            (spawn->AreaIndex() == 0 ? config.SpawnPointAreaA : config.SpawnPointAreaB) = spawn->CachedPosition();
        return config;
    }

    /// Stands the co-op match's two captains on `map`'s spawn cells as the commander `commanderIdx`, reaching as far as
    /// its row says.
    static void PlaceCaptains(RuntimeConfig& config, const MapController& map, int commanderIdx)
    {
        FixedVector2* spawns[] = { &config.CaptainSpawnPlayer0, &config.CaptainSpawnPlayer1 };
        for (int lane = 0; lane < 2; ++lane)
            if (const auto cell = map.GetCaptainSpawnCell(lane))
                *spawns[lane] = DeterministicFP::FromVector2(cell->WorldPosition().x, cell->WorldPosition().y);
        config.CaptainCommanderIdx = commanderIdx;
        if (const auto commander = GlobalServiceLocator::Instance()
                .Get<ISpecDataService>()
                ->GetSpecData<SpecData_CommanderDef>()
                ->GetCommanderData(commanderIdx))
            config.CaptainAttackRange = DeterministicFP::FromFloat(commander->AttackRange);
    }

    /// A grade-1 fire spell, firing once a second, summoned for a player (one-based) without its cost.
    static SpellSummonCommand FireSpellSummon(int spellIdx, int playerNumber)
    {
        SpellSummonCommand command;
        command.SpellIndex = spellIdx;
        command.SkillIndex = spellIdx;
        command.PlayerIndex = playerNumber;
        command.CoolDown = DeterministicFP::FromFloat(1.0f);
        command.Grade = 1;
        command.Element = 1;
        return command;
    }

    /// The summon the hero menu sends for a player (one-based): the hero's row and stats, no materials.
    static HeroSummonCommand SummonCommand(int heroIdx, int playerNumber)
    {
        HeroSummonCommand command;
        command.HeroIndex = heroIdx;
        command.PlayerIndex = playerNumber;
        command.DefaultSkillIndex = 100024;
        command.Cooldown = DeterministicFP::FromFloat(1.0f);
        command.AttackRange = DeterministicFP::FromFloat(3.0f);
        return command;
    }

    /// Normal waves from the design table, walked along a winding road in each player's half: no map needed.
    static RuntimeConfig WindingRoadWaves(int waves)
    {
        RuntimeConfig config;
        config.Seed = 77;
        config.MaxLife = 20;
        AddRealWaves(config, waves);
        const auto at = [](float x, float y) { return DeterministicFP::FromVector2(x, y); };
        config.SpawnPointAreaB = at(-4, 8);
        config.PathAreaB = { at(-4, 4), at(4, 4), at(4, 0), at(-4, 0), at(-4, -4), at(4, -4), at(4, -9) };
        config.SpawnPointAreaA = at(4, 8);
        config.PathAreaA = { at(4, 6), at(-4, 6), at(-4, 2), at(4, 2), at(4, -9) };
        return config;
    }

    /// The first Normal waves of the design table, one enemy kind each, as the match configuration lists them.
    static void AddRealWaves(RuntimeConfig& config, int waves)
    {
        config.WaveStage = static_cast<int32_t>(EDifficultyLevel::Normal);
        config.WaveMaxWave = waves;
        const auto table = GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_WaveSpawn>();
        for (int wave = 1; wave <= waves; ++wave) {
            const auto row = table->GetWaveSpawnData(EDifficultyLevel::Normal, wave);
            EnemySpawnConfig spawn;
            spawn.Wave = wave;
            spawn.EnemyIndex = row->EnemyIndex.front();
            spawn.EnemyHp = Lockstep::Fixed::FromInt(row->EnemyHp);
            spawn.EnemyGold = row->EnemyGold;
            spawn.SpawnTerm = DeterministicFP::FromFloat(row->SpawnTerm);
            spawn.MoveSpeed = DeterministicFP::FromFloat(row->EnemySpeed);
            spawn.Damage = row->Damage;
            config.WaveSpawnConfigs.push_back(spawn);
            config.WaveTimes.push_back(DeterministicFP::FromFloat(row->WaveTime));
        }
    }

    /// A co-op match over `config` with the local player in slot 0 and a bot in slot 1 (`bot`, when given, is the
    /// bot's player data; with `partnerIsBot` false, that of a human partner).
    void StartMatch(RuntimeConfig config, std::shared_ptr<RuntimePlayer> bot = nullptr, bool partnerIsBot = true)
    {
        runner = std::make_shared<Lockstep::LocalRunner>(std::make_shared<MatchDefinition>(),
            std::make_shared<RuntimeConfig>(std::move(config)), Lockstep::LocalRunnerOptions {},
            QuantumViewFrame::SharedEvents());
        QuantumViewFrame::SetRunningGame(runner);
        runner->Start();
        runner->AddPlayer(0, std::make_shared<RuntimePlayer>());
        if (!bot)
            bot = std::make_shared<RuntimePlayer>();
        bot->IsBot = partnerIsBot;
        runner->AddPlayer(1, bot);
        runner->Tick();
    }

    /// Engine frames at 60 a second over the 30-tick simulation; loads finish between frames.
    void Play(double seconds)
    {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (runner)
                runner->Service(1.0 / 60);
            Frame();
        }
    }

    void OpenWindow()
    {
        window = std::make_unique<Engine::Window>(RenderTest::OffscreenWindow(540, 960));
        renderer = std::make_unique<Engine::Renderer>(*window);
        atlas = std::make_unique<Engine::SpriteAtlas>(content / "sprites", window->Scale());
        renderer->SetClearColor(Engine::Color { 0.36f, 0.55f, 0.33f, 1 });
    }

    /// The highest window row (origin lower left) where the drawn frame differs from the clear colour, within
    /// `halfWidth` pixels of column `x`; -1 when nothing is drawn there.
    static int TopDrawnRow(const Engine::Image& image, int x, int halfWidth)
    {
        const uint8_t* clear = image.At(0, 0);
        for (int row = 0; row < image.height; ++row) // image rows run from the top
            for (int column = std::max(0, x - halfWidth); column < std::min(image.width, x + halfWidth); ++column) {
                const uint8_t* p = image.At(column, row);
                if (std::abs(p[0] - clear[0]) + std::abs(p[1] - clear[1]) + std::abs(p[2] - clear[2]) > 24)
                    return image.height - 1 - row;
            }
        return -1;
    }

    /// Draws the frame and keeps it where MORVANE_PICTURES points, for a person to look at.
    void Picture(const std::string& name)
    {
        if (!renderer)
            return;
        renderer->Render();
        if (const char* folder = std::getenv("MORVANE_PICTURES"))
            Engine::SavePng(window->ReadPixels(), std::filesystem::path(folder) / (name + ".png"));
    }

    std::filesystem::path content;
    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> assets;
    Engine::Ref<PrefabManager> prefabs;
    Engine::Ref<TextureManager> textures;
    Engine::Ref<PoolManager> pool;
    Engine::Ref<EffectManager> effects;
    Engine::Owned<SpecDataService> specs;
    Engine::Ref<Engine::Camera> camera;
    std::shared_ptr<Lockstep::LocalRunner> runner;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::SpriteAtlas> atlas;
};

class UnitSceneFixture : public UnitStage<> { };

} // namespace Morvane::Template::Testing
