/*
 * Builds the resource and table services that battle code looks up, registers them in the global
 * locator before each case and takes them down after it. The order follows who needs whom:
 * template root and event hub, then the asset manager, then the prefab and texture managers
 * initialised with it, and last the tables. Loads read real files while frames run on the virtual
 * clock, so cases use Finish and TickUntil to let both advance.
 */
#pragma once

#include "engine/base/BaseFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace Morvane::Template::Testing {

/// The game's content, templates, pool and tables, as a battle scene has them, on the virtual clock.
class BattleContentFixture : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // Reset here as well as in TearDown, so a case starts clean even after one that used
        // another fixture.
        Engine::PhysicsWorld::Reset();
        const auto content = std::filesystem::path(MORVANE_SOURCE_DIR) / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = scene.CreateRoot("hub")->AddComponent<EventHub>();
        hub->SetEventChannelManager(EventChannelManager::Game());
        const auto boot = scene.CreateRoot("boot");
        assets = boot->AddComponent<AddressableManager>();
        // Must come before the Initialize calls below, which are given this manager to load
        // through.
        assets->SetContentRoot(content);
        GlobalServiceLocator::Instance().Register<IAddressableService>(static_cast<IAddressableService*>(assets.Get()));
        prefabs = boot->AddComponent<PrefabManager>();
        pool = boot->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPrefabService>(static_cast<IPrefabService*>(prefabs.Get()));
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        Finish(prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
        textures = boot->AddComponent<TextureManager>();
        GlobalServiceLocator::Instance().Register<ITextureService>(static_cast<ITextureService*>(textures.Get()));
        Finish(textures->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
        specs = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(content / "tables"));
        // The locator gets a plain pointer while `specs` keeps ownership, so TearDown empties the
        // locator before the members are destroyed.
        GlobalServiceLocator::Instance().Register<ISpecDataService>(specs.Get());
    }
    void TearDown() override
    {
        // Emptied before the scenes go, because the registered managers live on the scene's boot
        // node.
        GlobalServiceLocator::Instance().Clear();
        Engine::Testing::UnloadScenes();
        Engine::PhysicsWorld::Reset();
        BaseFixture::TearDown();
    }

    template <typename T> static T Finish(Engine::Task<T> task)
    {
        for (int i = 0; i < 500 && !task.IsDone(); ++i) {
            Tick();
            // A real pause, since ticking alone gives a disk load no time; at most 500 passes are
            // made.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }
    /// Frames until `done` holds, loading from disk meanwhile; false when it never does.
    template <typename Condition> static bool TickUntil(Condition done, int frames = 500)
    {
        // A condition that already holds costs no frame. It is asked once more at the end, so it
        // must be repeatable without side effects.
        for (int i = 0; i < frames && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    Engine::Ref<IPrefabService> Prefabs() const { return { prefabs.Get(), prefabs.Get() }; }
    Engine::Ref<IPoolService> Pool() const { return { pool.Get(), pool.Get() }; }

    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> assets;
    Engine::Ref<PrefabManager> prefabs;
    Engine::Ref<TextureManager> textures;
    Engine::Ref<PoolManager> pool;
    Engine::Owned<SpecDataService> specs;
};

} // namespace Morvane::Template::Testing
