/*
 * Opens the lobby's popups through the popup channel, gives them sample data, and has the
 * LookStage check their texts once in English and once in Korean. Open returns the popup that the
 * channel hands to an Opened receiver, and Look takes that popup through both languages. Before
 * opening, the tests prepare what a popup draws on: the clock, services in the global locator, a
 * raised backend answer or a local picture server. Teardown empties the locator before it unloads
 * the scenes, because the registered services are components living in them.
 */
#include "SourceDir.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/HttpClient.h"
#include "engine/device/LoopbackServer.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneFixture.h"
#include "engine/ui/Label.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/store/PurchaseManager.h"
#include "game/store/RefundRestoreManager.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupView.h"
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupController.h"
#include "game/ui/lobby/review/UI_StarRatingView.h"
#include "game/ui/lobby/stage/UI_StageInfoPopupController.h"
#include "game/ui/shop/UI_ConditionalPackagePopupController.h"
#include "game/ui/toolkit/LookStage.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// The channel answers through a callback bound to this object and its Popup method, so the popup
// may arrive on a later tick than the request.
class Opened final : public Engine::Object {
public:
    void Popup(Engine::Ref<PopupBase> opened) { popup = std::move(opened); }
    Engine::Ref<PopupBase> popup;
};

/// The lobby's popups drawn off screen with the real sprites and texts, in English and Korean: every text finds
/// its key and fits. MORVANE_LOBBY_LOOK=FOLDER keeps the pictures.
class LobbyLookTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        stage.Open(content);
    }
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        // The stage closes after the scenes are gone and before the base fixture goes, the reverse
        // of the order in SetUp.
        stage.Close();
        PlayerDataFixture::TearDown();
    }
    // Forgets the previous popup before asking, so a request that opens nothing gives an empty
    // reference and not the last popup. A missing popup is recorded here without stopping the
    // test; callers that keep the result stop on it with their own ASSERT.
    Engine::Ref<PopupBase> Open(EPopupType type)
    {
        opened->popup = {};
        popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::Popup));
        Tick();
        EXPECT_TRUE(opened->popup);
        return opened->popup;
    }
    /// Draws the popup in each language, keeps the picture when asked, and checks its texts.
    void Look(const Engine::Ref<PopupBase>& popup, const std::string& name)
    {
        for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
            // The language changes while the popup is already open, so its texts have to follow
            // the switch in place; the 40 ticks let them settle before the check.
            stage.setting->SetLanguage(language);
            Ticks(40);
            const char* folder = std::getenv("MORVANE_LOBBY_LOOK");
            // With the variable set to /tmp/look, the Korean round of "stage-info" gives
            // /tmp/look/stage-info-ko.png. With it unset the name stays empty and Check gets a
            // null pointer, yet the texts are still checked.
            const std::string file = folder
                ? std::string(folder) + "/" + name + (language == ELocalization::En ? "-en" : "-ko") + ".png"
                : std::string();
            stage.Check(popup->GetNode(), name, folder ? file.c_str() : nullptr);
        }
    }

    const std::filesystem::path content = MorvaneSourceDir() / "content";
    LookStage stage;
    Engine::Owned<Opened> opened = Engine::New<Opened>();
};

