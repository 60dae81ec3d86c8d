/*
 * Builds pages 2 to 5 of the kit gallery, fills their popups and toasts with data through the
 * controllers, and checks how they look. A test that needs services registers them first, then
 * calls Page, sets the data, and hands the page to Look, which lets it run and has the stage check
 * it. Two tests go on to ExpectToastsApart, which compares the banners' places once the page has
 * run. The service locator and the template library are shared by the whole process, so SetUp
 * points the library at the content again and TearDown empties the locator.
 */
#include "SourceDir.h"
#include "engine/render/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KitGallery.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/PoolManager.h"
#include "game/services/RewardManager.h"
#include "game/tables/SpecDataService.h"
#include "game/ui/toolkit/LookStage.h"
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"
#include "game/ui/toolkit/toast/UI_BanListToastController.h"
#include "game/ui/toolkit/toast/UI_LevelUpToastController.h"
#include "game/ui/toolkit/toast/UI_PvPAttackToastController.h"
#include "game/ui/toolkit/toast/UI_RewardToastController.h"
#include "game/ui/toolkit/toast/UI_WaveStartToastController.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

using Engine::Ref;

/// The real sprites and texts in a 1080 x 1920 window off screen.
class ToolkitLookTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The template root has to be set before a test calls Page, since the gallery pages are
        // looked up in the library by name, such as "kit/Gallery2".
        Engine::TemplateLibrary::SetRoot(content / "templates");
        stage.Open(content);
        canvas = Engine::UI::Canvas::CreateOverlay("Canvas", 0);
    }
    void TearDown() override
    {
        // The pool and reward services are components on nodes under the canvas, so the locator is
        // emptied before the scenes are unloaded. The other way round it would still list services
        // whose nodes are gone.
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        stage.Close();
        UiFixture::TearDown();
    }
    /// Builds a gallery page and checks its templates.
    Ref<Engine::Node> Page(int page)
    {
        // A page that cannot be built does not stop this method: the check below still runs and
        // adds one failure for each template problem, which tells why. Page(3) checks
        // "kit/Gallery3". The root can then be null, so each test asserts it before using it.
        const Ref<Engine::Node> root = Engine::UI::BuildKitGallery(canvas->GetNode(), page);
        EXPECT_TRUE(root);
        for (const Engine::TemplateError& problem :
            Engine::TemplateLibrary::Check("kit/Gallery" + std::to_string(page)))
            ADD_FAILURE() << problem.Text();
        return root;
    }
    /// Draws, keeps the picture when `variable` names a file, and checks that every text found its key and fits.
    void Look(const Ref<Engine::Node>& page, const char* variable)
    {
        // The page runs for thirty ticks first, so what is checked is its state after its
        // components have updated and not its first frame.
        Ticks(30);
        // The value is null when the variable is not set, so the stage gets the name and the value
        // separately.
        stage.Check(page, variable, std::getenv(variable));
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    /// The page's toasts stand apart, each where it stands on a screen: no banner lies over another's.
    static void ExpectToastsApart(const Ref<Engine::Node>& page)
    {
        // The rectangles read below come from the layout, so it is brought up to date first.
        Engine::UI::Canvas::ForceUpdateCanvases();
        std::vector<std::pair<std::string, Engine::Rect>> banners;
        // Children without a "banner" node are passed over, so a page may hold other things beside
        // its toasts.
        for (const Ref<Engine::Node>& toast : page->Children())
            if (const Ref<Engine::Node> banner = toast->Find("banner"))
                banners.emplace_back(toast->Name(), banner->GetComponent<Engine::UI::RectTransform>()->ScreenRect());
        // Without this lower bound a page whose banners were renamed would pass with nothing
        // compared. The assertion returns from this method only, so the calling test goes on after
        // it.
        ASSERT_GE(banners.size(), 4u);
        // Each pair is compared once, as j starts after i: four banners give six comparisons.
        for (size_t i = 0; i < banners.size(); ++i)
            for (size_t j = i + 1; j < banners.size(); ++j)
                EXPECT_TRUE(Engine::Intersect(banners[i].second, banners[j].second).IsEmpty())
                    << banners[i].first << " over " << banners[j].first;
    }

    const std::filesystem::path content = MorvaneSourceDir() / "content";
    LookStage stage;
};

