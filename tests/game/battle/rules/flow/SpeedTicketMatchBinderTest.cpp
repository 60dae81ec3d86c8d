/*
 * Checks when setting up a match makes the speed ticket active and when the ticket is spent. The
 * binder learns the kind of match from the static session classes and writes its decision to the
 * UserInfoModel, which the tests read back. ReserveIfEligible runs at each match set-up and
 * Confirm follows it. With no session set, the match counts as online co-op.
 */
#include "game/battle/rules/flow/SpeedTicketMatchBinder.h"

#include "engine/base/BaseFixture.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/player/models/UserInfoModel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class SpeedTicketMatchBinderTest : public Engine::Testing::BaseFixture {
protected:
    void TearDown() override
    {
        // The sessions are static: one left active would change the kind of match the next test
        // sees.
        BotMatchSession::Clear();
        PvpMatchSession::Clear();
        DungeonMatchSession::Clear();
        BaseFixture::TearDown();
    }
    // Declared before the binder because members are built in this order and the binder takes a
    // reference to this model.
    Engine::Owned<UserInfoModel> info = Engine::New<UserInfoModel>(Engine::Ref<ISaveService>());
    Engine::Owned<SpeedTicketMatchBinder> binder = Engine::New<SpeedTicketMatchBinder>(
        Engine::Ref<UserInfoModel>(info.Get()), Engine::Ref<IMembershipService>());
};

TEST_F(SpeedTicketMatchBinderTest, OnlyACoopMatchWithTheDaysAdReservesTheTicket)
{
    BotMatchSession::SetActive(std::nullopt, false);
    binder->ReserveIfEligible();
    EXPECT_FALSE(info->IsSpeedTicketMatchActive()); // no ad watched today

    info->SetSpeedTicketAdWatched(true);
    binder->ReserveIfEligible();
    EXPECT_TRUE(info->IsSpeedTicketMatchActive());
    binder->Confirm();
    EXPECT_TRUE(info->IsSpeedTicketUsed());
}

TEST_F(SpeedTicketMatchBinderTest, PvpAndDungeonMatchesNeverKeepAnActiveTicket)
{
    info->SetSpeedTicketAdWatched(true);
    BotMatchSession::SetActive(std::nullopt, false);
    binder->ReserveIfEligible();
    // The rest of the test needs a ticket that is already active, so that the next set-up has
    // something to switch off.
    ASSERT_TRUE(info->IsSpeedTicketMatchActive());
    BotMatchSession::Clear();

    PvpMatchSession::SetActive(1);
    // Even an approved carry-over does not keep the ticket in a PvP match.
    info->ApproveSpeedTicketCarryOver();
    binder->ReserveIfEligible();
    EXPECT_FALSE(info->IsSpeedTicketMatchActive());
    PvpMatchSession::Clear();

    DungeonMatchSession::SetActive(0);
    binder->ReserveIfEligible();
    EXPECT_FALSE(info->IsSpeedTicketMatchActive());
}

TEST_F(SpeedTicketMatchBinderTest, AnApprovedCarryOverKeepsTheLastMatchsTicket)
{
    info->SetSpeedTicketAdWatched(true);
    binder->ReserveIfEligible(); // an online co-op match
    binder->Confirm();
    ASSERT_TRUE(info->IsSpeedTicketMatchActive());
    info->ApproveSpeedTicketCarryOver();
    // The ticket is already confirmed, so it is the approval that keeps it active here. The same
    // call without a new approval switches it off below.
    binder->ReserveIfEligible();
    EXPECT_TRUE(info->IsSpeedTicketMatchActive());
    binder->ReserveIfEligible(); // the approval was taken by the last set-up
    EXPECT_FALSE(info->IsSpeedTicketMatchActive());
}

} // namespace
} // namespace Morvane::Template
