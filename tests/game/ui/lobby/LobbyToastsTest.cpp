#include "../battle/HudFixture.h"
#include "../toolkit/ToolkitFixture.h"
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/lobby/menu/UI_LobbyHudController.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <utility>

namespace Morvane::Template::Testing {
namespace {

class LobbyToastsTest : public HudFixture {
protected:
    /// The top bar with the currencies a page asks for, as the lobby's menu sets it when it shows the page; built
    /// alone, the bar shows every one of its slots.
    static void ShowHudOf(const Engine::Node& lobby, const Engine::Node& page)
    {
        const auto hud = lobby.GetComponentInChildren<UI_LobbyHudController>(true);
        const auto shown = page.GetComponent<UI_LobbyPage_Base>();
        ASSERT_TRUE(hud && shown);
        shown->InitializeHUD(*hud);
    }
};

/// The top bar shows the three currencies a page asks for, side by side in the window, clear of the profile.
TEST_F(LobbyToastsTest, TheTopBarsCurrenciesStandInTheWindow)
{
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    ASSERT_TRUE(lobby);
    for (const char* name : { "lobby/Page_Main", "lobby/Page_Hero", "lobby/Page_Spell", "lobby/Page_Shop" }) {
        const Engine::Ref<Engine::Node> page = Build(name);
        ASSERT_TRUE(page) << name;
        ShowHudOf(*lobby, *page);
        ForEachLanguageAndWindow([&](const ELocalization, const int width, const int, const std::string& window) {
            const std::string where = std::string(name) + " at " + window;
            std::vector<Engine::Rect> slots;
            for (const char* slot : { "hudEnergy", "hudCurrency1", "hudCurrency2", "hudCurrency3" })
                if (Find(*lobby, slot)->IsActiveInHierarchy())
                    slots.push_back(ScreenRectOf(*lobby, slot));
            EXPECT_EQ(slots.size(), 3u) << where;
            for (size_t i = 0; i < slots.size(); ++i) {
                EXPECT_GE(slots[i].Left(), 0) << i << ", " << where;
                EXPECT_LE(slots[i].Right(), static_cast<float>(width)) << i << ", " << where;
                for (const char* profile : { "hudAvatar", "hudLevelNumber", "hudExpBar", "hudAffix" })
                    EXPECT_FALSE(Overlap(slots[i], ScreenRectOf(*lobby, profile)))
                        << i << " over " << profile << ", " << where;
                for (size_t j = i + 1; j < slots.size(); ++j)
                    EXPECT_FALSE(Overlap(slots[i], slots[j])) << i << " " << j << ", " << where;
            }
        });
        page->Destroy();
    }
}

/// The top bar stands on the window's top edge: its rounded corners, 48 units of its panel, lie past the window's top
/// and sides, where they drew the sky in the window's top corners and the page's scenery under its lower ones. What
/// shows is the window's top 150 units, with the profile and the currencies in its middle.
TEST_F(LobbyToastsTest, TheTopBarsCornersLieOutsideTheWindow)
{
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    ASSERT_TRUE(lobby);
    const Engine::Ref<Engine::Node> page = Build("lobby/Page_Main");
    ASSERT_TRUE(page);
    ShowHudOf(*lobby, *page);
    const auto hud = lobby->GetComponentInChildren<UI_LobbyHudController>(true);
    const auto bar = hud->GetNode().GetComponent<Engine::UI::RectTransform>();
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const float unit = bar->GetCanvas()->RootCanvas()->ScaleFactor();
        const Engine::Rect rect = bar->ScreenRect();
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_LE(rect.Left(), -48 * unit) << where;
        EXPECT_GE(rect.Right(), width + 48 * unit) << where;
        EXPECT_GE(rect.Top(), height + 48 * unit) << where;
        EXPECT_NEAR(rect.Bottom(), height - 150 * unit, 0.5f) << where;
        const float middle = height - 75 * unit;
        for (const char* name : { "hudAvatar", "hudEnergy", "hudCurrency3" })
            EXPECT_NEAR(ScreenRectOf(*lobby, name).Center().y, middle, 0.5f) << name << ", " << where;
        EXPECT_NEAR(ScreenRectOf(*lobby, "hudAvatar").Left(), 18 * unit, 0.5f) << where;
        EXPECT_NEAR(ScreenRectOf(*lobby, "hudCurrency3").Right(), width - 16 * unit, 0.5f) << where;
    }
}

/// The tabs' row spans the menu bar, no more: stretched without a size, it kept a rectangle's 100 × 100 beyond the
/// bar's span and reached 50 units past the bar, and past the window, on every side.
TEST_F(LobbyToastsTest, TheTabsRowSpansTheMenuBar)
{
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    ASSERT_TRUE(lobby);
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const Engine::Rect bar = ScreenRectOf(*lobby, "menuBar"), tabs = ScreenRectOf(*lobby, "menuTabs");
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_FLOAT_EQ(tabs.Left(), bar.Left()) << where;
        EXPECT_FLOAT_EQ(tabs.Right(), bar.Right()) << where;
        EXPECT_FLOAT_EQ(tabs.Bottom(), bar.Bottom()) << where;
        EXPECT_FLOAT_EQ(tabs.Top(), bar.Top()) << where;
    }
}

