/*
 * Checks the mapping between simulation and view positions, and the facing helpers beside it. The
 * mapping has three forms: identity, a mirror in y for the second coop player, and a shift in x
 * per lane for PvP. It is static state chosen by the last initialising call, so the fixture resets
 * it after each test.
 */
#include "game/battle/rules/view/ViewPositionHelper.h"

#include "game/battle/rules/view/FacingHelper.h"
#include "game/battle/rules/view/FirePointHelper.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Morvane::Template {
namespace {

class ViewPositionHelperTest : public ::testing::Test {
protected:
    void TearDown() override { ViewPositionHelper::Reset(); }
};

TEST_F(ViewPositionHelperTest, TheSecondCoopPlayerSeesUnitsAndCellsMirroredAboutTheirOwnLines)
{
    ViewPositionHelper::Initialize(true, -4.0f, 6.0f, 2.5f);
    // The unit line is the midpoint of −4 and 6, y 1, so 2 becomes 2 × 1 − 2 = 0; cells mirror
    // about 2.5, so 2 becomes 5 − 2 = 3. The way back uses the same formula, and x is kept.
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1, 2), glm::vec3(1, 0, 0));
    EXPECT_EQ(ViewPositionHelper::ViewToQuantum(1, 0), glm::vec3(1, 2, 0));
    EXPECT_EQ(ViewPositionHelper::CellToView(1, 2), glm::vec3(1, 3, 0));
    EXPECT_EQ(ViewPositionHelper::CellToView(1, 1, 2), glm::vec3(1, 3, 0));
    EXPECT_EQ(ViewPositionHelper::ViewToCellQuantum(1, 3), glm::vec3(1, 2, 0));
    EXPECT_EQ(ViewPositionHelper::FlipDirection({ 0.5f, 1, 0 }), glm::vec3(0.5f, -1, 0));
}

TEST_F(ViewPositionHelperTest, ANanCellCentreMirrorsCellsAboutThePlayersMidpoint)
{
    ViewPositionHelper::Initialize(true, -4.0f, 6.0f, std::numeric_limits<float>::quiet_NaN());
    // The line is y 1 again, so 2 becomes 0; a centre of 2.5 would give 3.
    EXPECT_EQ(ViewPositionHelper::CellToView(1, 2), glm::vec3(1, 0, 0));
}

TEST_F(ViewPositionHelperTest, TheFirstPlayerAndAnUninitialisedViewAreTheIdentity)
{
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1, 2), glm::vec3(1, 2, 0));
    ViewPositionHelper::Initialize(false, -4.0f, 6.0f, 0.0f);
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1, 2), glm::vec3(1, 2, 0));
    EXPECT_EQ(ViewPositionHelper::CellToView(1, 2), glm::vec3(1, 2, 0));
    EXPECT_EQ(ViewPositionHelper::FlipDirection({ 0, 1, 0 }), glm::vec3(0, 1, 0));
}

TEST_F(ViewPositionHelperTest, PvpShiftsEachLaneIntoTheColumnOfItsViewSlot)
{
    // The local lane 2 is shown in slot 0, the leftmost column. A lane's shift is the centre of
    // its slot minus its own centre: lane 2 moves by −3 − 1 = −4, lane 0 goes to slot 2 and moves
    // by 1 − (−3) = 4.
    ViewPositionHelper::InitializePvp(2, std::vector<float> { -3, -1, 1, 3 });
    struct Case {
        int32_t lane;
        int32_t viewSlot;
        float shift;
    };
    for (const Case c : { Case { 2, 0, -4 }, Case { 3, 1, -4 }, Case { 0, 2, 4 }, Case { 1, 3, 4 } }) {
        SCOPED_TRACE(c.lane);
        EXPECT_EQ(ViewPositionHelper::ViewSlotForLane(c.lane), c.viewSlot);
        EXPECT_EQ(ViewPositionHelper::LaneForViewSlot(c.viewSlot), c.lane);
        EXPECT_EQ(ViewPositionHelper::LaneOffsetX(c.lane), c.shift);
        // A point 0.25 right of the centre shows that the lane's shift applies off its centre too:
        // lane 2 gives 1.25, shown at −2.75. These values are exact in binary, so plain equality
        // holds.
        const float simX = -3.0f + 2.0f * float(c.lane) + 0.25f;
        EXPECT_EQ(ViewPositionHelper::SimToViewX(simX), simX + c.shift);
        EXPECT_EQ(ViewPositionHelper::ViewToSimX(simX + c.shift), simX);
    }
    // Y and directions never change in PvP.
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1.0f, 5.0f), glm::vec3(-3, 5, 0));
    EXPECT_EQ(ViewPositionHelper::FlipDirection({ 0, 1, 0 }), glm::vec3(0, 1, 0));
    EXPECT_EQ(ViewPositionHelper::CellToView(0, 0.0f, 5.0f), glm::vec3(4, 5, 0));
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(0), 1.0f);
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(3), 1.0f);
}

