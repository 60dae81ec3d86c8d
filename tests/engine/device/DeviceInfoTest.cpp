/*
 * Checks how a POSIX locale name becomes a language and a culture name, and that the facts about
 * the machine are filled in.
 */
#include "engine/device/DeviceInfo.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DeviceInfoTest, LocalesGiveLanguageAndCulture)
{
    using L = SystemLanguage;
    // What follows '.' or '@' is dropped and '_' becomes '-', so "de_DE@euro" gives "de-DE".
    // Chinese is split by region: CN and SG are simplified, TW and HK traditional, and a bare "zh"
    // stays undecided. An unknown language keeps its culture name, while C, POSIX and empty text
    // count as English without one.
    const std::pair<std::string_view, LocaleFacts> cases[] = {
        { "ko_KR.UTF-8", { L::Korean, "ko-KR" } },
        { "en_US", { L::English, "en-US" } },
        { "de_DE@euro", { L::German, "de-DE" } },
        { "pt_BR.utf8", { L::Portuguese, "pt-BR" } },
        { "ja", { L::Japanese, "ja" } },
        { "zh", { L::Chinese, "zh" } },
        { "zh_CN.UTF-8", { L::ChineseSimplified, "zh-CN" } },
        { "zh_SG", { L::ChineseSimplified, "zh-SG" } },
        { "zh_TW.UTF-8", { L::ChineseTraditional, "zh-TW" } },
        { "zh_HK", { L::ChineseTraditional, "zh-HK" } },
        { "in_ID", { L::Indonesian, "in-ID" } },
        { "ms_MY.UTF-8", { L::Unknown, "ms-MY" } },
        { "sr_RS@latin", { L::Unknown, "sr-RS" } },
        { "C.UTF-8", { L::English, "" } },
        { "POSIX", { L::English, "" } },
        { "", { L::English, "" } },
    };
    for (const auto& [locale, facts] : cases) {
        const auto parsed = DeviceInfo::ParseLocale(locale);
        EXPECT_EQ(parsed.language, facts.language) << locale;
        EXPECT_EQ(parsed.cultureName, facts.cultureName) << locale;
    }
    EXPECT_EQ(EnumName(L::ChineseSimplified), "ChineseSimplified");
}

TEST(DeviceInfoTest, MachineFactsAreNeverEmpty)
{
    EXPECT_FALSE(DeviceInfo::Model().empty());
    EXPECT_NE(DeviceInfo::OperatingSystem().find("Linux"), std::string::npos) << DeviceInfo::OperatingSystem();
    // The version is shared by the whole process, so the old value is put back for later tests.
    const auto before = DeviceInfo::AppVersion();
    DeviceInfo::SetAppVersion("1.2.3");
    EXPECT_EQ(DeviceInfo::AppVersion(), "1.2.3");
    DeviceInfo::SetAppVersion(before);
}

} // namespace
} // namespace Engine