/// A hero's name keeps inside its card's border in English and Korean: at its full size the longest, such as "Dusty
/// Whiskers" and "Professor Hoot", ran over the card's edges; they shrink to fit.
TEST_F(LobbyToastsTest, EveryHerosNameKeepsInsideItsCard)
{
    const Engine::Ref<Engine::Node> card = Build("lobby/HeroSlot");
    ASSERT_TRUE(card);
    const auto name = Find(*card, "heroSlotName");
    ASSERT_TRUE(name);
    const auto text = name->GetComponent<LocalizedText>();
    const auto label = name->GetComponent<Engine::UI::Label>();
    ASSERT_TRUE(text && label);
    std::ifstream file(MorvaneSourceDir() / "content" / "text" / "heroes.json");
    const std::string names((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex key("\"(hero_name_[0-9]+)\"");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(names.begin(), names.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    ASSERT_GE(keys.size(), 20u);
    ShowIn(540, 960);
    const Engine::Rect cardRect = card->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect nameRect = ScreenRectOf(*card, "heroSlotName");
    EXPECT_GE(nameRect.Left() - cardRect.Left(), cardRect.width * 0.05f) << "clear of the card's border";
    EXPECT_GE(cardRect.Right() - nameRect.Right(), cardRect.width * 0.05f) << "clear of the card's border";
    for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
        setting->SetLanguage(language);
        for (const std::string& hero : keys) {
            text->SetKey(hero);
            Engine::UI::Canvas::ForceUpdateCanvases();
            ASSERT_FALSE(label->ShownText().empty()) << hero;
            EXPECT_TRUE(label->LayoutInfo()->Fits) << label->ShownText();
        }
    }
}

/// The notices the lobby shows after a match, the rewards, a level reached and a hero unlocked, lie over the sky
/// between the top bar and the battle button: on a phone's window, a 3:4 one and a tall phone they leave the
/// currencies, the notice and difficulty buttons, the battle, duel and friend buttons and the tabs in sight, and
/// their titles keep inside their banners in English and Korean.
TEST_F(LobbyToastsTest, TheLobbysToastsLeaveItsButtonsClear)
{
    // The lobby scene carries the top bar, the stage title with its difficulty and the tabs; the battle tab adds its
    // page. Its canvases are roots of the scene, as the scene loader makes them.
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    const Engine::Ref<Engine::Node> page = Build("lobby/Page_Main");
    ASSERT_TRUE(lobby && page);
    ShowHudOf(*lobby, *page);
    // The toast manager's layer: over the whole window.
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    EachToastInEveryWindow(*layer, { "toasts/Toast_Reward", "toasts/Toast_LevelUp", "toasts/Toast_Unlock_Hero" },
        [&](const char* name, const Engine::Node& toast, ELocalization language, int width, int height) {
            const std::string where = std::string(name) + " at " + WindowIn(width, height, language);
            for (const auto& [root, button] :
                { std::pair { lobby, "hudEnergy" }, { lobby, "hudCurrency2" }, { lobby, "hudCurrency3" },
                    { page, "battleButton" }, { page, "pvpButton" }, { page, "friendButton" }, { page, "noticeButton" },
                    { lobby, "difficultyPill" }, { page, "energyMultiplier" }, { lobby, "shopTab" },
                    { lobby, "battleTab" }, { lobby, "heroTab" }, { lobby, "spellTab" } }) {
                ASSERT_TRUE(Find(*root, button)) << button;
                EXPECT_FALSE(Overlap(ScreenRectOf(toast, "banner"), ScreenRectOf(*root, button)))
                    << button << ", " << where;
            }
            for (const auto& label : toast.GetComponentsInChildren<Engine::UI::Label>())
                if (const auto layout = label->LayoutInfo(); layout && !label->ShownText().empty())
                    EXPECT_TRUE(layout->Fits) << label->ShownText() << ", " << where;
        });
}

class LobbyRefusalToastTest : public ToolkitFixture { };

/// A refusal (a locked tab, too little energy or gold) stands in a battle's top bar, between its corners' cards and
/// buttons. The lobby's top bar is the currencies' from edge to edge, and the stage's name and difficulty stand
/// under it: there the refusal stood over the energy and the gold and hid the stage's name, so it goes down into the
/// sky under them, on a phone's window, a 3:4 one and a tall phone alike.
TEST_F(LobbyRefusalToastTest, ARefusalInTheLobbyLeavesTheCurrenciesAndTheStageClear)
{
    // The lobby's canvases are roots of the scene, as the scene loader makes them.
    auto instance = Engine::TemplateLibrary::Instantiate("Scene - Lobby", nullptr);
    ASSERT_TRUE(instance.detached);
    Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
    const Engine::Ref<Engine::Node> lobby = instance.root;
    const auto find = [&](std::string_view name) {
        const auto node = lobby->FindInChildren([name](const Engine::Node& node) { return node.Name() == name; });
        return node ? node->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    };
    toastManager->Initialize();
    toastChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_not_enough_energy", {});
    Tick();
    ASSERT_EQ(toastManager->ActiveToasts().size(), 1u);
    const Engine::Ref<ToastBase> toast = toastManager->ActiveToasts()[0];
    for (const auto [width, height] : { std::pair { 540, 960 }, { 720, 960 }, { 540, 1170 } }) {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Ticks(60); // placed on the frame it shows, a toast glides to its new height when the window changes
        Engine::UI::Canvas::ForceUpdateCanvases();
        const std::string window = std::to_string(width) + " x " + std::to_string(height);
        const Engine::Rect banner = toast->BodyScreenRect();
        ASSERT_FALSE(banner.IsEmpty()) << window;
        for (const char* name : { "hudProfile", "hudEnergy", "hudEnergyTimer", "hudCurrency2", "hudCurrency3",
                 "stageName", "difficultyPill" }) {
            const auto rect = find(name);
            ASSERT_TRUE(rect) << name;
            EXPECT_FALSE(Overlap(banner, rect->ScreenRect())) << name << ", " << window;
        }
        EXPECT_GE(banner.Bottom(), find("captain")->ScreenRect().Top()) << "over the captain, " << window;
    }
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
}

/// Every notice's text fits a refusal's banner at its least size in the lobby and the shop, in English and Korean: the
/// banner, sized for the short refusals that keep the board clear in a battle, grows down for a long one such as the
/// store's "The purchase was made but its reward could not be given. Please contact support.", which it drew at 25
/// where no text is drawn under 28.
TEST_F(LobbyToastsTest, EveryNoticeTextFitsARefusalsBannerAtItsLeastSize)
{
    std::vector<std::string> keys;
    const std::regex key("\"(toast_[a-z0-9_]+)\": \\{");
    for (const auto& entry : std::filesystem::directory_iterator(MorvaneSourceDir() / "content" / "text")) {
        std::ifstream file(entry.path());
        const std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(texts.begin(), texts.end(), key); it != std::sregex_iterator(); ++it)
            keys.push_back((*it)[1]);
    }
    ASSERT_GE(keys.size(), 40u);
    ASSERT_NE(std::ranges::find(keys, "toast_purchase_reward_failed"), keys.end());
    const Engine::Ref<Engine::Node> lobby = BuildAsRoot("Scene - Lobby");
    ASSERT_TRUE(lobby);
    const Engine::Ref<Engine::Node> layer = canvas->GetNode().CreateChild("toasts");
    Engine::UI::RectTransform::Ensure(*layer)->Stretch({ 0, 0 }, { 0, 0 });
    for (const char* name : { "lobby/Page_Main", "lobby/Page_Shop" }) {
        const Engine::Ref<Engine::Node> page = Build(name);
        ASSERT_TRUE(page) << name;
        ShowHudOf(*lobby, *page);
        for (const char* kind : { "toasts/Toast_Negative", "toasts/Toast_Negative_NoneTouch" }) {
            const Engine::Ref<Engine::Node> toast = Engine::TemplateLibrary::Instantiate(kind, layer.Get()).root;
            ASSERT_TRUE(toast) << kind;
            const auto refusal = toast->GetComponent<ToastBase>();
            const auto label = Find(*toast, "toastMsg")->GetComponent<Engine::UI::Label>();
            ASSERT_TRUE(refusal && label);
            for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
                setting->SetLanguage(language);
                for (const auto [width, height] : { std::pair { 540, 960 }, std::pair { 720, 960 } }) {
                    ShowIn(width, height);
                    for (const std::string& text : keys) {
                        refusal->Initialize(kind, text);
                        refusal->OnShow();
                        Engine::UI::Canvas::ForceUpdateCanvases();
                        const std::string where
                            = text + " in " + kind + " over " + name + " at " + WindowIn(width, height, language);
                        const auto layout = label->LayoutInfo();
                        EXPECT_TRUE(layout->Fits) << where;
                        EXPECT_GE(layout->FontSize, 28 - 0.01f) << where;
                        const Engine::Rect banner = ScreenRectOf(*toast, "banner");
                        EXPECT_LE(banner.Top(), static_cast<float>(height)) << where;
                        EXPECT_GE(banner.Left(), 0) << where;
                        EXPECT_LE(banner.Right(), static_cast<float>(width)) << where;
                        for (const char* tab : { "shopTab", "battleTab", "heroTab", "spellTab" })
                            EXPECT_FALSE(Overlap(banner, ScreenRectOf(*lobby, tab))) << tab << ", " << where;
                        refusal->OnHide();
                    }
                }
            }
            toast->Destroy();
        }
        page->Destroy();
    }
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
}

} // namespace
} // namespace Morvane::Template::Testing
