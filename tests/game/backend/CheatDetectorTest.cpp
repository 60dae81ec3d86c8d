/*
 * Drives the currency and profile detectors through changes to real player models, and reads the
 * reasons they reported out of the requests a scripted backend received. A ban has two visible
 * results, a request to the backend and a popup on the ServerStatusManager's canvas. Both need
 * frames to arrive, so the tests ask IsBanRequested at once but call Reported before they compare
 * reasons or look for the popup.
 */
#include "engine/device/HttpClient.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/CurrencyCheatDetector.h"
#include "game/backend/account/ProfileCheatDetector.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerProfile.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/SaveManager.h"
#include "game/services/ServerStatusManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/toolkit/ToolkitFixture.h"

namespace Morvane::Template {
namespace {

/// The detectors over the real server status manager and shipped popups, reporting to a scripted backend.
class CheatDetectorTest : public Testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // ServerMy is reached through static calls, and the profile test relies on having no list
        // from the server at its start; hence Init both before and after each test.
        ServerMy::Init();
        status = Engine::SceneManager::ActiveScene().CreateRoot("status")->AddComponent<ServerStatusManager>();
        GlobalServiceLocator::Instance().Register<IServerStatusService>(status.Get());
    }
    void TearDown() override
    {
        ServerMy::Init();
        CavrixTransport::ClearSession();
        ToolkitFixture::TearDown();
    }
    /// The self-ban reasons the backend received, after letting requests and popups run.
    std::vector<std::string> Reported()
    {
        // The number of rounds is fixed and does not stop at the first report, so a second,
        // unwanted one has time to arrive and show up in the comparison.
        for (int i = 0; i < 60; ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
        std::vector<std::string> reasons;
        // Every request is listed, and one without a reason appears as "none", so an unexpected
        // call fails the comparison too.
        for (const auto& request : server.Requests())
            reasons.push_back(
                Engine::JsonValue::Parse(BackendClientTesting::OpenedBody(request)).Member("reason").AsString("none"));
        return reasons;
    }
    bool BanShown() const
    {
        // No canvas or an empty one means no ban popup; otherwise only the first child is looked
        // at.
        const auto canvas = Engine::SceneManager::FindNode(ServerStatusManager::CanvasObjectName);
        return canvas && !canvas->Children().empty() && canvas->Children().front()->Name() == "Popup_AccountBan(Clone)";
    }

    BackendClientTesting::ScriptedServer server { { Engine::Testing::HttpAnswer(
        200, "", R"({"code":200,"data":{}})") } };
    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Ref<ServerStatusManager> status;
};

TEST_F(CheatDetectorTest, ACoinRiseOfAMatchsWorthIsReportedOnceAndSpendsNeverCount)
{
    auto inGame = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saveService));
    auto detector = Engine::New<CurrencyCheatDetector>();
    detector->Initialize(Engine::Ref<UserInGameModel>(inGame));
    inGame->SetCoin(1000); // seeds
    inGame->SetCoin(3999); // a rise of 2,999 passes
    inGame->SetCoin(100); // a spend
    // The first value of a currency only seeds it, here with 0, so the next line is a rise of 19,
    // which passes.
    inGame->SetMagicStone(0);
    inGame->SetMagicStone(19);
    EXPECT_FALSE(detector->IsBanRequested());
    inGame->SetCoin(3100); // 3,000 at once
    // A rise of 5,900 is over the limit as well, but a ban has already been requested, so only the
    // first reason is sent.
    inGame->SetCoin(9000);
    EXPECT_EQ(Reported(), std::vector<std::string> { "InGameCurrencyCheat:Coin:100->3100" });
    EXPECT_TRUE(BanShown());
}

TEST_F(CheatDetectorTest, SmallRisesAreSummedAndFlaggedOnlyAboveTheMatchLimit)
{
    auto inGame = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saveService));
    auto detector = Engine::New<CurrencyCheatDetector>();
    detector->Initialize(Engine::Ref<UserInGameModel>(inGame));
    int64_t coin = 0;
    // Seeds the detector at 0, so the sum starts with the first step of the loop.
    inGame->SetCoin(coin);
    // Each step of 2,500 stays below the 3,000 that is flagged at once, so only the sum can
    // trigger: 100 steps make exactly 250,000, and the single coin afterwards makes 250,001.
    for (int i = 0; i < 100; ++i)
        inGame->SetCoin(coin += 2500); // exactly the limit: not yet
    EXPECT_FALSE(detector->IsBanRequested());
    inGame->SetCoin(coin + 1);
    EXPECT_EQ(Reported(), std::vector<std::string> { "InGameCurrencyMatchTotalCheat:Coin:250001/250000" });
}

TEST_F(CheatDetectorTest, AServerRewardItemOwnedButNeverGrantedIsReportedOnceTheListHasArrived)
{
    auto table = std::make_shared<SpecData_UserProfile>();
    // Only 43006 should be reported: 42001 is a default item although marked as a server reward,
    // 42002 is no server reward, and 43005 is in the server's list below.
    ApplyTableJson(*table,
        R"([{"idx":1,"ProfileType":"Frame","ProfileIndex":42001,"IsDefault":true,"IsServerReward":true},)"
        R"({"idx":2,"ProfileType":"Frame","ProfileIndex":42002},)"
        R"({"idx":3,"ProfileType":"Title","ProfileIndex":43005,"IsServerReward":true},)"
        R"({"idx":4,"ProfileType":"Title","ProfileIndex":43006,"IsServerReward":true}])");
    auto profile = Engine::New<UserProfileModel>(Engine::Ref<ISaveService>(saveService));
    // The player owns all four items, so the table and the server's list alone decide which of
    // them is flagged.
    for (const int item : { 42001, 42002, 43005, 43006 })
        profile->AddCount(item, 1);
    auto detector = Engine::New<ProfileCheatDetector>();
    detector->Initialize(table, Engine::Ref<UserProfileModel>(profile));
    EXPECT_FALSE(detector->IsBanRequested()); // no list from the server yet
    ServerMy::Profile().SetProfileData(Engine::JsonValue::Parse(
        R"({"userProfileDataObject":[{"profile_id":43005,"expired_time":"2020-01-01T00:00:00Z"}]})"));
    EXPECT_TRUE(detector->IsBanRequested());
    // Without 43005 in the list that title would count as never granted too; the single reason
    // below shows that a later list brings no second report.
    ServerMy::Profile().SetProfileData(Engine::JsonValue::Parse(R"({"userProfileDataObject":[]})"));
    EXPECT_EQ(Reported(), std::vector<std::string> { "ProfileCheat:43006" }); // expired 43005 still counts as granted
    EXPECT_TRUE(BanShown());
    profile->Dispose();
}

} // namespace
} // namespace Morvane::Template
