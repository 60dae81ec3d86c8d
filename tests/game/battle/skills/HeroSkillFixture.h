#pragma once

#include "SourceDir.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/projectiles/ProjectileSyncService.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/InGameHeroSkillCostService.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/RemotePlayerStatRegistrar.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/PlayerResourceView.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/buffs/BuffManager.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/battle/units/captain/CaptainManager.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/battle/units/enemies/damage/EnemyDamageFloatingPresenter.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroFactory.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/LocalizationStage.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/resource/ITextureService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/FollowingUI_Transform.h"
#include "game/ui/toolkit/world/WorldUIManager.h"
#include "lockstep/OnlineRunner.h"
#include "lockstep/Runner.h"
#include "relay/RelayClient.h"
#include "simulation/MatchDefinition.h"
#include "simulation/RuntimeSessionCodec.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Morvane::Template::Testing {

/// A hero of the real rows in a real co-op battle: the shipped map, its enemies walking the real waves, the hero
/// service, the buff service, the stat calculator and the world-space interface, all as the battle scene wires them.
/// A case fields a hero by its index, brings about a trigger (an attack, a wave, a tap on its control) and reads what
/// the skill did: damage, debuffs on enemies, buffs on heroes, coins and magic stones, and which hero stands now.
class HeroSkillFixture : public UnitSceneFixture, public UserDataSetup, public Testing::LocalizationStage {
public:
    using UnitSceneFixture::Finish;
    using UnitSceneFixture::hub;
    using UnitSceneFixture::OpenWindow;
    using UnitSceneFixture::Picture;
    using UnitSceneFixture::pool;
    using UnitSceneFixture::prefabs;
    using UnitSceneFixture::renderer;
    using UnitSceneFixture::runner;

    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        if (std::getenv("MORVANE_PICTURES"))
            OpenWindow(); // only to take pictures, and before the map is built so that its sprites find the atlas
        camera->GetNode().SetPosition(glm::vec3(0, 1.6f, 0));
        StartTexts();
        StartPlayerData();
        calculator = Engine::New<StatCalculator>();
        GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
        buffs = Engine::New<BuffManager>();
        SceneServiceLocator::Instance()->Register<IBuffService>(static_cast<IBuffService*>(buffs.Get()));
        slows = Engine::New<GlobalSlowService>();
        SceneServiceLocator::Instance()->Register<GlobalSlowService>(slows);
        defenseReductions = Engine::New<GlobalDefenseReductionService>();
        SceneServiceLocator::Instance()->Register<GlobalDefenseReductionService>(defenseReductions);
        auto& scene = Engine::SceneManager::ActiveScene();
        // Commands of unit operations reach the simulation through the frame batch, as in the battle scene.
        batch = scene.CreateRoot("batch")->AddComponent<FrameBatchService>();
        SceneServiceLocator::Instance()->Register<FrameBatchService>(batch);
        sync = scene.CreateRoot("sync")->AddComponent<ProjectileSyncService>();
        SceneServiceLocator::Instance()->Register<ProjectileSyncService>(sync);
        // Hits on enemies ride the frame batch as well, naming the hero that dealt them.
        enemyDamage = scene.CreateRoot("enemyDamage")->AddComponent<EnemyDamageBatchService>();
        SceneServiceLocator::Instance()->Register<EnemyDamageBatchService>(enemyDamage);
        heroes = StartHeroStage("HeroSkillStage", map, enemies);
        const Engine::TemplateInstance layer = Engine::TemplateLibrary::Instantiate("ui/toolkit/WorldUI", nullptr);
        if (layer.detached)
            scene.AddRoot(*layer.detached);
        worldUI = Engine::SceneManager::FindObjectOfType<WorldUIManager>(true);
        if (worldUI)
            Finish(worldUI->Initialize());
    }

    /// The shipped texts, in English until a test switches `setting`.
    void StartTexts()
    {
        OpenTexts();
        dictionary->LoadTextFolder(MorvaneSourceDir() / "content" / "text");
    }

    /// The local player's data as the game keeps it: every hero owned at `HeroLevel`, so that the skills a hero
    /// unlocks by level are equipped; the in-battle balances the skill costs are paid from, kept in step with the
    /// simulation once a match runs; the battle's spend ledger and skill cost service.
    void StartPlayerData()
    {
        Finish(StartNewPlayer(device / "device", data));
        GlobalServiceLocator::Instance().Register<UserDataManager>(data);
        for (const HeroDefData& row :
            GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_HeroDef>()->datas) {
            data->UserHeroModel()->AddHero(row.HeroIdx);
            data->UserHeroModel()->SetHeroLevel(row.HeroIdx, HeroLevel);
        }
        spends = Engine::New<ResourceSpendService>(data->UserInGameModel());
        spends->Initialize();
        auto& locator = *SceneServiceLocator::Instance();
        locator.Register<IResourceSpendService>(static_cast<IResourceSpendService*>(spends.Get()));
        costs = Engine::New<InGameHeroSkillCostService>(data->UserInGameModel(),
            Engine::Ref<ResourceSpendService>(spends), GlobalServiceLocator::Instance().Get<ITextureService>(),
            GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_InGameCurrencyDef>());
        locator.Register<IHeroSkillCostService>(static_cast<IHeroSkillCostService*>(costs.Get()));
    }

    /// The captains as the battle scene has them, each slot's view with the spell handler that fires the spells its
    /// player holds when the simulation's spell events reach it; call before the match starts. Matches started after it
    /// place the captains on their cells, in the commander's range.
    void AddCaptains()
    {
        Engine::TemplateLibrary::Add("HeroSkillCaptains", "HeroSkillCaptains.xml", R"(
            <Node>
              <CaptainManager id="captainManager" summonEffectType="None"/>
              <CaptainQuantumCallbacks captainManager="#captainManager"/>
              <SpellQuantumCallbacks/>
            </Node>)");
        captains = Engine::TemplateLibrary::Instantiate(
            "HeroSkillCaptains", Engine::SceneManager::ActiveScene().CreateRoot("captains").Get())
                       .root->GetComponentInChildren<CaptainManager>();
        SceneServiceLocator::Instance()->Register<ICaptainService>(static_cast<ICaptainService*>(captains.Get()));
        Finish(captains->Initialize(std::make_shared<CaptainFactory>(Prefabs(), Pool())));
    }

    /// The spell handler of a slot's captain, once its view stands.
    Engine::Ref<CaptainSpellHandler> SpellHandlerOf(int slot) const
    {
        const auto captain = captains ? captains->GetCaptainController(slot) : Engine::Ref<CaptainController>();
        return captain ? captain->GetComponent<CaptainSpellHandler>() : Engine::Ref<CaptainSpellHandler>();
    }

    void TearDown() override
    {
        StopHeroStage();
        Engine::Camera::SetScreen(std::nullopt);
        if (remoteStats)
            remoteStats->Dispose();
        if (online) {
            QuantumViewFrame::SetRunningGame({});
            online->Shutdown();
            online.reset();
        }
        UnitSceneFixture::TearDown();
        dataFolder.reset();
    }

    /// A co-op match on the shipped map over the first `waves` Normal waves; the local player is slot 0.
    /// `enemyHp` above 0 gives every enemy that much HP, for skills whose debuffs need a target that outlives a hit.
    void Start(int waves = 2, int64_t enemyHp = 0)
    {
        StartMatch(MatchConfig(waves, enemyHp));
        LocalPlayerSlotResolver::ForceResolveFromGame(*runner);
        StartViews();
    }

    /// The relay room a client of an online match meets its partner in.
    struct RelayRoom {
        uint16_t port = 0;
        std::string password;
        std::string room;
        std::string user;
    };

    /// The same match as `Start`, but online: this client joins `room` on a relay, with its partner, each one client
    /// of its own; the relay keeps the clock, so frames follow its pace (`onlineClockRate`). False when it could not
    /// join.
    bool StartOnline(const RelayRoom& room, int waves = 2, int64_t enemyHp = 0)
    {
        BotMatchSession::Clear(); // an online co-op match: every client acts only for its own slot
        WarmTexts();
        Relay::ClientSettings settings;
        settings.Port = room.port;
        settings.Password = room.password;
        settings.AppVersion = "test";
        settings.UserId = room.user;
        auto client = Engine::New<Relay::RelayClient>(settings);
        auto connect = client->ConnectAsync();
        if (!PumpUntil([&] { return connect.IsDone(); }, client.Get()) || !connect.IsSucceeded())
            return false;
        Relay::RoomOptions options;
        options.MaxPlayers = 2;
        options.Plugin = "lockstep";
        auto join = client->JoinOrCreateRoomAsync(room.room, options);
        if (!PumpUntil([&] { return join.IsDone(); }, client.Get()) || !join.Result().Ok())
            return false;
        // Heroes of the partner's slot take their levels, and so their skills, from the record it joined with.
        remoteStats = Engine::New<RemotePlayerStatRegistrar>();
        remoteStats->Initialize(calculator,
            GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_HeroDef>(), {},
            std::make_shared<const BotProfileResolver>(), {});
        online = std::make_shared<Lockstep::OnlineRunner>(std::make_shared<MatchDefinition>(),
            std::make_shared<RuntimeSessionCodec>(), std::move(client), onlineOptions,
            QuantumViewFrame::SharedEvents());
        QuantumViewFrame::SetRunningGame(online);
        auto start = online->StartAsync(std::make_shared<RuntimeConfig>(MatchConfig(waves, enemyHp)), false, 20);
        if (!PumpUntil([&] { return start.IsDone(); }) || !start.IsSucceeded())
            return false;
        // The partner levels this player's heroes from this record.
        auto player = std::make_shared<RuntimePlayer>();
        for (const HeroDefData& row :
            GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_HeroDef>()->datas) {
            player->HeroIndices.push_back(row.HeroIdx);
            player->HeroLevels.push_back(HeroLevel);
        }
        online->AddPlayer(0, player);
        if (!PumpUntil([&] { return online->PlayerOf(0).has_value(); }))
            return false;
        LocalPlayerSlotResolver::ForceResolveFromGame(*online);
        remoteStats->HandleGameStarted();
        StartViews();
        return true;
    }

    /// What the game has done with its texts by the time a battle starts: its title built the text engine, and the
    /// battle's loading laid out and stroked the damage numbers' looks on both of the engine's threads. A client that
    /// skipped it would do it all at its first hit, inside the match's event delivery, while its relay link waits.
    void WarmTexts()
    {
        if (worldUI)
            for (const Engine::TemplateRef<>& look : EnemyDamageFloatingPresenter::MatchLooks())
                worldUI->WarmFloatingUI(look);
        Engine::TextEngine::Instance().WaitForPrepared();
    }

    /// The session every command of this battle goes to: the local match, or the online one.
    Lockstep::Runner& Game() const
    {
        return online ? static_cast<Lockstep::Runner&>(*online) : static_cast<Lockstep::Runner&>(*runner);
    }
    /// The local player's number, one-based.
    int LocalPlayerNumber() const { return LocalPlayerSlotResolver::UserPlayerIndex().Value; }

    /// Engine frames at 60 a second; online, they keep pace with the relay's clock.
    void Play(double seconds)
    {
        if (!online) {
            UnitSceneFixture::Play(seconds);
            return;
        }
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i)
            OnlineFrame(nullptr);
    }

    /// Online frames until `done`, at most `seconds` of real time.
    template <typename Condition>
    bool PumpUntil(Condition done, Relay::RelayClient* client = nullptr, double seconds = 20)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            OnlineFrame(client);
        return done();
    }

    /// The match's settings: the shipped map's paths and spawn points over the first `waves` Normal waves.
    RuntimeConfig MatchConfig(int waves, int64_t enemyHp) const
    {
        RuntimeConfig config;
        config.Seed = 5;
        config.MaxLife = 50;
        AddRealWaves(config, waves);
        if (enemyHp > 0)
            for (EnemySpawnConfig& spawn : config.WaveSpawnConfigs)
                spawn.EnemyHp = Lockstep::Fixed::FromInt(enemyHp);
        const Engine::Ref<EnemyPathData> paths = map->CurrentPathData();
        config.PathAreaA = paths->GetAreaAPathFP();
        config.PathAreaB = paths->GetAreaBPathFP();
        for (const auto& spawn : map->GetSpawnPoints())
            (spawn->AreaIndex() == 0 ? config.SpawnPointAreaA : config.SpawnPointAreaB) = spawn->CachedPosition();
        if (captains)
            PlaceCaptains(config, *map, CommanderIndex);
        return config;
    }

    /// What the battle scene starts once the match runs and the local player is known.
    void StartViews()
    {
        damageSubscription
            = QuantumViewFrame::Events().Subscribe<EventEnemyDamagedEvent>([this](const EventEnemyDamagedEvent& e) {
                  damageDealt += e.Damage.Raw >> 16;
                  hits.push_back(e);
              });
        sync->Initialize(LocalPlayerNumber());
        resourceView = Engine::SceneManager::ActiveScene().CreateRoot("resources")->AddComponent<PlayerResourceView>();
        resourceView->Initialize(data->UserInGameModel(), LocalPlayerNumber() - 1);
        Play(0.2);
    }

    /// One engine frame of an online match, then a wait for the rest of its sixtieth of a second of the match.
    void OnlineFrame(Relay::RelayClient* client)
    {
        const auto next = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / 60 / onlineClockRate));
        if (online)
            online->Service(1.0 / 60);
        if (client)
            client->Service();
        Frame();
        std::this_thread::sleep_until(next);
    }

    /// The local player's in-battle model.
    Engine::Ref<UserInGameModel> InGame() const { return data->UserInGameModel(); }

    /// A copy of the spell drawn onto the player's board (0: the local player's), as a summon does, free of cost:
    /// the local player's battle model holds it at once, and the simulation once the command arrives; false when it
    /// was not sent.
    bool SummonSpell(int spellIndex, int playerNumber = 0)
    {
        if (playerNumber == 0)
            playerNumber = LocalPlayerNumber();
        const auto row
            = GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_Spell>()->GetSpellData(
                spellIndex);
        if (!row)
            return false;
        if (playerNumber == LocalPlayerNumber())
            InGame()->AddSpell(spellIndex, true);
        SpellSummonCommand command;
        command.SpellIndex = spellIndex;
        command.SkillIndex = row->SkillIndex;
        command.PlayerIndex = playerNumber;
        command.CoolDown = DeterministicFP::FromFloat(row->CoolDown);
        command.Grade = static_cast<uint8_t>(row->SpellGrade);
        command.Element = static_cast<uint8_t>(row->SpellElement);
        const bool sent = Game().Send(online ? 0 : playerNumber - 1, command) == Lockstep::SendResult::Sent;
        Play(0.3);
        return sent;
    }

    /// A free cell of the hero's side of the board beside the one it stands on; none when every one is taken.
    Engine::Ref<MapCell> FreeCellBeside(const Engine::Ref<HeroController>& hero) const
    {
        const Engine::Ref<MapCell> here = hero->CurrentCell();
        Engine::Ref<MapCell> best;
        for (const auto& cell : map->GetCellsForArea(here->AreaIndex()))
            if (cell != here && cell->IsUsable() && !cell->IsBench() && !cell->IsOccupied()
                && (!best
                    || glm::distance(cell->WorldPosition(), here->WorldPosition())
                        < glm::distance(best->WorldPosition(), here->WorldPosition())))
                best = cell;
        return best;
    }

    /// Moves the hero onto the cell through the simulation, as a drag does, and waits until its view stands there.
    bool MoveTo(const Engine::Ref<HeroController>& hero, const Engine::Ref<MapCell>& cell)
    {
        HeroMoveCommand move;
        move.HeroEntity = hero->EntityRef();
        move.PlayerIndex = cell->AreaIndex();
        move.NewPosition = DeterministicFP::FromVector2(cell->WorldPosition().x, cell->WorldPosition().y);
        if (Game().Send(0, move) != Lockstep::SendResult::Sent)
            return false;
        return TickUntil([&] { return hero->CurrentCell() == cell && !hero->IsMoving(); }, 4);
    }

    static SpecRow<HeroDefData> HeroRow(int heroIdx)
    {
        return GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_HeroDef>()->GetHeroData(
            heroIdx);
    }
    static SpecRow<SkillData> SkillRow(int skillIndex)
    {
        return GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_Skill>()->GetSkillData(
            skillIndex);
    }

    /// Summons the hero of the row as the hero menu does (player number one-based, 0: the local player) and waits
    /// until its view stands and every skill of its list that has a row and a template exists; none when no view
    /// came.
    Engine::Ref<HeroController> Field(int heroIdx, int playerNumber = 0)
    {
        if (playerNumber == 0)
            playerNumber = LocalPlayerNumber();
        const SpecRow<HeroDefData> row = HeroRow(heroIdx);
        if (!row)
            return {};
        const size_t before = heroes->Views().size();
        HeroSummonCommand command;
        command.HeroIndex = heroIdx;
        command.PlayerIndex = playerNumber;
        command.DefaultSkillIndex = row->DefaultSkillIndex;
        command.Cooldown = DeterministicFP::FromFloat(row->Cooldown);
        command.AttackRange = DeterministicFP::FromFloat(row->AttackRange);
        if (Game().Send(0, command) != Lockstep::SendResult::Sent)
            return {};
        Engine::Ref<HeroController> hero;
        for (int i = 0; i < 200 && !hero; ++i) {
            Play(0.05);
            if (heroes->Views().size() > before)
                for (const auto& [entity, view] : heroes->Views())
                    hero = Engine::RefCast<HeroController>(view);
        }
        if (hero)
            TickUntil([&] { return SkillsReady(*hero); });
        return hero;
    }

    /// The hero's skills exist: one per listed index whose row names a template that loads.
    bool SkillsReady(const HeroController& hero) const
    {
        const auto handler = hero.SkillHandler();
        if (!handler)
            return hero.GetHeroData().skillIndex.empty();
        size_t expected = 0;
        for (const int index : hero.GetHeroData().skillIndex)
            if (const auto row = SkillRow(index); row && Engine::TemplateLibrary::Find(row->PrefabKey))
                ++expected;
        return handler->Skills().size() >= expected;
    }

    template <typename Condition> bool TickUntil(Condition done, double seconds = 5)
    {
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60)
            Play(1.0 / 60);
        return done();
    }

    template <typename T> static Engine::Ref<T> Skill(const Engine::Ref<HeroController>& hero)
    {
        return hero && hero->SkillHandler() ? hero->SkillHandler()->GetSkill<T>() : Engine::Ref<T>();
    }

    std::vector<Engine::Ref<HeroController>> Heroes() const
    {
        std::vector<Engine::Ref<HeroController>> all;
        for (const auto& [entity, view] : heroes->Views())
            all.push_back(Engine::RefCast<HeroController>(view));
        return all;
    }

    std::vector<Engine::Ref<EnemyController>> Enemies() const
    {
        std::vector<Engine::Ref<IEnemy>> alive;
        enemies->GetEnemiesInRangeNonAlloc(glm::vec3(0), 1000, alive, -1);
        std::vector<Engine::Ref<EnemyController>> views;
        for (const auto& view : alive)
            views.push_back(Engine::RefCast<EnemyController>(view));
        return views;
    }

    /// The first enemy on the board, waiting up to `seconds` for one to walk on.
    Engine::Ref<EnemyController> FirstEnemy(double seconds = 20)
    {
        TickUntil([&] { return !Enemies().empty(); }, seconds);
        const auto views = Enemies();
        return views.empty() ? Engine::Ref<EnemyController>() : views.front();
    }

    /// The enemy nearest to the hero, waiting up to `seconds` for one within its range.
    Engine::Ref<EnemyController> EnemyInRange(const Engine::Ref<HeroController>& hero, double seconds = 30)
    {
        const auto nearest = [&] {
            Engine::Ref<EnemyController> best;
            float bestDistance = hero->BaseAttackRange() * hero->AttackRangeMultiplier();
            for (const auto& enemy : Enemies()) {
                const float d = glm::distance(enemy->GetNode().Position(), hero->GetNode().Position());
                if (d <= bestDistance) {
                    best = enemy;
                    bestDistance = d;
                }
            }
            return best;
        };
        TickUntil([&] { return bool(nearest()); }, seconds);
        return nearest();
    }

    /// The simulation's basic attack of the hero on the target, as every client receives it.
    void Attack(const Engine::Ref<HeroController>& hero, const Engine::Ref<EnemyController>& target, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            hero->ExecuteAttack(Engine::Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
            Play(0.05);
        }
    }

    /// HP the simulation took from enemies so far, those it killed included.
    int64_t DamageTaken() const { return damageDealt; }

    /// The hit the simulation applied for the slot (zero-based) at the view position, as a direct hit on an enemy
    /// standing there sends it: a blow without a projectile, told from the shots by where it landed.
    std::optional<EventEnemyDamagedEvent> HitAt(int slot, const glm::vec3& position) const
    {
        const glm::vec3 quantum = ViewPositionHelper::ViewToQuantum(position.x, position.y);
        const Lockstep::FixedVector2 at = DeterministicFP::FromVector2(quantum.x, quantum.y);
        for (const EventEnemyDamagedEvent& hit : hits)
            if (hit.PlayerIndex == slot && hit.HitPosition.X == at.X && hit.HitPosition.Y == at.Y)
                return hit;
        return std::nullopt;
    }

    /// Basic attacks of the hero on the enemy nearest to it, one at a time once it can take one, until a direct hit
    /// of its slot lands where one of their targets stood; that hit, or none after `attacks` attacks or when no enemy
    /// is in range.
    std::optional<EventEnemyDamagedEvent> AttackUntilADirectHit(const Engine::Ref<HeroController>& hero, int attacks)
    {
        std::vector<glm::vec3> attackedAt;
        std::optional<EventEnemyDamagedEvent> blow;
        const auto landed = [&] {
            for (const glm::vec3& position : attackedAt)
                if (!blow)
                    blow = HitAt(hero->OwnerPlayerIndex(), position);
            return blow.has_value();
        };
        for (int i = 0; i < attacks && !landed(); ++i) {
            const auto target = EnemyInRange(hero);
            if (!target)
                return std::nullopt;
            TickUntil([&] { return !hero->IsAnimationLocked(); }, 4);
            attackedAt.push_back(target->GetNode().Position());
            hero->ExecuteAttack(Engine::Ref<IEnemy>(target), hero->GetHeroData().DefaultSkillIndex);
            TickUntil(landed, 0.3);
        }
        return blow;
    }

    static bool HasDebuff(const Engine::Ref<EnemyController>& enemy, EDebuffType type)
    {
        const auto handler
            = enemy ? enemy->GetNode().GetComponent<EnemyDebuffHandler>() : Engine::Ref<EnemyDebuffHandler>();
        return handler && handler->HasDebuff(type);
    }
    bool AnyEnemyHas(EDebuffType type) const
    {
        for (const auto& enemy : Enemies())
            if (HasDebuff(enemy, type))
                return true;
        return false;
    }

    static float Buff(const Engine::Ref<HeroController>& hero, EBuffType type)
    {
        const auto handler = hero ? hero->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
        return handler ? handler->GetTotalBuffValue(type) : 0.0f;
    }

    /// The slot's coins and magic stones in the simulation (-1: the local player's), as floats.
    float Coins(int slot = -1) const
    {
        const int of = slot < 0 ? LocalPlayerNumber() - 1 : slot;
        return float(PlayerResourceMutation::ReadCoin(*Game().Predicted(), of).Raw) / 65536.0f;
    }
    float MagicStones(int slot = -1) const
    {
        const int of = slot < 0 ? LocalPlayerNumber() - 1 : slot;
        return float(PlayerResourceMutation::ReadMagicStone(*Game().Predicted(), of).Raw) / 65536.0f;
    }
    /// Magic stones for the local player, granted through the simulation as skills and missions grant them.
    void GiveMagicStones(int64_t amount)
    {
        InGameRewardCommandSender::GrantMagicStone(amount);
        Play(0.2);
    }

    /// The world-space controls standing over units now, of the given component type.
    template <typename T> std::vector<Engine::Ref<T>> Controls() const
    {
        std::vector<Engine::Ref<T>> found;
        if (worldUI)
            for (const auto& control : worldUI->GetNode().GetComponentsInChildren<T>(false))
                found.push_back(control);
        return found;
    }

    /// A press on the first button of a control, as a tap would give it; false when it has none or it cannot be
    /// pressed now.
    static bool Press(const Engine::Ref<Engine::Node>& control)
    {
        const auto button
            = control ? control->GetComponentInChildren<Engine::UI::Button>(false) : Engine::Ref<Engine::UI::Button>();
        if (!button || !button->IsInteractable())
            return false;
        button->Click();
        return true;
    }

    Engine::Ref<FrameBatchService> batch;
    Engine::Ref<EnemyDamageBatchService> enemyDamage;
    Engine::Ref<ProjectileSyncService> sync;
    Engine::Owned<StatCalculator> calculator;
    Engine::Owned<BuffManager> buffs;
    Lockstep::Subscription damageSubscription;
    int64_t damageDealt = 0;
    std::vector<EventEnemyDamagedEvent> hits; // every hit the simulation applied, in order
    Engine::Testing::TemporaryFolder device;
    Engine::Ref<UserDataManager> data;
    Engine::Ref<PlayerResourceView> resourceView;
    Engine::Owned<ResourceSpendService> spends;
    Engine::Owned<InGameHeroSkillCostService> costs;
    static constexpr int HeroLevel = 30; // every level-locked skill of the tables is open at 30
    Engine::Owned<GlobalSlowService> slows;
    Engine::Owned<GlobalDefenseReductionService> defenseReductions;
    Engine::Ref<MapController> map;
    Engine::Ref<EnemyManager> enemies;
    Engine::Ref<HeroManager> heroes;
    Engine::Ref<CaptainManager> captains; // none unless `AddCaptains`
    static constexpr int CommanderIndex = 10000;
    Engine::Ref<WorldUIManager> worldUI;
    std::shared_ptr<Lockstep::OnlineRunner> online;
    /// How many times as fast as real time the relay's match clock runs (`RelayServerSettings::PluginClockRate`):
    /// online frames keep its pace, so that a frame is a sixtieth of a second of the match either way.
    double onlineClockRate = 1;
    /// The online session's own settings, as a client that set them before `StartOnline` has them.
    Lockstep::OnlineRunnerOptions onlineOptions;
    Engine::Owned<RemotePlayerStatRegistrar> remoteStats;
};

