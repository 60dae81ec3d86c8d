/*
 * Loads the settings file from the source tree and checks the shape of the key and the secret, not
 * their values.
 */
#include "SourceDir.h"
#include "game/services/analytics/SingularManager.h"

#include <gtest/gtest.h>
#include <regex>

namespace Morvane::Template {
namespace {

TEST(AttributionSettingsTest, TheShippedAccountHasTheFormsTheSuiteTakes)
{
    SingularManager::ConfigureFromFile(MorvaneSourceDir() / "content/settings/AttributionSettings.json");
    EXPECT_TRUE(std::regex_match(SingularManager::SDK_KEY(), std::regex("[a-z]+_[0-9a-f]{8}")));
    // With the pattern above, 19 characters mean ten letters, the underscore and eight hex digits.
    EXPECT_EQ(SingularManager::SDK_KEY().size(), 19u);
    EXPECT_TRUE(std::regex_match(SingularManager::SDK_SECRET(), std::regex("[0-9a-f]{32}")));
}

} // namespace
} // namespace Morvane::Template
