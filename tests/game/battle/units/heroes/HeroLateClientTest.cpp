#include "game/battle/UnitSceneFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/util/DeterministicFP.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "lockstep/OnlineRunner.h"
#include "lockstep/Transform2D.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroMoveCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/state/HeroComponent.h"

#include <vector>

namespace Morvane::Template {
namespace {

using Engine::Ref;

/// The co-op stage of map, enemies and heroes on this device, and a partner's runner that opened the online match
/// before this device came: this device catches up on what the match did meanwhile.
class HeroLateClientTest : public Testing::UnitStage<Testing::RelayMatchFixture> {
protected:
    void SetUp() override
    {
        UnitStage::SetUp();
        heroes = StartHeroStage("LateHeroStage", map, enemies);
        BotMatchSession::Clear(); // an online co-op match: each client acts for its own slot only
    }

    void TearDown() override
    {
        StopHeroStage();
        PhotonMatchSession::Clear();
        UnitStage::TearDown();
    }

    /// The partner opens the match on this device's map and joins it as its first player.
    void StartPartner()
    {
        RelayMatchFixture::StartPartner(JoinRoom("partner"), std::make_shared<RuntimeConfig>(MapMatchConfig(*map, 2)));
    }

    /// The summon the partner's hero menu sends for its own slot.
    void PartnerSummons(int heroIdx)
    {
        ASSERT_EQ(partner->Send(0, SummonCommand(heroIdx, 1)), Lockstep::SendResult::Sent);
    }

    std::vector<Lockstep::EntityHandle> HeroesOf(const Lockstep::Frame& frame) const
    {
        std::vector<Lockstep::EntityHandle> found;
        frame.ForEach<HeroComponent>(
            [&](Lockstep::EntityHandle entity, const HeroComponent&) { found.push_back(entity); });
        return found;
    }

    /// This device joins the running match late, with its own settings, which lose to the partner's.
    void StartDeviceLate()
    {
        client = JoinRoom("device");
        PhotonMatchSession::SetClient(Ref<Relay::RelayClient>(client));
        auto start
            = service->StartSession(client, [this](RuntimeConfig& config) { config = MapMatchConfig(*map, 2); }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone() && LocalPlayerSlotResolver::IsResolved(); }));
        ASSERT_TRUE(service->IsRunning());
    }

    Ref<MapController> map;
    Ref<EnemyManager> enemies;
    Ref<HeroManager> heroes;
    Engine::Owned<Relay::RelayClient> client;
};

TEST_F(HeroLateClientTest, AHeroSummonedBeforeThisClientCaughtUpStandsOnTheCellTheMatchHasItOn)
{
    StartPartner();
    PartnerSummons(20100);
    PartnerSummons(20500);
    PartnerSummons(20600);
    ASSERT_TRUE(RunUntil([&] { return HeroesOf(*partner->Verified()).size() == 3; }));
    // The third is gone again before this device comes: it hears both the summon and the removal while it catches up.
    HeroDespawnCommand gone;
    gone.HeroEntity = HeroesOf(*partner->Verified()).back();
    gone.PlayerIndex = 1;
    ASSERT_EQ(partner->Send(0, gone), Lockstep::SendResult::Sent);
    ASSERT_TRUE(RunUntil([&] { return HeroesOf(*partner->Verified()).size() == 2; }));
    // The partner's client places its heroes and tells the match where: on two cells of its board, apart.
    std::vector<Ref<MapCell>> cells;
    for (const auto& cell : map->GetCellsForArea(0))
        if (!cell->IsBench() && !cell->IsOccupied())
            cells.push_back(cell);
    ASSERT_GE(cells.size(), 6u);
    const std::vector<Lockstep::EntityHandle> summoned = HeroesOf(*partner->Verified());
    const std::vector<Ref<MapCell>> placed { cells[1], cells[5] };
    for (size_t i = 0; i < summoned.size(); ++i) {
        HeroMoveCommand move;
        move.HeroEntity = summoned[i];
        move.PlayerIndex = 0;
        const glm::vec3 world = placed[i]->WorldPosition();
        move.NewPosition = DeterministicFP::FromVector2(world.x, world.y);
        ASSERT_EQ(partner->Send(0, move), Lockstep::SendResult::Sent);
    }
    ASSERT_TRUE(RunUntil([&] {
        const auto* t = partner->Verified()->TryGet<Lockstep::Transform2D>(summoned[1]);
        return t && t->Position.X.Raw != 0;
    }));

    StartDeviceLate();
    ASSERT_EQ(LocalPlayerSlotResolver::UserPlayerIndex(), PlayerNumber(2)) << "the partner opened the match";
    const auto onTheirCells = [&] {
        for (size_t i = 0; i < summoned.size(); ++i) {
            const Ref<HeroController> hero = heroes->GetHeroController(summoned[i]);
            if (!hero || hero->CurrentCell() != placed[i])
                return false;
        }
        return true;
    };
    RunUntil(onTheirCells, nullptr, 10);
    EXPECT_EQ(heroes->Views().size(), 2u) << "one view each, and none for the hero that went";
    EXPECT_FALSE(heroes->GetHeroController(gone.HeroEntity));
    for (size_t i = 0; i < summoned.size(); ++i) {
        const Ref<HeroController> hero = heroes->GetHeroController(summoned[i]);
        ASSERT_TRUE(hero) << "hero " << i << " has a view here";
        EXPECT_EQ(hero->OwnerPlayerIndex(), 0) << "the partner's slot";
        EXPECT_TRUE(hero->GetNode().IsActiveInHierarchy());
        EXPECT_EQ(hero->CurrentCell(), placed[i]) << "hero " << i << " stands where the partner placed it";
    }
    auto stop = service->StopSession();
    EXPECT_TRUE(RunUntil([&] { return stop.IsDone(); }, nullptr, 5));
}

} // namespace
} // namespace Morvane::Template