/// The effects the battle asks for from its creation on: how many of each type, and where the last of each stood.
class EffectTally final : public Engine::Object {
public:
    explicit EffectTally(const Engine::Ref<EffectEventChannel>& channel)
        : _channel(channel)
    {
        if (_channel)
            _channel->OnSpawnEffect.Subscribe(this, &EffectTally::Heard);
    }
    ~EffectTally() override
    {
        if (_channel)
            _channel->OnSpawnEffect.Unsubscribe(this, &EffectTally::Heard);
    }

    int Count(EEffectType type) const
    {
        const auto found = _counts.find(type);
        return found == _counts.end() ? 0 : found->second;
    }
    std::optional<glm::vec3> LastPosition(EEffectType type) const
    {
        const auto found = _last.find(type);
        return found == _last.end() ? std::nullopt : std::optional<glm::vec3>(found->second);
    }

private:
    void Heard(const EEffectType& type, const glm::vec3& position, const Callback<void(Engine::Ref<IEffect>)>&)
    {
        ++_counts[type];
        _last[type] = position;
    }

    Engine::Ref<EffectEventChannel> _channel;
    std::map<EEffectType, int> _counts;
    std::map<EEffectType, glm::vec3> _last;
};

/// The transform button over a hero (soda change, suit-up, evolution), as a player reads it.
struct TransformButtonView {
    Engine::Ref<FollowingUI_Transform> control;

