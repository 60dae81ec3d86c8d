#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/bots/decisions/MergeSpellDecision.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

const std::filesystem::path Content = std::filesystem::path(MORVANE_SOURCE_DIR) / "content";

/// The shipped bot assets load, and the rules that keep a bot from deadlocking hold in every profile.
TEST(BotContentTest, EveryShippedProfileLoadsAndMergesAtThreeCopies)
{
    for (const char* name : { "BotBehaviorProfile_Easy", "BotBehaviorProfile_Normal", "BotBehaviorProfile_Hard",
             "BotBehaviorProfile_HumanFill", "BotBehaviorProfile_Pvp" }) {
        SCOPED_TRACE(name);
        const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, name);
        EXPECT_TRUE(profile.PlayTypeParameters());
        bool merges = false;
        for (const BotBehaviorProfile::DecisionEntry& entry : profile.EnabledDecisions()) {
            ASSERT_TRUE(entry.Parameters()) << "an entry without parameters is ignored: " << entry._parameters;
            if (const auto merge = std::dynamic_pointer_cast<MergeSpellDecisionParameters>(entry.Parameters()))
                merges |= entry.IsEnabled() && merge->MinSpellsToTriggerMerge() == MergeSpellDecision::MERGE_COST;
        }
        EXPECT_TRUE(merges) << "without a merge at three copies a full board deadlocks";
    }
}

TEST(BotContentTest, ThePvpLanesHaveTheirOwnProfileAndAtLeastFourPersonas)
{
    const BotProfileResolver resolver = BotProfileResolver::LoadAsset(Content);
    EXPECT_EQ(resolver.GetProfileForPvp()._profileName, "Pvp");
    EXPECT_EQ(resolver.GetProfileForHumanFill()._profileName, "HumanFill");
    EXPECT_GE(resolver._pvpProfileCollection._profiles.size(), 4u);
    EXPECT_FALSE(resolver._pvpProfileCollection._levelCurves.empty());
    EXPECT_FALSE(resolver._pvpProfileCollection._profileList.empty());
    EXPECT_FALSE(resolver._pvpProfileCollection._frameList.empty());
}

} // namespace
} // namespace Morvane::Template
