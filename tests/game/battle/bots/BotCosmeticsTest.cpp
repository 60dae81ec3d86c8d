/*
 * Checks how a bot's cosmetic items are chosen from the shipped profile-item table. One path
 * passes a recorded owner through the resolver, which must swap items a bot may not wear for
 * normal ones. The other sets up a match session from a persona collection and reads the looks
 * drawn from that collection's pools. Both take their seed from the hashed nickname, so a bot
 * keeps its looks. The session is static state, so it is cleared after each test.
 */
#include "SourceDir.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The looks a bot wears, over the shipped profile-item table.
class BotCosmeticsTest : public ::testing::Test {
protected:
    void TearDown() override { BotMatchSession::Clear(); }
    static bool IsNormal(const std::shared_ptr<SpecData_UserProfile>& table, int index, EProfileType type)
    {
        // An index the table doesn't know gives a null row, which counts as not normal.
        const auto row = table->GetByProfileIndex(index);
        return row && row->ProfileType == type && !row->IsServerReward && !row->IsHidden;
    }

    // GoogleTest builds a new fixture for each test, so the table is loaded again every time.
    std::shared_ptr<SpecData_UserProfile> table
        = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables")->GetSpecData<SpecData_UserProfile>();
};

TEST_F(BotCosmeticsTest, ARecordedPlayersServerOnlyOrUnknownItemsBecomeNormalOnesAndAffixesFallBackToDefaults)
{
    int serverOnlyFrame = 0;
    // The last match wins; 0 remains if the table has no such frame, and the assertion below then
    // stops the test.
    for (const auto& row : table->GetListByType(EProfileType::Frame))
        if (row->IsServerReward)
            serverOnlyFrame = row->ProfileIndex;
    ASSERT_GT(serverOnlyFrame, 0) << "the shipped table has a frame only the server grants";
    const int picture = table->GetDefaultByType(EProfileType::Profile)->ProfileIndex;

    CX::StageGetBotScriptResponse_Owner owner;
    owner.profile = picture;
    owner.profile_frame = serverOnlyFrame;
    owner.title = 99'999'999;
    const auto seed = BotMatchSession::HashNickname("Mossbell");
    const BotCosmeticSet set = BotCosmeticResolver::Resolve(table, owner, seed);
    EXPECT_EQ(set.ProfileIdx, picture) << "a normal item stays";
    EXPECT_TRUE(IsNormal(table, set.FrameIdx, EProfileType::Frame)) << set.FrameIdx;
    EXPECT_TRUE(IsNormal(table, set.TitleIdx, EProfileType::Title)) << set.TitleIdx;
    // The owner was given no prefix or suffix, so both must come from the table's defaults.
    EXPECT_EQ(set.NamePrefixIdx, BotCosmeticResolver::GetDefaultIndex(table, EProfileType::Prefix));
    EXPECT_EQ(set.NameSuffixIdx, BotCosmeticResolver::GetDefaultIndex(table, EProfileType::Suffix));
    const BotCosmeticSet again = BotCosmeticResolver::Resolve(table, owner, seed);
    EXPECT_EQ(again.FrameIdx, set.FrameIdx) << "the same nickname wears the same items";
    EXPECT_EQ(BotCosmeticResolver::Resolve(table, std::nullopt, seed).ProfileIdx, 0) << "nothing to sanitise";
}

TEST_F(BotCosmeticsTest, APersonaWithoutARecordingWearsItsCollectionsPoolsByItsLevel)
{
    BotProfileCollection collection;
    collection._profiles = { BotProfileData {} };
    collection._profiles[0]._nickname = "Pip Quill";
    collection._profiles[0]._playerLevel = 2;
    LevelRangeEntry plain, dressed;
    plain.ThresholdLevel = 1;
    plain.UseRandomProfile = true;
    dressed.ThresholdLevel = 5;
    dressed.UseRandomProfile = dressed.UseRandomFrame = true;
    // The higher threshold stands first, so the lookups below also show that a curve is found
    // whatever the list order.
    collection._levelCurves = { dressed, plain };
    collection._profileList = { 41101, 41102, 41103 };
    // Filled although no frame is expected, so that the zero below comes from the level's curve
    // and not from an empty pool.
    collection._frameList = { 42002, 42003 };
    EXPECT_EQ(collection.ResolveCurve(3).ThresholdLevel, 1);
    EXPECT_EQ(collection.ResolveCurve(9).ThresholdLevel, 5);
    EXPECT_EQ(collection.ResolveCurve(0).ThresholdLevel, 1) << "below every threshold: the nearest";
    EXPECT_EQ(BotProfileCollection {}.ResolveCurve(4).IntelligencePercent, 20);

    std::optional<BotProfile> profile;
    ASSERT_TRUE(BotMatchSession::TrySetupFromCollection(collection, {}, 2, profile, false));
    // Needs the session set up above, whose persona supplies the nickname and level.
    BotMatchSession::EnsureCosmetics(table);
    const auto looks = BotMatchSession::Cosmetics();
    ASSERT_TRUE(looks);
    EXPECT_EQ(looks->ProfileIdx,
        BotMatchSession::PickFrom(collection._profileList, BotMatchSession::HashNickname("Pip Quill")));
    EXPECT_EQ(looks->FrameIdx, 0) << "a level-2 persona wears no random frame";
    EXPECT_EQ(looks->TitleIdx, 0);

    EXPECT_EQ(static_cast<uint32_t>(BotMatchSession::HashNickname("")), 2166136261u);
    // The index is -1 modulo 3 taken as 2, hence 9; casting -1 to unsigned 32 bits would give a
    // multiple of three and pick 7.
    EXPECT_EQ(BotMatchSession::PickFrom({ 7, 8, 9 }, -1), 9) << "a negative seed wraps";
    EXPECT_EQ(BotMatchSession::PickFrom({}, 5), 0);
}

} // namespace
} // namespace Morvane::Template
