/*
 * Checks that the player model's own record of spells and upgrades is brought in line with the
 * simulation's. The tests send commands straight to the runner of a local one-player match, so the
 * model learns of those only through the sync object under test. A command needs ticks before its
 * effect can be read, and a sync must be initialized with the model first.
 */
#include "LocalSessionFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/LocalSpellInventorySync.h"
#include "game/battle/rules/session/LocalUpgradeLevelSync.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Runner.h"
#include "simulation/commands/InGameUpgradeCommand.h"
#include "simulation/commands/SpellSummonCommand.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class LocalMirrorsTest : public Testing::LocalSessionFixture {
protected:
    void SetUp() override
    {
        LocalSessionFixture::SetUp();
        StartLocalSession([](RuntimeConfig& config) {
            config.Seed = 3;
            config.MaxLife = 10;
            config.StartCoin = 1000;
            config.DefaultSummonCost = 10;
        });
        // A failure here skips the test body, so no test runs without a known own slot.
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
        model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>());
    }
    void Summon(int32_t spellIndex)
    {
        SpellSummonCommand command;
        command.SpellIndex = spellIndex;
        command.PlayerIndex = 1;
        command.UseAuthoritativeSummonCost = 1;
        // Sent for slot 0 past the model; the two ticks let the simulation carry it out before the
        // caller reads on.
        ASSERT_EQ(service->Runner()->Send(0, command), Lockstep::SendResult::Sent);
        Ticks(2, 0.05);
    }
    int32_t Draws(int32_t spellIndex) const
    {
        const auto spell = model->GetSpellByIndex(spellIndex);
        return spell ? spell->_drawCount : 0;
    }

    Engine::Owned<UserInGameModel> model;
};

TEST_F(LocalMirrorsTest, TheModelsSpellsAreReconciledWithTheSimulationOncePerFrame)
{
    const auto sync = Engine::New<LocalSpellInventorySync>();
    sync->Initialize(model, {});
    for (int i = 0; i < 3; ++i)
        model->AddSpell(7, false);
    Summon(7);
    Summon(9);
    Summon(9);
    // Three draws of spell 7 make one entry, and the summons of 9 have not reached the model yet.
    ASSERT_EQ(model->GetAllSpells().size(), 1u);

    sync->SyncFromSimulation();
    EXPECT_EQ(Draws(7), 1);
    EXPECT_EQ(Draws(9), 2);
    EXPECT_EQ(model->SpellSummonCount(), 3);

    // A second request in the same frame changes nothing.
    model->AddSpell(7, false);
    sync->RequestReconcile();
    // The 1 draw taken from the simulation plus the one just added; only a new frame lets a
    // reconcile drop the extra.
    EXPECT_EQ(Draws(7), 2);
    Tick(0.05);
    sync->RequestReconcile();
    EXPECT_EQ(Draws(7), 1);
    sync->Dispose();
}

TEST_F(LocalMirrorsTest, AReconcileWaitsForThePendingSpendsToResolve)
{
    const auto sync = Engine::New<LocalSpellInventorySync>();
    sync->Initialize(model, {});
    Summon(4);
    const int32_t request = model->PendingSpend().Reserve(EResourceKind::Coin, 10, {}, 1000.0f);
    sync->RequestReconcile();
    EXPECT_EQ(Draws(4), 0);
    // Settling the reserved coins runs the waiting reconcile by itself, with no tick and no second
    // request.
    model->PendingSpend().Resolve(request, true);
    EXPECT_EQ(Draws(4), 1);
    sync->Dispose();
}

TEST_F(LocalMirrorsTest, UpgradeLevelsFollowTheOwnSlot)
{
    const auto sync = Engine::New<LocalUpgradeLevelSync>();
    sync->Initialize(model);
    InGameUpgradeCommand upgrade;
    upgrade.UpgradeType = 5;
    upgrade.NewLevel = 2;
    ASSERT_EQ(service->Runner()->Send(0, upgrade), Lockstep::SendResult::Sent);
    Ticks(2, 0.05);
    // Checked in the simulation first, so that a refused command is not taken for a failing sync.
    ASSERT_EQ(GetInGameUpgradeLevel(*QuantumViewFrame::Verified(), 0, 5), 2);
    EXPECT_EQ(model->GetUpgradeLevel(static_cast<EInGameUpgradeType>(5)), 2);
    sync->Dispose();
}

} // namespace
} // namespace Morvane::Template
