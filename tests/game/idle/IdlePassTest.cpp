/*
 * Checks a pass whose steps open as the season's best patrol wave rises and whose three reward
 * tracks become claimable separately. The fixture starts season 2 before each test. The tests push
 * progress through the season record, read the open steps back as (step, track) pairs and count
 * change notifications. The second test swaps in its own step table and builds another service
 * over it.
 */
#include "IdleFixture.h"
#include "game/idle/IdlePassService.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/idle/SpecData_IdlePass.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using Track = EPassRewardTrack;

constexpr int PassProduct = 800038;

class Listener final : public Engine::Object {
public:
    void Changed() { ++calls; }
    int calls = 0;
};

class IdlePassTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        pass = Engine::New<IdlePassService>(data, tables->Manager());
        Season().StartSeason(2, start);
    }
    void TearDown() override
    {
        // Released before the base teardown, because the service was built on the fixture's data
        // and tables.
        pass.Reset();
        IdleFixture::TearDown();
    }
    std::vector<std::pair<int, Track>> Claimable()
    {
        // With one blank entry already in the buffer, the expected pairs match only if
        // CollectClaimable replaces the contents instead of appending.
        std::vector<IdlePassClaimEntry> buffer { {} };
        pass->CollectClaimable(buffer);
        std::vector<std::pair<int, Track>> found;
        for (const auto& entry : buffer)
            found.emplace_back(entry.PassIdx, entry.Track);
        return found;
    }

    const DateTime start = DateTime::FromParts(2027, 1, 4);
    Engine::Owned<IdlePassService> pass;
};

TEST_F(IdlePassTest, StepsOpenWithTheClearedWaveTrackByTrack)
{
    const auto listener = Engine::New<Listener>();
    pass->OnProgressChanged().Subscribe(listener.Get(), &Listener::Changed);
    EXPECT_EQ(pass->GetClearedWave(), 0);
    EXPECT_FALSE(pass->HasClaimable());
    Season().UpdatePatrolBestWave(4); // wave 3 cleared: the first step (wave 3)
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(Claimable(), (std::vector<std::pair<int, Track>> { { 1, Track::Normal } }));
    std::vector<IdlePassClaimEntry> entries;
    pass->CollectClaimable(entries);
    pass->ClaimRewards(entries);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_FALSE(pass->HasClaimable());

    EXPECT_FALSE(pass->CanAffordMiddle());
    EXPECT_FALSE(pass->TryUnlockMiddle());
    EXPECT_FALSE(pass->IsMiddleUnlocked());
    // Adding exactly the price makes the zero balance below prove that the full cost was taken.
    wallet->Add(Gem, pass->MiddleCostAmount(), "Test");
    EXPECT_TRUE(pass->TryUnlockMiddle());
    EXPECT_EQ(wallet->Get(Gem), 0);
    // The count moved from 2 to 3, so the refused unlock above raised no notification.
    EXPECT_EQ(listener->calls, 3);
    // Unlocking twice is a caller error and throws, unlike being short of gems, which returns
    // false.
    EXPECT_THROW(pass->TryUnlockMiddle(), std::logic_error);

    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, start.AddDays(-2)); // last season's pass
    EXPECT_FALSE(pass->IsTrackActive(Track::Premium));
    data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, start.AddDays(1));
    EXPECT_TRUE(pass->IsTrackActive(Track::Premium));
    // The normal reward of step 1 was claimed above, so only the two newly active tracks remain.
    EXPECT_EQ(Claimable(), (std::vector<std::pair<int, Track>> { { 1, Track::Middle }, { 1, Track::Premium } }));
    EXPECT_EQ(pass->GetProductId(), "mrv_pass_idle");
    pass->OnProgressChanged().Unsubscribe(listener.Get(), &Listener::Changed);
}

TEST_F(IdlePassTest, TheWalkStopsAtTheFirstStepOutOfReach)
{
    Rows<SpecData_IdlePass>(R"([
        {"Idx": 1, "PassStep": 1, "Wave": 0, "NormalRewardIndex": 90038, "NormalRewardAmount": 1},
        {"Idx": 2, "PassStep": 2, "Wave": 5, "NormalRewardIndex": 90038, "NormalRewardAmount": 1},
        {"Idx": 3, "PassStep": 3, "Wave": 2, "NormalRewardIndex": 90038, "NormalRewardAmount": 1}])");
    const auto fresh = Engine::New<IdlePassService>(data, tables->Manager());
    std::vector<IdlePassClaimEntry> buffer;
    EXPECT_EQ(fresh->CollectClaimable(buffer), 1);
    EXPECT_EQ(buffer[0].PassIdx, 1);
    // Best wave 6 means wave 5 is cleared, which meets the thresholds 0, 5 and 2, so all three
    // steps pay.
    Season().UpdatePatrolBestWave(6);
    EXPECT_EQ(fresh->CollectClaimable(buffer), 3);
}

} // namespace
} // namespace Morvane::Template
