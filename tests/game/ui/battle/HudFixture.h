#pragma once

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/GameEventHub.h"
#include "game/core/LocalizationStage.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/player/UserDataSetup.h"
#include "game/tables/ShippedTables.h"
#include "game/ui/toolkit/toast/ToastClearance.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// A duel's session for as long as the scope lasts, with the player in the given slot.
struct DuelSessionScope {
    explicit DuelSessionScope(int selfSlot) { PvpMatchSession::SetActive(selfSlot); }
    ~DuelSessionScope() { PvpMatchSession::Clear(); }
    DuelSessionScope(const DuelSessionScope&) = delete;
    DuelSessionScope& operator=(const DuelSessionScope&) = delete;
};

/// Whether two screen rectangles share some area; rectangles that only touch do not.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return !Engine::Intersect(a, b).IsEmpty();
}

/// Where the toasts stack `count` banners shown together in a window, from a banner's rectangle at rest: each clear
/// of the scene's active marks (but those that banners may stand over) and of the banners before it, 12 units of a
/// 1080 x 1920 canvas off them.
inline std::vector<Engine::Rect> StackedBanners(const Engine::Rect& rest, int width, int height, int count)
{
    const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
    std::vector<Engine::Rect> marks;
    for (const Engine::Ref<ToastClearance>& mark : ToastClearance::Active())
        if (!mark->BannersOver())
            marks.push_back(mark->ScreenRect());
    std::vector<Engine::Rect> banners;
    for (int i = 0; i < count; ++i) {
        const float centre = ToastClearance::ClearHeight(rest, marks, 0, static_cast<float>(height), 12 * canvas);
        banners.push_back({ rest.x, centre - rest.height * 0.5f, rest.width, rest.height });
        marks.push_back(banners.back());
    }
    return banners;
}

/// The recipes an event hands over, in order.
class RecipeLog final : public Engine::Object {
public:
    void Focus(const std::vector<int32_t>& recipe) { focus.push_back(recipe); }
    void Bookmark(const std::vector<int32_t>& recipe) { bookmark.push_back(recipe); }
    std::vector<std::vector<int32_t>> focus;
    std::vector<std::vector<int32_t>> bookmark;
};

