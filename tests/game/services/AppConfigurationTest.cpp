#include "game/services/AppConfiguration.h"

#include "OutGameFixture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/Node.h"
#include "game/core/LocalizationStage.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/lobby/UserPatrolModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserSettingModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {
namespace {

using Engine::Owned;

class LanguageLog final : public Engine::Object {
public:
    void Changed() { ++changes; }
    int changes = 0;
};

class AppConfigurationTest : public Testing::OutGameFixture, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        OpenTexts();
        log = Engine::New<LanguageLog>();
        setting->OnLanguageChanged.Subscribe(log.Get(), &LanguageLog::Changed);
    }
    void TearDown() override
    {
        setting->OnLanguageChanged.Unsubscribe(log.Get(), &LanguageLog::Changed);
        OutGameFixture::TearDown();
        CloseTexts();
    }

    Engine::Ref<AppConfiguration> Make()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("App Configuration")->AddComponent<AppConfiguration>();
    }
    void Run(const Engine::Ref<AppConfiguration>& configuration)
    {
        auto running = configuration->Initialize();
        Tick();
        ASSERT_TRUE(running.IsDone());
    }
    /// The patrol clock, which the server clock set while it ran on from `from`: within a second of it.
    bool PatrolClockSetAt(const Engine::DateTime& from) const
    {
        const Engine::Ticks after = data->UserPatrolModel()->GetRecentPatrolRewardTime() - from;
        return after.count() >= 0 && after.count() < Engine::DateTime::TicksPerSecond;
    }
    ELocalization Chosen() const { return data->UserSettingModel()->Language(); }

    Owned<LanguageLog> log;
};

TEST_F(AppConfigurationTest, ALanguageIsChosenOnceAndTheServerCodeMustMatchExactly)
{
    // No choice yet: the device's language is taken and kept as the player's.
    ASSERT_EQ(Chosen(), ELocalization::None);
    const Engine::Ref<AppConfiguration> configuration = Make();
    configuration->SetupLocalization();
    EXPECT_EQ(Chosen(), AppConfiguration::GetCurrentCountry());
    EXPECT_EQ(setting->CurrentLanguage(), Chosen());
    EXPECT_TRUE(configuration->HasUserLocalData());

    // A choice that stands is kept, whatever the device says; the same language raises no change.
    data->UserSettingModel()->SetLanguage(ELocalization::Kr);
    const int before = log->changes;
    configuration->SetDeviceLanguage();
    EXPECT_EQ(setting->CurrentLanguage(), ELocalization::Kr);
    EXPECT_EQ(log->changes, before + (AppConfiguration::GetCurrentCountry() == ELocalization::Kr ? 0 : 1));
    configuration->SetDeviceLanguage();
    EXPECT_EQ(log->changes, before + (AppConfiguration::GetCurrentCountry() == ELocalization::Kr ? 0 : 1));

    // The account's language from the server: only its exact code counts.
    const LoginLanguagePrefs prefs;
    for (const char* code : { "JA", "", "jp", "zh-cn" }) {
        configuration->ApplyServerLanguage(code);
        EXPECT_EQ(Chosen(), ELocalization::Kr) << code;
        EXPECT_EQ(setting->CurrentLanguage(), ELocalization::Kr) << code;
    }
    EXPECT_EQ(prefs.LoadSavedCode(), std::nullopt);
    configuration->ApplyServerLanguage("ja");
    EXPECT_EQ(Chosen(), ELocalization::Ja);
    EXPECT_EQ(setting->CurrentLanguage(), ELocalization::Ja);
    EXPECT_EQ(prefs.LoadSavedCode(), "ja");
    configuration->ApplyServerLanguage("zh-CN");
    EXPECT_EQ(setting->CurrentLanguage(), ELocalization::Cn);
    EXPECT_EQ(prefs.LoadSavedCode(), "zh-CN");
}

TEST_F(AppConfigurationTest, OnlyAPlayerBeforeTheFirstPlayGetsTheHeroesAndThePatrolClock)
{
    const Engine::DateTime now = Engine::DateTime::FromParts(2026, 12, 29, 8, 0, 0);
    SetNow(now);
    const auto heroes = tables->Manager()->GetSpecData<SpecData_HeroDef>();
    ASSERT_FALSE(heroes->datas.empty());

    // A player who played already: nothing is given.
    data->UserInfoModel()->SetFirstPlayDone(true);
    const std::vector<int> unlockedBefore = data->UserHeroModel()->GetUnlockHeros();
    Run(Make());
    EXPECT_EQ(data->UserHeroModel()->GetUnlockHeros(), unlockedBefore);
    EXPECT_EQ(data->UserPatrolModel()->GetRecentPatrolRewardTime(), Engine::DateTime::MinValue());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // A new player: every hero's unlock flag and the patrol clock from now.
    data->UserInfoModel()->SetFirstPlayDone(false);
    Run(Make());
    for (const HeroDefData& row : heroes->datas)
        EXPECT_TRUE(data->UserHeroModel()->IsUnlockHero(row.HeroIdx)) << row.HeroIdx;
    EXPECT_TRUE(PatrolClockSetAt(now));

    // A patrol clock set already is not moved by a later first run.
    SetNow(now.AddDays(1));
    Run(Make());
    EXPECT_TRUE(PatrolClockSetAt(now));
}

} // namespace
} // namespace Morvane::Template
