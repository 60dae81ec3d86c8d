/*
 * Checks the profile, emoticon and bot name tables, mostly on one shared set of profile rows. The
 * first tests read defaults, lists and single rows straight from the tables. The last one loads
 * the same rows next to a reward range and faulty emoticons, and checks both what the content
 * rules report and what they must leave out.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/profile/SpecData_BotNickname.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/reward/SpecData_RewardDef.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectProblems;
using Testing::Joined;
using Testing::TableFrom;

// Several tests lean on the details of these rows. Frame has two defaults after a plain row,
// Suffix and Profile have no row, and 44001 lies outside the reward range used in the last test.
// Changing a row shifts the expectations there.
constexpr std::string_view Profiles = R"([
    {"idx": 1, "ProfileType": "Title", "ProfileIndex": 43001, "IsDefault": true},
    {"idx": 2, "ProfileType": "Title", "ProfileIndex": 43002},
    {"idx": 3, "ProfileType": "Frame", "ProfileIndex": 42001},
    {"idx": 4, "ProfileType": "Frame", "ProfileIndex": 42002, "IsDefault": true},
    {"idx": 5, "ProfileType": "Frame", "ProfileIndex": 42003, "IsDefault": true},
    {"idx": 6, "ProfileType": "Prefix", "ProfileIndex": 44001, "IsDefault": true, "ColorString": ["#ff0000"]}])";

TEST(ProfileTables, DefaultsAreTheFirstDefaultRowOfTheirType)
{
    const auto profiles = TableFrom<SpecData_UserProfile>(Profiles);
    // Idx 3 is the first Frame but no default, and idx 5 is a later default, so idx 4 must win.
    EXPECT_EQ(profiles->GetDefaultByType(EProfileType::Frame)->idx, 4);
    EXPECT_EQ(profiles->GetDefaultByType(EProfileType::Title)->idx, 1);
    EXPECT_FALSE(profiles->GetDefaultByType(EProfileType::Suffix));
    // A type that has rows but no default also gives an empty result; its first row is not used in
    // place of one.
    EXPECT_FALSE(
        TableFrom<SpecData_UserProfile>(R"([{"ProfileType": "Frame"}])")->GetDefaultByType(EProfileType::Frame));
    EXPECT_EQ(profiles->GetByProfileIndex(42003)->idx, 5);
    EXPECT_EQ(profiles->GetData(6)->ColorString, std::vector<std::string> { "#ff0000" });
    EXPECT_FALSE(profiles->GetData(7));
}

TEST(ProfileTables, OnlyTheDefaultTitleIsTheEmptyOption)
{
    const auto profiles = TableFrom<SpecData_UserProfile>(Profiles);
    EXPECT_TRUE(SpecData_UserProfile::IsEmptyOption(*profiles->GetData(1)));
    // Each of these misses one condition: 2 is a title but no default, while 4 and 6 are defaults
    // of other types.
    for (int idx : { 2, 4, 6 })
        EXPECT_FALSE(SpecData_UserProfile::IsEmptyOption(*profiles->GetData(idx))) << idx;
}

TEST(ProfileTables, ListByTypeIsTheCallersOwn)
{
    const auto profiles = TableFrom<SpecData_UserProfile>(Profiles);
    auto frames = profiles->GetListByType(EProfileType::Frame);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->idx, 3);
    // Erasing from the returned list must not touch the table, so a second call still finds three
    // frames.
    frames.erase(frames.begin());
    EXPECT_EQ(profiles->GetListByType(EProfileType::Frame).size(), 3u);
    EXPECT_TRUE(profiles->GetListByType(EProfileType::Suffix).empty());
}

TEST(ProfileTables, EmoticonsAndBotNamesByNumber)
{
    const auto emoticons = TableFrom<SpecData_Emoticon>(
        R"([{"Id": 3, "Sprite": "emotes/cry", "Prefab": "battle/Emote", "Duration": 2.5}])");
    EXPECT_EQ(emoticons->GetEmoticonData(3)->Sprite, "emotes/cry");
    EXPECT_FALSE(emoticons->GetEmoticonData(4));
    const auto bots = TableFrom<SpecData_BotNickname>(R"([{"Idx": 2, "Nickname": "Pip"}])");
    EXPECT_EQ(bots->GetData(2)->Nickname, "Pip");
    EXPECT_FALSE(bots->GetData(1));
}

TEST(ProfileTables, RulesWantADefaultPerTypeAndProfileRewards)
{
    SpecDataManager store;
    // The range 42001 to 43999 covers the frames and titles but not the prefix 44001. The second
    // emoticon repeats Id 1 and has no Duration, so one row yields two problems.
    store.SpecDataList({
        TableFrom<SpecData_UserProfile>(Profiles),
        TableFrom<SpecData_RewardDef>(R"([{"RewardType": "Profile", "StartAddress": 42001, "EndAddress": 43999}])"),
        TableFrom<SpecData_Emoticon>(R"([{"Id": 1, "Duration": 2}, {"Id": 1}])"),
    });
    const std::string problems = Joined(SpecDataRules::Check(store));
    // Rows count from 0, so row 5 is the entry with idx 6.
    ExpectProblems(problems, {
        "UserProfile.json: no default row of type Profile",
        "UserProfile.json: no default row of type Suffix",
        "UserProfile.json row 5: profile index 44001 lies outside the Profile range",
        "Emoticon.json row 1: emoticon 1 is used twice",
        "Emoticon.json row 1: an emoticon must stay shown for some time",
    });
    // Frame has two defaults, and having more than one must not be reported as having none.
    EXPECT_EQ(problems.find("UserProfile.json: no default row of type Frame"), std::string::npos);
    // 43001 lies inside the range, so its number must not turn up in any problem.
    EXPECT_EQ(problems.find("43001"), std::string::npos);
}

} // namespace
} // namespace Morvane::Template