/// A scene with the game's channels, the shipped texts in English and the shipped templates, under an overlay canvas.
class HudFixture : public Engine::Testing::BaseFixture, protected UserDataSetup, protected Testing::LocalizationStage {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        const auto content = MorvaneSourceDir() / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        hub = Testing::AddGameEventHub();
        OpenTexts();
        dictionary->LoadTextFolder(content / "text");
        UseTextures(content);
        canvas = Engine::UI::Canvas::CreateOverlay("Hud", 10);
    }
    /// The sprites, through the texture service as the game registers it.
    void UseTextures(const std::filesystem::path& content)
    {
        const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("textures");
        const auto assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(content);
        textures = boot->AddComponent<TextureManager>();
        GlobalServiceLocator::Instance().Register<ITextureService>(static_cast<ITextureService*>(textures.Get()));
        // The atlases are read on a worker.
        Finish(textures->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
    }
    void TearDown() override
    {
        // The window shapes a test tried stay with the canvases otherwise, also past a failed assertion.
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(1080, 1920));
        GlobalServiceLocator::Instance().Clear();
        if (SceneServiceLocator::Instance())
            SceneServiceLocator::Instance()->Clear();
        Engine::Testing::UnloadScenes();
        CloseTexts();
        Engine::TemplateLibrary::Clear();
        dataFolder.reset();
        BaseFixture::TearDown();
    }

    /// A template built under the canvas; its root.
    Engine::Ref<Engine::Node> Build(const std::string& name)
    {
        auto instance = Engine::TemplateLibrary::Instantiate(name, &canvas->GetNode());
        return instance.root;
    }
    /// A template built as a root of the active scene, with a canvas of its own as the battle scene's are; its root,
    /// or none (and the test failed) when it cannot be built.
    Engine::Ref<Engine::Node> BuildAsRoot(const std::string& name)
    {
        auto instance = Engine::TemplateLibrary::Instantiate(name, nullptr);
        if (!instance.detached) {
            ADD_FAILURE() << name << " could not be built";
            return {};
        }
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        return instance.root;
    }
    template <typename T> Engine::Ref<T> Channel() const { return hub->GetEvent<T>(); }

    /// The shipped tables and a new player's models, as the game registers them.
    void UseUserData()
    {
        tables = RegisterShippedTables();
        const auto loading = StartNewPlayer(folder / "device", userData);
        GlobalServiceLocator::Instance().Register<UserDataManager>(userData);
        Finish(loading);
    }
    /// The real stat calculator over the shipped tables and the player's models, registered with the global locator;
    /// after `UseUserData`.
    Engine::Owned<StatCalculator> StartStatCalculator()
    {
        auto stats = Engine::New<StatCalculator>();
        stats->SetSpecDataManager(tables->Manager());
        stats->SetUserDataManager(userData);
        stats->Enable();
        GlobalServiceLocator::Instance().Register<StatCalculator>(stats.Get());
        return stats;
    }

    /// What the hero menu and the hero preview summon with: the shipped grade weights, a real pool and the scene's
    /// service locator; the toasts asked for go to `toasts`.
    void UseHeroSummoning()
    {
        SceneServiceLocator::Initialize();
        const auto pool = Engine::SceneManager::ActiveScene().CreateRoot("pool")->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        weights = InGameSpellWeightSetting::LoadFromFile(
            MorvaneSourceDir() / "content" / "settings" / "InGameSpellWeightSetting.json");
        GlobalServiceLocator::Instance().Register<InGameSpellWeightSetting>(weights.Get());
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &ToastKeys::Opened);
    }

    /// The descendant with that name (or id), or none.
    static Engine::Ref<Engine::Node> Find(const Engine::Node& root, std::string_view name)
    {
        return root.FindInChildren([&](const Engine::Node& n) { return n.Name() == name; });
    }
    /// The text that the label on the descendant with that name (or id) shows, a text key's in the language.
    static std::string TextOf(const Engine::Node& root, std::string_view name)
    {
        const auto node = Find(root, name);
        const auto label = node ? node->GetComponent<Engine::UI::Label>() : Engine::Ref<Engine::UI::Label>();
        return label ? label->ShownText() : std::string("<none>");
    }
    static bool Shown(const Engine::Node& root, std::string_view name)
    {
        const auto node = Find(root, name);
        return node && node->IsActiveInHierarchy();
    }
    /// Where the descendant with that name lies on the screen.
    static Engine::Rect ScreenRectOf(const Engine::Node& root, std::string_view name)
    {
        return Find(root, name)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    }

    /// Where the toast manager puts a banner shown at that rectangle in a window that high: up or down to the nearest
    /// height clear of every clearance mark shown.
    static Engine::Rect PlacedClearOfTheMarks(const Engine::Rect& banner, int height)
    {
        std::vector<Engine::Rect> marks;
        for (const Engine::Ref<ToastClearance>& mark : ToastClearance::Active())
            marks.push_back(mark->ScreenRect());
        const float centre = ToastClearance::ClearHeight(banner, marks, 0, float(height), 4);
        return { banner.x, centre - banner.height * 0.5f, banner.width, banner.height };
    }

    /// The windows a HUD must fit: a phone's, a 3:4 one and a tall phone's.
    static constexpr std::pair<int, int> PhoneWindows[] { { 540, 960 }, { 720, 960 }, { 540, 1170 } };
    /// The canvases laid out for a window of that size, one frame on.
    static void ShowIn(int width, int height)
    {
        Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(width, height));
        Tick();
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    /// Where a check stands, for its messages: "540 x 960 in Korean".
    static std::string WindowIn(int width, int height, ELocalization language)
    {
        return std::to_string(width) + " x " + std::to_string(height)
            + (language == ELocalization::Kr ? " in Korean" : " in English");
    }
    /// Runs `check(language, width, height, where)` in English and then in Korean on every phone window, the
    /// canvases laid out for each, `where` naming the two (`WindowIn`). A fatal failure in `check` ends the round.
    template <typename Check> void ForEachLanguageAndWindow(const Check& check)
    {
        for (const ELocalization language : { ELocalization::En, ELocalization::Kr }) {
            setting->SetLanguage(language);
            for (const auto [width, height] : PhoneWindows) {
                ShowIn(width, height);
                check(language, width, height, WindowIn(width, height, language));
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
    /// Puts up each of those toast templates on the toasts' layer and runs `check(name, toast, language, width,
    /// height)` with it shown in English and in Korean on every phone window; each toast is taken down before the next.
    template <typename Check>
    void EachToastInEveryWindow(Engine::Node& layer, std::initializer_list<const char*> names, const Check& check)
    {
        for (const char* name : names) {
            const Engine::Ref<Engine::Node> toast = Engine::TemplateLibrary::Instantiate(name, &layer).root;
            ASSERT_TRUE(toast) << name;
            ForEachLanguageAndWindow([&](const ELocalization language, const int width, const int height,
                                         const std::string&) { check(name, *toast, language, width, height); });
            toast->Destroy();
            Tick();
        }
    }
    /// The buttons down the HUD's two sides that a notice over the battle must leave in sight and in reach.
    static constexpr const char* SideButtons[] { "missionButton", "communicationControl", "quickEmoteButton",
        "settingButton", "leaveButton" };
    /// Fails for each of the HUD's side buttons that is hidden or that `rect` covers.
    static void ExpectSideButtonsClearOf(const Engine::Rect& rect, const Engine::Node& hud, const std::string& where)
    {
        for (const char* name : SideButtons) {
            const auto button = Find(hud, name);
            ASSERT_TRUE(button && button->IsActiveInHierarchy()) << name;
            EXPECT_FALSE(Overlap(rect, ScreenRectOf(hud, name))) << name << ", " << where;
        }
    }

    Engine::Ref<EventHub> hub;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<TextureManager> textures;
    Engine::Testing::TemporaryFolder folder;
    Engine::Owned<SpecDataService> tables;
    Engine::Ref<UserDataManager> userData;
    Engine::Owned<InGameSpellWeightSetting> weights;
    Engine::Owned<ToastKeys> toasts = Engine::New<ToastKeys>();
    Engine::Owned<RecipeLog> log = Engine::New<RecipeLog>();
};

} // namespace Morvane::Template::Testing
