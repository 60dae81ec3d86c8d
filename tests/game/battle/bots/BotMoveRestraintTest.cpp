/*
 * Checks when a bot may move its captain or its heroes, with time advanced by hand on the virtual
 * clock. Each test builds a governor from default parameters, asks whether a move is allowed,
 * records the outcome and asks again after a wait. Asking and recording are separate steps, so a
 * limit takes hold only once a move or a failure has been recorded.
 */
#include "engine/base/BaseFixture.h"
#include "game/battle/bots/config/MoveCaptainDecisionParameters.h"
#include "game/battle/bots/config/MoveHeroDecisionParameters.h"
#include "game/battle/bots/strategy/BotMoveGovernor.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The move budget on the engine's virtual clock.
class BotMoveRestraintTest : public Engine::Testing::BaseFixture {
protected:
    /// Game time passes in steps the frame loop takes whole.
    static void Wait(double seconds) { Ticks(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    // Made anew for each test and shared with the governor. A test that wants other limits sets
    // them before it builds one.
    std::shared_ptr<MoveCaptainDecisionParameters> captain = std::make_shared<MoveCaptainDecisionParameters>();
    std::shared_ptr<MoveHeroDecisionParameters> hero = std::make_shared<MoveHeroDecisionParameters>();
};

TEST_F(BotMoveRestraintTest, AFailedHomeMoveIsRetriedSoonAndAFailedEventIsSpent)
{
    BotMoveGovernor governor(captain, hero);
    Wait(20.0);
    ASSERT_TRUE(governor.CanMoveCaptain(EBotMoveReason::Home));
    governor.RecordCaptainMove(EBotMoveReason::Home);
    EXPECT_FALSE(governor.CanMoveCaptain(EBotMoveReason::Home)) << "one home move per wave";

    BotMoveGovernor retrying(captain, hero);
    Wait(20.0);
    retrying.RecordCaptainMoveFailed(EBotMoveReason::Home);
    // The waits of 1.9 s and then 0.2 s bracket the 2 s retry delay: still refused at 1.9, allowed
    // at 2.1.
    Wait(1.9);
    EXPECT_FALSE(retrying.CanMoveCaptain(EBotMoveReason::Home));
    Wait(0.2);
    EXPECT_TRUE(retrying.CanMoveCaptain(EBotMoveReason::Home)) << "2 s later, not a whole dwell";

    // A sortie displaces the captain; the event's end owes a return, which a failed attempt settles.
    retrying.RecordCaptainMove(EBotMoveReason::Intercept);
    // Being displaced is not yet a pending return. The return is owed only once
    // ReserveReturnIfDisplaced is called, which happens when the event is over.
    EXPECT_FALSE(retrying.IsReturnPending());
    retrying.ReserveReturnIfDisplaced();
    EXPECT_TRUE(retrying.IsReturnPending());
    Wait(6.0);
    EXPECT_TRUE(retrying.CanMoveCaptain(EBotMoveReason::Return)) << "half a dwell after the sortie";
    // A failed return also clears the debt, whereas a failed home move may be tried again.
    retrying.RecordCaptainMoveFailed(EBotMoveReason::Return);
    EXPECT_FALSE(retrying.CanMoveCaptain(EBotMoveReason::Return));
}

TEST_F(BotMoveRestraintTest, OneCrisisMoveIsAllowedUntilTheCrisisEnds)
{
    BotMoveGovernor governor(captain, hero);
    Wait(10.0);
    governor.ObserveCrisis(true);
    ASSERT_TRUE(governor.CanMoveCaptain(EBotMoveReason::Crisis));
    governor.RecordCaptainMove(EBotMoveReason::Crisis);
    // Thirty seconds change nothing, because the crisis move comes back with the end of the crisis
    // and not with time.
    Wait(30.0);
    EXPECT_FALSE(governor.CanMoveCaptain(EBotMoveReason::Crisis));
    EXPECT_FALSE(governor.CanMoveCaptain(EBotMoveReason::Home)) << "nothing moves while the crisis move is spent";
    // Reporting the end of the crisis reserves the return by itself, with no separate call as
    // after a sortie.
    governor.ObserveCrisis(false);
    EXPECT_TRUE(governor.IsReturnPending()) << "the crisis displaced the captain";
    EXPECT_TRUE(governor.CanMoveCaptain(EBotMoveReason::Return));
    governor.ObserveCrisis(true);
    EXPECT_TRUE(governor.CanMoveCaptain(EBotMoveReason::Crisis)) << "re-armed for the next crisis";
}

TEST_F(BotMoveRestraintTest, HeroesMoveOnlyInAPlanWindowWithinTheWaveBudgetAndAfterTheirDwell)
{
    hero->_movesPerWave = 2;
    BotMoveGovernor governor(captain, hero);
    EXPECT_FALSE(governor.CanMoveHeroes()) << "no window before a new wave or hero";
    governor.OpenHeroWindow();
    ASSERT_TRUE(governor.CanMoveHeroes());
    const Lockstep::EntityHandle first { 1, 1 };
    const Lockstep::EntityHandle second { 2, 1 };
    // The second handle is the hero that changed places with the first. Both were moved, so both
    // must wait before moving again.
    governor.RecordHeroMove(first, second, true);
    EXPECT_FALSE(governor.IsHeroDwellOver(first));
    EXPECT_FALSE(governor.IsHeroDwellOver(second)) << "a swap partner dwells too";
    EXPECT_TRUE(governor.IsHeroDwellOver({ 3, 1 }));
    // A plain move has no partner and passes an empty handle. It is the second recorded move,
    // which uses up the budget of 2.
    governor.RecordHeroMove(Lockstep::EntityHandle { 3, 1 }, {}, false);
    EXPECT_FALSE(governor.CanMoveHeroes()) << "two moves a wave";
    Wait(20.0);
    // Dwell is kept per hero, apart from the window and the wave budget. The first hero is free
    // again after 20 s, but that alone does not allow a move.
    EXPECT_TRUE(governor.IsHeroDwellOver(first));
    EXPECT_FALSE(governor.CanMoveHeroes()) << "the window closed after six seconds";
}

} // namespace
} // namespace Morvane::Template
