/*
 * Tests two toasts that build their content from data: the ban list, which borrows hero slots from
 * the pool, and the tower toast, which picks artwork and localised text. Set-up registers the spec
 * tables and then initialises the toast manager; Open requests a toast, ticks once and returns
 * what the callback delivered. Each test casts that to its controller, fills it and closes it
 * again.
 */
#include "SourceDir.h"
#include "ToolkitFixture.h"
#include "game/core/LocalizationStage.h"
#include "game/tables/SpecDataService.h"
#include "game/ui/idle/IdleTowerVisualTable.h"
#include "game/ui/toolkit/toast/UI_BanListToastController.h"
#include "game/ui/toolkit/toast/UI_IdleTowerAssignedToastController.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Morvane::Template::Testing {

class Shown final : public Engine::Object {
public:
    void Take(Engine::Ref<ToastBase> toast) { toasts.push_back(std::move(toast)); }
    std::vector<Engine::Ref<ToastBase>> toasts;
};

class ToastKindsTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The fixture member owns the tables and the locator is only given access, so the service
        // must not be used once the fixture is gone.
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        toastManager->Initialize();
    }
    Engine::Ref<ToastBase> Open(EToastType type)
    {
        toastChannel->RequestToastOpen(type, {}, Callback<void(Engine::Ref<ToastBase>)>(shown.Get(), &Shown::Take));
        Tick();
        // Returns the latest toast received by this fixture. Should a second request deliver
        // nothing, the earlier toast would come back instead of an empty Ref.
        return shown->toasts.empty() ? Engine::Ref<ToastBase>() : shown->toasts.back();
    }
    // Loaded as a member initialiser, so the tables are ready before SetUp registers them.
    // GoogleTest builds a new fixture for each test, so they are read again every time.
    Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
    Engine::Owned<Shown> shown = Engine::New<Shown>();
};

TEST_F(ToastKindsTest, TheBanListBuildsASlotPerHeroAndGivesThemBackWhenHidden)
{
    auto* banList = dynamic_cast<UI_BanListToastController*>(Open(EToastType::Toast_BanList).TryGet());
    ASSERT_TRUE(banList);
    banList->SetBanHeroes({ 20100, -1, 20200 });
    EXPECT_EQ(banList->SlotCount(), 2u) << "a negative index is skipped";
    // SlotCount tells what the toast holds and the pool count what is lent out; checking both
    // catches a slot dropped by the toast but not given back.
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 2);
    banList->SetBanHeroes({ 20300 });
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 1) << "a refill gives the old slots back first";

    toastChannel->AllToastClose();
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 0);
    // The toast is still usable after closing because it goes back to the pool rather than being
    // destroyed.
    EXPECT_EQ(banList->SlotCount(), 0u);
    banList->SetBanHeroes({ 20100 }); // hidden: the arriving slot goes straight back
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/BanHeroSlot"), 0);
}

TEST_F(ToastKindsTest, TheTowerToastShowsTheTowersLooksTheSeasonAndItsNameInItsColour)
{
    const auto content = MorvaneSourceDir() / "content";
    Testing::LocalizationStage texts;
    texts.OpenTexts();
    // The texts expected below are the Korean ones, so the language has to be set explicitly.
    texts.setting->SetLanguage(ELocalization::Kr);
    texts.dictionary->LoadTextFolder(content / "text");
    const auto looks = IdleTowerVisualTable::LoadFromFile(content / std::string(IdleTowerVisualTable::ContentFile));
    GlobalServiceLocator::Instance().Register<IdleTowerVisualTable>(looks.Get());

    auto* toast
        = dynamic_cast<UI_IdleTowerAssignedToastController*>(Open(EToastType::Toast_IdleTowerAssigned).TryGet());
    ASSERT_TRUE(toast);
    // The name selects the artwork, as "water" gives water_background, water_tower and
    // water_light, and the number fills the season text.
    toast->SetTower("water", 12);
    const Engine::Node& node = toast->GetNode();
    const auto image = [&](const char* path) { return node.Find(path)->GetComponent<Engine::UI::Image>(); };
    EXPECT_EQ(image("banner")->Frame()->key, "places/idle_towers/water_background");
    EXPECT_EQ(image("banner/content/towerImage")->Frame()->key, "places/idle_towers/water_tower");
    EXPECT_EQ(image("banner/content/lightImage")->Frame()->key, "places/idle_towers/water_light");
    const auto text = [&](const char* path) { return node.Find(path)->GetComponent<LocalizedText>()->GetText(); };
    EXPECT_EQ(text("banner/content/seasonText"), "시즌 12");
    // The colour tag wraps the tower's name alone, leaving the rest of the sentence in the label's
    // own colour.
    EXPECT_EQ(text("banner/content/messageText"), "<color=#5CC8FF>물결의 마탑</color>을 지키게 되었습니다!");

    EXPECT_THROW(toast->SetTower("wind", 12), std::out_of_range) << "a tower without a look";
    // Closed and ticked while texts and looks still exist, as both are locals of this test that
    // the toast draws on.
    toastChannel->AllToastClose();
    Tick();
}

} // namespace Morvane::Template::Testing