TEST_F(LobbyLookTest, TheLobbysPopupsReadInBothLanguages)
{
    const auto refunds
        = Engine::SceneManager::ActiveScene().CreateRoot("refunds")->AddComponent<RefundRestoreManager>();
    Finish(refunds->Initialize());
    GlobalServiceLocator::Instance().Register<IRefundRestoreService>(
        static_cast<IRefundRestoreService*>(refunds.Get()));
    // From this start the deadlines below are 29 hours, 30 minutes and 10 seconds away for
    // mrv_gem_500 and exactly 48 hours away for mrv_gem_80.
    hub->GetEvent<TimeEventChannel>()->SetClock(*Engine::DateTime::ParseIso("2026-12-28T00:00:00+00:00"));
    // Raising the transport's event by hand delivers a 200 answer without sending a request. The
    // manager has to be initialized by now to take the list from it.
    CavrixTransport::ResponseReceived.Raise(200, "",
        Engine::JsonValue::Parse(
            R"({"refundData":[{"refundProductId":"mrv_gem_500","refundDate":"2026-12-27T00:00:00+00:00","remainTime":"2026-12-29T05:30:10+00:00"},{"refundProductId":"mrv_gem_80","refundDate":"2026-12-27T00:00:00+00:00","remainTime":"2026-12-30T00:00:00+00:00"}]})"));
    const auto warning = Open(EPopupType::Popup_RefundWarning);
    ASSERT_TRUE(warning);
    Look(warning, "refund-warning");
    warning->Close();
    Tick();

    const auto review = Open(EPopupType::Popup_ReviewPrompt);
    ASSERT_TRUE(review);
    // Four of the five stars, so both the filled and the empty sprite are in the picture.
    review->GetNode().GetComponentInChildren<UI_StarRatingView>()->SetRating(4);
    Look(review, "review-prompt");
    review->Close();
    Tick();

    // This local hides the fixture's stage for the rest of the test. Look is a member function, so
    // it still draws with the LookStage.
    const auto stage = Open(EPopupType::Popup_StageInfo);
    ASSERT_TRUE(stage);
    dynamic_cast<UI_StageInfoPopupController*>(stage.TryGet())->Show(EDifficultyLevel::Hell);
    Look(stage, "stage-info");
    stage->Close();
    Tick();

    const auto guide = Open(EPopupType::Popup_DifficultyGuide);
    ASSERT_TRUE(guide);
    dynamic_cast<UI_DifficultyGuidePopupController*>(guide.TryGet())->Show(EDifficultyLevel::Hard);
    Look(guide, "difficulty-guide");
    // Opens over the guide, which is still up. Open overwrites opened->popup, so the guide is
    // closed through its own reference, after the newer popup.
    Open(EPopupType::Popup_DifficultySelect);
    Look(opened->popup, "difficulty-select");
    opened->popup->Close();
    guide->Close();
    Tick();

    auto notice = std::make_shared<NoticeInfo>();
    notice->Title = "Winter festival";
    notice->DateText = "2026-12-27";
    notice->Content = "The winter festival is here!\n• Snowball bounties pay double gold until the end of the month, "
                      "so bring your strongest spells.\n• Log in each day for a gift.";
    // Its picture, twice as wide as the popup, comes from a server of its own.
    Engine::Image picture { 1680, 560, {} };
    // Four bytes a pixel, 3,763,200 in all; the buffer needs its full size before At hands out
    // pointers into it.
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* pixel = picture.At(x, y);
            // Integer steps keep both gradients inside a byte: red runs from 60 at x = 0 to 209 at
            // x = 1679, and green from 120 at y = 0 to 219 at y = 559.
            pixel[0] = uint8_t(60 + x * 150 / picture.width);
            pixel[1] = uint8_t(120 + y * 100 / picture.height);
            pixel[2] = 210;
            pixel[3] = 255;
        }
    Engine::Testing::TemporaryFolder folder;
    Engine::SavePng(picture, folder / "winter.png");
    const std::string png = Engine::AtomicFile::ReadText(folder / "winter.png").value();
    // The handler holds png by reference, so png is declared first and outlives the server.
    Engine::Testing::LoopbackServer pictures([&png](Engine::Testing::LoopbackServer::Exchange& exchange) {
        exchange.send(Engine::Testing::HttpAnswer(200, "Content-Type: image/png\r\n", png));
    });
    notice->ImageUrl = pictures.Url("/winter.png");
    const auto detail = Open(EPopupType::Popup_NoticeDetail);
    ASSERT_TRUE(detail);
    dynamic_cast<UI_NoticeDetailPopupController*>(detail.TryGet())->SetNotice(notice);
    const auto view = detail->GetNode().GetComponent<UI_NoticeDetailPopupView>();
    // The 600 rounds bound the wait: a picture that never arrives ends in the failed assertion
    // below and not in a hang.
    for (int i = 0; i < 600 && view->IsImageLoading(); ++i) {
        Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
        Tick();
    }
    ASSERT_TRUE(view->LoadedTexture()) << "the picture arrived";
    // The texture keeps its full width; only the size it is shown at is narrowed to the popup.
    EXPECT_EQ(view->LoadedTexture()->Width(), 1680);
    Look(detail, "notice-detail");
}

TEST_F(LobbyLookTest, ThePackageOfferReadsInBothLanguages)
{
    hub->GetEvent<TimeEventChannel>()->SetClock(*Engine::DateTime::ParseIso("2026-12-28T00:00:00+00:00"));
    const auto purchases = Engine::SceneManager::ActiveScene().CreateRoot("purchases")->AddComponent<PurchaseManager>();
    // Finish runs the initialization to its end before the manager is offered to others as the
    // purchase service.
    Finish(purchases->Initialize(data));
    GlobalServiceLocator::Instance().Register<IPurchaseService>(static_cast<IPurchaseService*>(purchases.Get()));
    const auto offer = Open(EPopupType::Popup_ConditionalPackage);
    ASSERT_TRUE(offer);
    dynamic_cast<UI_ConditionalPackagePopupController*>(offer.TryGet())->SetPackage(800016); // a hero bought
    Ticks(70); // past the reveal
    Look(offer, "package-offer");
}

} // namespace
} // namespace Morvane::Template::Testing