// Renders the toolkit's gallery page (a common alert and toasts where they stand on a screen) in the game's texts, at
// the reference size; MORVANE_TOOLKIT_GALLERY=FILE keeps the picture.
// The toolkit's gallery pages (popups and toasts where they stand on a screen) in the game's texts;
// MORVANE_TOOLKIT_GALLERY=FILE and MORVANE_TOOLKIT_GALLERY3=FILE keep the pictures.
TEST_F(ToolkitLookTest, TheGalleryPagesShowPopupsAndToastsInTheGamesTexts)
{
    const Ref<Engine::Node> page = Page(2);
    ASSERT_TRUE(page);
    const auto alert = page->Find("galleryAlert")->GetComponent<UI_CommonAlert02PopupController>();
    ASSERT_TRUE(alert);
    // The alert is given a text key and the values for that text, here "7", so the page also shows
    // a text with a parameter filled in.
    alert->Show("toast_wave_start", { "7" }, {});
    const Ref<Engine::Node> summon = page->Find("gallerySummonToast/banner/content");
    // The grade goes in as a text key for LocalizedText to resolve, while the nickname is plain
    // text set straight on its label.
    summon->Find("titleText")->GetComponent<LocalizedText>()->SetLocalizedParameter("spell_grade_mythic");
    summon->Find("nicknameText")->GetComponent<Engine::UI::Label>()->SetText("Mirelle");
    Look(page, "MORVANE_TOOLKIT_GALLERY");
}

TEST_F(ToolkitLookTest, TheThirdGalleryPageShowsTheBattleToasts)
{
    const Ref<Engine::Node> page = Page(3);
    ASSERT_TRUE(page);
    // The first name carries tags on purpose: if the label read them as markup, the shown text
    // checked below would lose them and become plain "Mirelle".
    page->Find("galleryPvpToast")
        ->GetComponent<UI_PvPAttackToastController>()
        ->SetInfo(
            { "<b>Mirelle</b>", "heroes/20300/portrait", "Tobin", "", "icons/pvp/extra_enemy", "spell_grade_epic" });
    page->Find("galleryWaveToast")->GetComponent<UI_WaveStartToastController>()->SetWave(12);
    const Ref<Engine::Node> coop = page->Find("galleryCoopToast/banner/content");
    coop->Find("titleText")->GetComponent<LocalizedText>()->SetLocalizedParameter("spell_grade_legendary");
    coop->Find("nicknameText")->GetComponent<Engine::UI::Label>()->SetText("Tobin");
    EXPECT_EQ(
        page->Find("galleryPvpToast/banner/content/attackerNameText")->GetComponent<Engine::UI::Label>()->ShownText(),
        "<b>Mirelle</b>")
        << "a player's name shows as written";
    Look(page, "MORVANE_TOOLKIT_GALLERY3");
    // This comes after Look, so the banners are measured where they stand once the thirty ticks
    // have passed.
    ExpectToastsApart(page);
}

TEST_F(ToolkitLookTest, TheFourthGalleryPageShowsTheRemainingToasts)
{
    // The tables and the pool are registered before the page is built, so its components can find
    // them from the moment they are created.
    const auto tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
    const auto pool = canvas->GetNode().CreateChild("pool")->AddComponent<PoolManager>();
    GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
    const Ref<Engine::Node> page = Page(4);
    ASSERT_TRUE(page);
    const auto banList = page->Find("galleryBanToast")->GetComponent<UI_BanListToastController>();
    banList->SetBanHeroes({ 20100, 20300, 20500, 20700 });
    // Four heroes go in and four slots are expected, one for each.
    EXPECT_EQ(banList->SlotCount(), 4u);
    Look(page, "MORVANE_TOOLKIT_GALLERY4");
    ExpectToastsApart(page);
}

TEST_F(ToolkitLookTest, TheFifthGalleryPageShowsAPurchaseAndItsRewards)
{
    const auto tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
    const auto pool = canvas->GetNode().CreateChild("pool")->AddComponent<PoolManager>();
    GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
    // The reward service joins the tables and the pool here, again before Page(5) makes the
    // components.
    const auto rewardService = canvas->GetNode().CreateChild("rewards")->AddComponent<RewardManager>();
    GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewardService.Get()));
    const Ref<Engine::Node> page = Page(5);
    ASSERT_TRUE(page);
    page->Find("galleryPurchase")
        ->GetComponent<UI_ConfirmPurchasePopupController>()
        ->Show({ 20300, 1, 90003, 480 }, {});
    std::vector<RewardSlotInfo> rewards;
    // Each pair fills the first two fields of a slot, so the first becomes index 90002 with amount
    // 1200, and the remaining four fields stay at their defaults.
    for (const auto& [index, amount] : std::vector<std::pair<int, int64_t>> {
             { 90002, 1200 }, { 90003, 30 }, { 100001, 5 }, { 20100, 1 }, { 30001, 2 }, { 90006, 40 } })
        rewards.push_back({ index, amount, {}, {}, {}, {} });
    page->Find("galleryRewardToast")->GetComponent<UI_RewardToastController>()->SetRewardData(rewards);
    const auto levelUp = page->Find("galleryLevelUpToast")->GetComponent<UI_LevelUpToastController>();
    levelUp->SetLevel(12);
    // The two lists have the same length and go together by position: 90003 with 24, 90002 with
    // 2000 and 90005 with 1. Change them together.
    levelUp->SetRewardData({ 90003, 90002, 90005 }, { 24, 2000, 1 });
    Look(page, "MORVANE_TOOLKIT_GALLERY5");
}

} // namespace Morvane::Template::Testing
