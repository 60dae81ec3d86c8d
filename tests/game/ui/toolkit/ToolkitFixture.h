#pragma once

#include "SourceDir.h"
#include "engine/animation/AnimationClip.h"
#include "engine/base/Waits.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupManager.h"
#include "game/ui/toolkit/toast/ActiveToastRegistry.h"
#include "game/ui/toolkit/toast/ToastManager.h"
#include "game/ui/toolkit/world/FollowingUIClickState.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// The real content, template, pool and channel services with a popup manager filling an overlay canvas. Popup
/// templates come from the content's popup folder; `AddPopup` adds one for a test under a type's name.
class ToolkitFixture : public Engine::Testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        const auto content = MorvaneSourceDir() / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        // As the game's start-up does: clips and animator controllers come from the content, wherever the test runs.
        Engine::AnimationClip::SetFolder((content / "animations").string());
        std::filesystem::create_directories(_popupFolder);
        for (const auto& entry : std::filesystem::directory_iterator(content / "templates" / "popups"))
            std::filesystem::copy_file(entry.path(), _popupFolder / entry.path().filename(),
                std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directories(_toastFolder);
        for (const auto& entry : std::filesystem::directory_iterator(content / "templates" / "toasts"))
            std::filesystem::copy_file(entry.path(), _toastFolder / entry.path().filename(),
                std::filesystem::copy_options::overwrite_existing);
        for (const auto& [name, text] : _testTemplates) {
            const bool isPopup = name.starts_with("Popup_");
            const auto file = (isPopup ? _popupFolder : _toastFolder) / (name + ".xml");
            std::ofstream(file) << text;
            Engine::TemplateError error;
            EXPECT_TRUE(
                Engine::TemplateLibrary::Add((isPopup ? "popups/" : "toasts/") + name, file.string(), text, &error))
                << error.Text();
        }

        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        // The game's channels are made once a run and keep their state, as in the game: a clock that an earlier
        // case anchored would still read as anchored here. Every case starts as the game does, unanchored.
        hub->GetEvent<TimeEventChannel>()->SetInvalid();
        const auto boot = scene.CreateRoot("boot");
        assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(content);
        auto& services = GlobalServiceLocator::Instance();
        services.Register<IAddressableService>(static_cast<IAddressableService*>(assets.Get()));
        prefabs = boot->AddComponent<PrefabManager>();
        pool = boot->AddComponent<PoolManager>();
        services.Register<IPrefabService>(static_cast<IPrefabService*>(prefabs.Get()));
        services.Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        PrefabManager::AddTemplateKind(*assets, std::string(PopupManager::Label), _popupFolder.string());
        PrefabManager::AddTemplateKind(*assets, std::string(ToastManager::Label), _toastFolder.string());
        Finish(prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
        textures = boot->AddComponent<TextureManager>();
        services.Register<ITextureService>(static_cast<ITextureService*>(textures.Get()));
        Finish(textures->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));

        canvas = Engine::UI::Canvas::CreateOverlay("Canvas", 0);
        const Engine::Ref<Engine::Node> popups = canvas->GetNode().CreateChild("popups");
        Engine::UI::RectTransform::Ensure(*popups)->Stretch({ 0, 0 }, { 0, 0 });
        popupManager = popups->AddComponent<PopupManager>();
        popupChannel = hub->GetEvent<PopupEventChannel>();
        const Engine::Ref<Engine::Node> toasts = canvas->GetNode().CreateChild("toasts");
        Engine::UI::RectTransform::Ensure(*toasts)->Stretch({ 0, 0 }, { 0, 0 });
        toastManager = toasts->AddComponent<ToastManager>();
        toastChannel = hub->GetEvent<ToastEventChannel>();
    }
    void TearDown() override
    {
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        ActivePopupRegistry::CleanupStale();
        ActiveToastRegistry::Clear();
        FollowingUIClickState::ResetState();
        UiFixture::TearDown();
    }

    /// A popup template for a test, under the name of `type`; call before `SetUp`.
    void AddPopup(EPopupType type, std::string text)
    {
        _testTemplates.emplace_back(std::string(*Engine::EnumName(type)), std::move(text));
    }
    /// The same for a toast.
    void AddToast(EToastType type, std::string text)
    {
        _testTemplates.emplace_back(std::string(*Engine::EnumName(type)), std::move(text));
    }

    /// The battle's HUD as a root of the scene with a canvas of its own, as in the battle scene; none, with a failure,
    /// when it cannot be made.
    static Engine::Ref<Engine::Node> AddBattleHud()
    {
        auto built = Engine::TemplateLibrary::Instantiate("ui/battle/BattleHud", nullptr);
        if (!built.detached) {
            ADD_FAILURE() << "the battle's HUD cannot be made";
            return {};
        }
        Engine::SceneManager::ActiveScene().AddRoot(*built.detached);
        return built.root;
    }
    /// The popups on a layer of their own over the banners', as the boot scene has them.
    Engine::Ref<Engine::UI::Canvas> LayPopupsOverBanners()
    {
        const auto layer = popupManager->GetNode().AddComponent<Engine::UI::Canvas>();
        layer->SetOverrideSorting(true);
        layer->SetSortOrder(20000);
        return layer;
    }
    /// The node named `name` under `root`.
    static Engine::Ref<Engine::Node> FindNamed(const Engine::Node& root, std::string_view name)
    {
        return root.FindInChildren([&](const Engine::Node& n) { return n.Name() == name; });
    }

    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> assets;
    Engine::Ref<PrefabManager> prefabs;
    Engine::Ref<TextureManager> textures;
    Engine::Ref<PoolManager> pool;
    Engine::Ref<PopupManager> popupManager;
    Engine::Ref<PopupEventChannel> popupChannel;
    Engine::Ref<ToastManager> toastManager;
    Engine::Ref<ToastEventChannel> toastChannel;

private:
    std::vector<std::pair<std::string, std::string>> _testTemplates;
    Engine::Testing::TemporaryFolder _folder;
    std::filesystem::path _popupFolder = _folder / "templates" / "popups";
    std::filesystem::path _toastFolder = _folder / "templates" / "toasts";
};

} // namespace Morvane::Template::Testing
