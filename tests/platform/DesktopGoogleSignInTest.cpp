/*
 * Signs in through the auth service that the factory builds for the AOS platform type, with
 * DesktopGoogleSignIn installed as the current SDK. The user id under test belongs to the open
 * DataFolder, so a test opens a folder first and signs in while it is alive. Reopening the same
 * path must give the same id, and another path a different one. The SDK pointer and the web client
 * id are static state, set before a test and undone after it.
 */
#include "platform/signin/DesktopGoogleSignIn.h"

#include "engine/base/BaseFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"
#include "game/backend/account/platform/PlatformAuthServiceFactory.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Platform {
namespace {

using Template::EAccountPlatformType;
using Template::GoogleSignInAuthService;
using Template::PlatformSignInResult;

/// The login panel's Google sign-in over the desktop's stand-in.
class DesktopGoogleSignInTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        GoogleSignInAuthService::WebClientId = DesktopGoogleSignIn::WebClientId;
        Template::IGoogleSignInSdk::SetCurrent(&sdk);
    }
    void TearDown() override
    {
        Template::IGoogleSignInSdk::SetCurrent(nullptr);
        GoogleSignInAuthService::WebClientId.clear();
        BaseFixture::TearDown();
    }
    PlatformSignInResult SignIn(Engine::CancellationToken token = {})
    {
        const auto service = Template::PlatformAuthServiceFactory::Create(EAccountPlatformType::AOS);
        auto task = service->SignInAsync(EAccountPlatformType::AOS, token);
        // The result is read after twenty ticks, which give the task time to finish. A failed
        // sign-in must still end the task as succeeded, because the failure travels inside the
        // result.
        Ticks(20);
        EXPECT_TRUE(task.IsSucceeded());
        return task.Result();
    }

    Engine::Testing::TemporaryFolder folder;
    DesktopGoogleSignIn sdk;
};

TEST_F(DesktopGoogleSignInTest, EachDataFolderSignsInOneLocalTestIdentityOfItsOwn)
{
    // Declared outside the blocks so that the first id outlives its DataFolder and can be compared
    // with the later ones.
    std::optional<PlatformSignInResult> first;
    {
        Engine::DataFolder device(folder.Path() / "one");
        first = SignIn();
        ASSERT_TRUE(first->IsSuccess());
        EXPECT_TRUE(first->UserId->starts_with(DesktopGoogleSignIn::UserIdPrefix)) << *first->UserId;
        EXPECT_GE(first->UserId->size(), std::string_view(DesktopGoogleSignIn::UserIdPrefix).size() + 32)
            << "a drawn id, not a counter";
        EXPECT_EQ(first->Email, DesktopGoogleSignIn::Email);
        EXPECT_EQ(first->IdToken, "");
        EXPECT_NE(*first->UserId, "localtest_" + device.DeviceId()) << "the guest's key stays its own";
        EXPECT_EQ(SignIn().UserId, first->UserId) << "the same identity at every sign-in";
        EXPECT_TRUE(sdk.IsConfigured());
    }
    {
        // The first DataFolder was destroyed at the end of its block, so opening the same path
        // again plays a restart.
        Engine::DataFolder again(folder.Path() / "one");
        EXPECT_EQ(SignIn().UserId, first->UserId) << "and after a restart";
    }
    Engine::DataFolder other(folder.Path() / "two");
    EXPECT_NE(SignIn().UserId, first->UserId);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopGoogleSignInTest, ACancelledSignInEndsCancelledAndNoSignInIsOfferedWithoutTheStandIn)
{
    Engine::DataFolder device(folder.Path() / "device");
    const auto service = Template::PlatformAuthServiceFactory::Create(EAccountPlatformType::AOS);
    Engine::CancellationSource cancel;
    auto cancelled = service->SignInAsync(EAccountPlatformType::AOS, cancel.Token());
    // Cancelled before any tick has run since the request was made.
    cancel.Cancel();
    Ticks(20);
    EXPECT_TRUE(cancelled.IsCanceled());

    Template::IGoogleSignInSdk::SetCurrent(nullptr);
    EXPECT_FALSE(SignIn().IsSuccess());
    // Exactly one error for the whole test: the failed sign-in reports one, so the cancelled one
    // must have reported none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Google sign-in failed"), std::string::npos);
}

} // namespace
} // namespace Morvane::Platform