TEST_F(ViewPositionHelperTest, APointBetweenTwoLaneCentresBelongsToTheLowerLane)
{
    ViewPositionHelper::InitializePvp(1, std::vector<float> { -3, -1, 1, 3 });
    // −2 is as far from −3 as from −1, and the tie goes to lane 0.
    EXPECT_EQ(ViewPositionHelper::NearestLane(-2.0f), 0);
    EXPECT_EQ(ViewPositionHelper::NearestLane(0.0f), 1);
}

TEST_F(ViewPositionHelperTest, TooFewLaneCentresLeaveXUnchanged)
{
    // Three centres cannot place four lanes, so no shift is applied. The nearest lane falls back
    // to 0 when there are no centres.
    ViewPositionHelper::InitializePvp(1, std::vector<float> { -3, -1, 1 });
    EXPECT_EQ(ViewPositionHelper::SimToViewX(-3.0f), -3.0f);
    EXPECT_EQ(ViewPositionHelper::LaneOffsetX(0), 0.0f);
    ViewPositionHelper::InitializePvp(1, std::nullopt);
    EXPECT_EQ(ViewPositionHelper::ViewToSimX(2.0f), 2.0f);
    EXPECT_EQ(ViewPositionHelper::NearestLane(2.0f), 0);
}

class InitializedCounter final : public Engine::Object {
public:
    void Handle() { ++Count; }
    int Count = 0;
};

TEST_F(ViewPositionHelperTest, ResetDropsTheSubscribersAndTheMapping)
{
    auto counter = Engine::New<InitializedCounter>();
    ViewPositionHelper::OnInitialized.Subscribe(counter.Get(), &InitializedCounter::Handle);
    ViewPositionHelper::Initialize(true, 0, 10, 5);
    EXPECT_EQ(counter->Count, 1);
    EXPECT_TRUE(ViewPositionHelper::IsInitialized());
    ViewPositionHelper::Reset();
    EXPECT_FALSE(ViewPositionHelper::IsInitialized());
    EXPECT_EQ(ViewPositionHelper::QuantumToView(1, 2), glm::vec3(1, 2, 0));
    // The count staying at 1 shows that Reset removed the subscriber, so whoever must hear a later
    // set-up has to subscribe again.
    ViewPositionHelper::InitializePvp(0, std::nullopt);
    EXPECT_EQ(counter->Count, 1);
}

TEST_F(ViewPositionHelperTest, TheLocalTeamFacesUpAndThePartnerDown)
{
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(0), 1.0f);
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(1), -1.0f);
    ViewPositionHelper::Initialize(true, 0, 10, 5);
    // Flipping the view swaps the signs: the team that faced up now faces down.
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(0), -1.0f);
    EXPECT_EQ(FirePointHelper::GetTeamDirectionY(1), 1.0f);
}

TEST(FacingHelperTest, FacingFollowsTheTargetsSideAndIsNeutralWithoutAGame)
{
    EXPECT_EQ(FacingHelper::ComputeDirectionX(1, 2), 1);
    EXPECT_EQ(FacingHelper::ComputeDirectionX(2, 1), -1);
    EXPECT_EQ(FacingHelper::ComputeDirectionX(2, 2), 0);
    // The target is to the right, yet the result is 0 because no game is running.
    EXPECT_EQ(FacingHelper::ComputeDeterministicX({ 1, 1 }, { 2, 1 }), 0);
}

} // namespace
} // namespace Morvane::Template
