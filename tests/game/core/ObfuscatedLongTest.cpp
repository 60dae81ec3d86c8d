/*
 * Checks that a masked 64-bit integer gives back what was stored, and that the preference helpers
 * keep strings, floats, records, lists and maps. The preference test opens a temporary data folder
 * first and holds it to its end, then takes the same keys from missing through saved to damaged.
 */
#include "game/core/util/ObfuscatedLong.h"

#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "game/core/util/PreferenceUtil.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

namespace Util {

enum class EPrefKey : int32_t { Volume = 0 };
ENUM_NAMES(EPrefKey, Volume)

struct PrefRecord {
    int32_t level = 1;
    std::string name = "default";
    FIELDS(PrefRecord, level, name)
};

namespace {

TEST(ObfuscatedLongTest, KeepsTheValueMasked)
{
    ObfuscatedLong value;
    EXPECT_EQ(value.Value(), 0);
    EXPECT_EQ(value.Key(), 0);
    // Storing zero still draws a key, so a stored 0 differs from a value never set: both read as
    // 0, but only the latter has key 0.
    value.SetValue(0);
    EXPECT_NE(value.Key(), 0);
    EXPECT_EQ(value.Value(), 0);

    for (const int64_t v :
        { int64_t { 1234 }, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() }) {
        value.SetValue(v);
        EXPECT_EQ(value.Value(), v);
        EXPECT_NE(value.Encoded(), v);
    }
    const ObfuscatedLong copy = value;
    EXPECT_EQ(copy.Key(), value.Key());
    // A copy shares the key, while the same number set in another object is encoded differently.
    // Equal values therefore cannot be recognised by comparing Encoded().
    ObfuscatedLong other;
    other.SetValue(value.Value());
    EXPECT_NE(other.Encoded(), value.Encoded());
}

TEST(ObfuscatedLongTest, PreferenceUtilReadsMissingAndEmptyAsNothing)
{
    Engine::Testing::TemporaryFolder folder;
    Engine::DataFolder data(folder / "data");
    PreferenceUtil::SaveString("empty", "");
    EXPECT_FALSE(PreferenceUtil::Load("empty"));
    EXPECT_FALSE(PreferenceUtil::Load("missing"));
    // Saved through the enum and found again under the text "Volume". The fallback 1.0f differs
    // from the saved 0.5f, so a missed lookup would show.
    PreferenceUtil::SaveFloat(EPrefKey::Volume, 0.5f);
    EXPECT_TRUE(PreferenceUtil::HasKey("Volume"));
    EXPECT_EQ(PreferenceUtil::LoadFloat(EPrefKey::Volume, 1.0f), 0.5f);

    EXPECT_FALSE(PreferenceUtil::HasKey<PrefRecord>());
    EXPECT_EQ(PreferenceUtil::Load<PrefRecord>().name, "default");
    PreferenceUtil::Save(PrefRecord { 7, "saved" });
    EXPECT_EQ(PreferenceUtil::Load<PrefRecord>().level, 7);

    EXPECT_TRUE(PreferenceUtil::LoadList<int32_t>("list").empty());
    PreferenceUtil::SaveList<int32_t>("list", { 3, 1, 2 });
    EXPECT_EQ(PreferenceUtil::LoadList<int32_t>("list"), (std::vector<int32_t> { 3, 1, 2 }));
    PreferenceUtil::SaveDict<std::string, int32_t>("dict", { { "a", 1 } });
    EXPECT_EQ(
        (PreferenceUtil::LoadDict<std::string, int32_t>("dict")), (std::map<std::string, int32_t> { { "a", 1 } }));

    // Corrupted entries read as the defaults.
    PreferenceUtil::SaveString(std::string(Engine::TypeOf<PrefRecord>().name), "{\"level\": ");
    // The record lives under its type name, so the cut-off JSON has replaced the saved one, and
    // "default" comes back instead of "saved".
    EXPECT_EQ(PreferenceUtil::Load<PrefRecord>().name, "default");
    // This text decodes from Base64 and fails only as JSON; the map below fails already at the
    // decoding.
    PreferenceUtil::SaveString("list", Engine::Base64::Encode(Engine::AsBytes("[1, \"two\"")));
    EXPECT_TRUE(PreferenceUtil::LoadList<int32_t>("list").empty());
    PreferenceUtil::SaveString("dict", "not base64 !");
    EXPECT_TRUE((PreferenceUtil::LoadDict<std::string, int32_t>("dict")).empty());
}

} // namespace
} // namespace Util
