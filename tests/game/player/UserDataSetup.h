#pragma once

#include "SourceDir.h"
#include "engine/base/Task.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/services/SaveManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"

#include <filesystem>
#include <optional>

namespace Morvane::Template::Testing {

/// A player's data the way the game starts it on a device: its data folder, the sealing key of the pending results, a
/// save service and a manager of the data as the scene root "data". A fixture takes it as a second base, next to its
/// own, and closes the data folder (`dataFolder.reset()`) in its tear-down, before its temporary folder goes.
class UserDataSetup {
protected:
    /// Reads the sealing key of the pending results from the shipped settings.
    static void ConfigurePendingResultCipher()
    {
        PendingResultCipher::ConfigureFromFile(
            MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
    }
    /// Adds a new manager to the active scene and begins its load from the save service; the caller drives the
    /// returned load to its end.
    Engine::Task<> StartUserData(Engine::Ref<UserDataManager>& manager)
    {
        manager = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
        return manager->Initialize(Engine::Ref<ISaveService>(saveService));
    }
    /// A new player on a new device: opens the data folder at `deviceFolder`, reads the sealing key and begins the
    /// load as StartUserData does.
    Engine::Task<> StartNewPlayer(const std::filesystem::path& deviceFolder, Engine::Ref<UserDataManager>& manager)
    {
        dataFolder.emplace(deviceFolder);
        ConfigurePendingResultCipher();
        return StartUserData(manager);
    }

    std::optional<Engine::DataFolder> dataFolder;

    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
};

/// The same with the shipped design tables loaded.
class UserDataSetupWithTables : public UserDataSetup {
protected:
    Engine::Owned<SpecDataService> tables
        = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"));
};

} // namespace Morvane::Template::Testing
