/*
 * Runs FirebaseRemoteConfigManager over DesktopRemoteConfig, which takes its values from a JSON
 * file in a temporary folder. A test writes the file, lets the manager initialize or fetch, and
 * then reads the getters, since file values show up only through a fetch. The server address is
 * expected from CavrixConfig::BaseUrl and not from the file.
 */
#include "platform/remoteconfig/DesktopRemoteConfig.h"

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/device/FileText.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/CavrixConfig.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/services/FirebaseRemoteConfigManager.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Morvane::Platform {
namespace {

/// The remote configuration over the desktop's service: a settings file and the connection's address.
class DesktopRemoteConfigTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        scene.CreateRoot("hub")->AddComponent<Template::EventHub>()->SetEventChannelManager(
            Template::EventChannelManager::Game());
        // BaseUrl is static, so its old value is kept and put back in TearDown; otherwise later
        // tests would run with this address.
        savedUrl = CavrixConfig::BaseUrl;
        CavrixConfig::BaseUrl = "https://127.0.0.1:48123";
        Template::IRemoteConfigClient::SetCurrent(&service);
        manager = scene.CreateRoot("boot")->AddComponent<Template::FirebaseRemoteConfigManager>();
    }
    void TearDown() override
    {
        Template::IRemoteConfigClient::SetCurrent(nullptr);
        CavrixConfig::BaseUrl = savedUrl;
        SceneFixture::TearDown();
    }
    // Opening the stream truncates the file, so a write replaces all earlier keys. The temporary
    // stream closes at the end of the statement, which puts the full text on disk before the next
    // fetch.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    Engine::Testing::TemporaryFolder folder;
    std::filesystem::path file = folder.Path() / "RemoteConfig.json";
    // Members are built in declaration order: the service needs the file path, and the path needs
    // the folder.
    DesktopRemoteConfig service { file };
    std::string savedUrl;
    Engine::Ref<Template::FirebaseRemoteConfigManager> manager;
};

TEST_F(DesktopRemoteConfigTest, TheFileReplacesTheDefaultsAndTheBackendIsTheConnections)
{
    Write(R"({"is_maintenance": true, "client_bot_probability": 250, "maintenance_message": "later"})");
    // The file already says true and 250, yet the getters still answer with the defaults false and
    // 40.
    EXPECT_FALSE(manager->IsMaintenance());
    EXPECT_EQ(manager->ClientBotProbability(), 40);
    EXPECT_EQ(manager->GetString("maintenance_message", "asked"), "asked") << "nothing but defaults before a fetch";

    auto initializing = manager->Initialize();
    ASSERT_TRUE(manager->IsRemoteConfigFetched());
    EXPECT_EQ(manager->GetServerUrl(), "https://127.0.0.1:48123");
    EXPECT_TRUE(manager->IsMaintenance());
    EXPECT_EQ(manager->MaintenanceMessage(), "later");
    // The probability is held to the range 0 to 100: the file's 250 reads as 100, and the -5
    // fetched below reads as 0.
    EXPECT_EQ(manager->ClientBotProbability(), 100);
    EXPECT_TRUE(manager->CouponIosEnabled()) << "a key the file leaves out keeps its default";
    EXPECT_TRUE(manager->IsLevelRangeMatchingEnabled());

    Write(R"({"client_bot_probability": -5})");
    ASSERT_TRUE(manager->FetchAndActivateAsync().Result());
    EXPECT_EQ(manager->ClientBotProbability(), 0);
}

TEST_F(DesktopRemoteConfigTest, StartUpWaitsUntilTheFileCanBeReadAndTheShippedOneIsComplete)
{
    Write("{not json");
    auto initializing = manager->Initialize();
    // The broken file stays in place for ten long ticks. Start-up must neither finish nor give up,
    // because the good file written next has to be picked up without a second call to Initialize.
    Ticks(10, 1.0);
    EXPECT_FALSE(manager->IsRemoteConfigFetched());
    EXPECT_FALSE(errors.empty());

    Write(Engine::ReadFileText(MorvaneSourceDir() / "content" / "settings" / "RemoteConfig.json").value_or(""));
    Ticks(4, 1.0);
    ASSERT_TRUE(manager->IsRemoteConfigFetched());
    EXPECT_FALSE(manager->IsMaintenance());
    EXPECT_EQ(manager->ClientBotProbability(), 40);
    EXPECT_EQ(manager->LiveServerUrl(), "https://127.0.0.1:48123");
    // Asks the service itself, because the manager would cover a missing key with its default and
    // hide the gap.
    for (const char* key :
        { "is_maintenance", "maintenance_message", "review_popup", "send_iap_log_for_meta", "send_iap_log_for_firebase",
            "ios_coupon_enabled", "client_bot_probability", "level_range_matching_enabled" })
        EXPECT_TRUE(service.Fetch()->contains(key)) << key;
}

} // namespace
} // namespace Morvane::Platform
