/*
 * Drives SingularManager with DesktopSingular as the current suite and checks what arrives in the
 * suite's file. Logins are played by changing the shared ServerMy gamer id and raising its update
 * event, which the manager follows once it is initialized. The gamer id and the suite pointer are
 * static, so the fixture resets them around every test.
 */
#include "platform/analytics/DesktopSingular.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/account/ServerMy.h"
#include "game/services/analytics/SingularManager.h"
#include "game/store/SingularPurchaseAttribution.h"
#include "platform/LogLines.h"

#include <gtest/gtest.h>

namespace Morvane::Platform {
namespace {

/// The attribution bridge over the desktop's suite, which writes what it is told to a file.
class DesktopSingularTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        Template::ServerMy::Info().GamerId.clear();
        dataFolder.emplace(folder / "device");
        suite.emplace(folder / "analytics");
        Template::ISingularSdk::SetCurrent(&*suite);
    }
    void TearDown() override
    {
        // Disposed first, while the suite it reports to is still installed and alive.
        manager->Dispose();
        Template::ServerMy::Info().GamerId.clear();
        Template::ISingularSdk::SetCurrent(nullptr);
        BaseFixture::TearDown();
    }
    // Reduces each logged object to "kind value" for the kinds it contains and drops the rest. A
    // userId of "G-1" becomes "userId G-1", while an empty one becomes "userId " with its trailing
    // space.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& json : Testing::ReadLogLines(suite->File())) {
            for (const char* kind : { "event", "userId", "tracking", "adRevenue" })
                if (json.Contains(kind))
                    lines.push_back(std::string(kind) + " " + json.Member(kind).AsString());
        }
        return lines;
    }
    static void Login(const std::string& gamerId)
    {
        // What an account refresh does to the bridge: a new gamer id, then the update event.
        Template::ServerMy::Info().GamerId = gamerId;
        Template::ServerMy::Info().OnUpdateUserData.Raise();
    }

    Engine::Testing::TemporaryFolder folder;
    std::optional<Engine::DataFolder> dataFolder;
    std::optional<DesktopSingular> suite;
    Engine::Owned<Template::SingularManager> manager = Engine::New<Template::SingularManager>();
};

TEST_F(DesktopSingularTest, TheDeviceIdIsKeptForReceiptsAndTheUserIdFollowsTheGamerId)
{
    EXPECT_FALSE(Template::SingularPurchaseAttribution().Sdid()) << "not before the suite hands one out";
    manager->Initialize();
    const std::optional<std::string> sdid = Template::SingularPurchaseAttribution().Sdid();
    ASSERT_TRUE(sdid);
    EXPECT_EQ(sdid->size(), 36u);
    Login("G-1");
    Login("G-1");
    manager->ClearUserId();
    Login("G-1");
    // Four lines for three logins and a clear: the repeated G-1 writes nothing, the clear writes
    // an empty id, and the next G-1 is written again because the clear also made the manager
    // forget the last id sent.
    EXPECT_EQ(Lines(), (std::vector<std::string> { "tracking start", "userId G-1", "userId ", "userId G-1" }));
}

TEST_F(DesktopSingularTest, EventNamesAreCutTo32CharactersAndEmptyOnesAreNotSent)
{
    manager->Initialize();
    manager->TrackEvent(std::string(40, 'e'), nullptr);
    manager->TrackEvent("", nullptr);
    manager->TrackEvent("purchase", nullptr);
    // Of the 40 letters the first 32 remain. The empty name leaves no line, and the event after it
    // still goes through.
    EXPECT_EQ(
        Lines(), (std::vector<std::string> { "tracking start", "event " + std::string(32, 'e'), "event purchase" }));
}

} // namespace
} // namespace Morvane::Platform
