/*
 * Checks that the guardian leaves a slot alone in a local session even when the slot is switched
 * away from its player. The fixture starts the session, sends the switch and sets the gameplay
 * phase; the test then ticks the guardian between frames and expects no resend and an unchanged
 * mode.
 */
#include "game/battle/rules/session/SelfSlotReclaimGuardian.h"

#include "LocalSessionFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class SelfSlotReclaimGuardianTest : public Testing::LocalSessionFixture {
protected:
    void SetUp() override
    {
        LocalSessionFixture::SetUp();
        StartLocalSession([](RuntimeConfig& config) {
            config.Seed = 9;
            config.MaxLife = 10;
        });
        SwitchSlotControlCommand away;
        away.TargetMode = 2;
        service->Runner()->Send(0, away);
        // The switch shows in the verified frame only after some frames have run, and OwnMode
        // reads that frame.
        Ticks(3, 0.05);
        MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
    }
    void TearDown() override
    {
        // The phase is static and would carry over into the next test.
        MatchPhaseTracker::Reset();
        LocalSessionFixture::TearDown();
    }
    uint8_t OwnMode() const { return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), 0); }
};

TEST_F(SelfSlotReclaimGuardianTest, ALocalSessionNeverReclaimsItsSlot)
{
    ASSERT_EQ(OwnMode(), 2);
    ASSERT_TRUE(service->IsShuttingDown()); // as every local session is
    SelfSlotReclaimGuardian guardian;
    for (int i = 0; i < 5; ++i) {
        guardian.Tick(*service, 1.0f, true);
        Ticks(2, 0.05);
    }
    EXPECT_EQ(guardian.ResendCount(), 0);
    EXPECT_EQ(OwnMode(), 2);
}

} // namespace
} // namespace Morvane::Template