    std::string Cost() const
    {
        const auto label = Find("buttonCostText");
        const auto text = label ? label->GetComponent<Engine::UI::Label>() : Engine::Ref<Engine::UI::Label>();
        return text ? text->Text() : "?";
    }
    /// The lock mark shows: the change or transformation cannot be had yet.
    bool Locked() const
    {
        const auto mark = Find("lockObject");
        return mark && mark->IsActiveInHierarchy();
    }
    /// Gold and pressable, or grey.
    bool Lit() const
    {
        const auto node = Find("transformButton");
        const auto button = node ? node->GetComponent<Engine::UI::Button>() : Engine::Ref<Engine::UI::Button>();
        const auto image = node ? node->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
        return button && button->IsInteractable() && image && image->SpriteKey() == "ui/buttons/gold";
    }
    Engine::Ref<Engine::Node> Find(const std::string& id) const
    {
        std::vector<Engine::Ref<Engine::Node>> open { control->NodeRef() };
        while (!open.empty()) {
            const Engine::Ref<Engine::Node> node = open.back();
            open.pop_back();
            if (node->Name() == id)
                return node;
            for (const auto& child : node->Children())
                open.push_back(child);
        }
        return {};
    }
};

/// One row of the table of cases: the hero fielded, then what the case does with it and checks.
struct HeroSkillCase {
    const char* name; // the test's name: letters and digits
    int hero;
    void (*run)(HeroSkillFixture& battle, const Engine::Ref<HeroController>& hero);
    int64_t enemyHp = 0; // above 0: every enemy's HP, in place of the waves' own
    int waves = 2; // the Normal waves the match plays: enough to keep enemies coming for as long as the case attacks
};

/// Each case in a battle of its own: started, its hero fielded with all its skills, then run. A file adds its rows
/// with `INSTANTIATE_TEST_SUITE_P(Group, HeroSkillCaseTest, testing::ValuesIn(rows), HeroSkillCaseTest::Name)`.
class HeroSkillCaseTest : public HeroSkillFixture, public testing::WithParamInterface<HeroSkillCase> {
public:
    static std::string Name(const testing::TestParamInfo<HeroSkillCase>& info) { return info.param.name; }
};

} // namespace Morvane::Template::Testing
