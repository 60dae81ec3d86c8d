#include "drive/GameEntry.h"

#include "drive/Driver.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/Cavrix.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserBase.h"
#include "game/player/UserDataManager.h"
#include "game/scenes/ServiceInitializer.h"
#include "server/backend/LocalServer.h"

#include <memory>
#include <optional>

namespace Morvane::Tools {
namespace {

/// How long `open game` waits for the base scene, in game seconds.
constexpr double OpenSeconds = 10;

/// The server inside the drive when it is given none; it lives until the program ends.
std::unique_ptr<Backend::LocalServer>& LocalServerSlot()
{
    static std::unique_ptr<Backend::LocalServer> server;
    return server;
}

std::string StateStep(Driver& driver, const DriveStep& step)
{
    const Engine::Ref<Template::UserDataManager> manager
        = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    if (!manager)
        return "no player data yet";
    for (const auto& model : manager->GetModelList()) {
        if (model->ClassName() != step.words[0])
            continue;
        driver.Out() << model->ToString() << "\n";
        return {};
    }
    return "no player model called " + step.words[0];
}

} // namespace

std::string OpenGame(Driver& driver)
{
    if (Engine::SceneManager::IsLoaded("0_Base"))
        return "the game is open already";
    const DriveOptions& options = driver.Options();
    try {
        std::filesystem::path serverFile = options.serverFile;
        if (serverFile.empty()) {
            LocalServerSlot() = std::make_unique<Backend::LocalServer>(
                Engine::DataFolder::Current().Path() / "server", options.content);
            serverFile = LocalServerSlot()->ConnectionFile();
        }
        Cavrix::LoadConnection(serverFile);
    } catch (const std::exception& error) {
        return std::string("the server did not start: ") + error.what();
    }
    driver.AddStep("state", 1, 1, "state MODEL", StateStep);
    Template::ServiceInitializer::StartGame(options.content).Forget();
    if (!driver.RunUntil([] { return Engine::SceneManager::IsLoaded("0_Base"); }, OpenSeconds))
        return "the base scene did not load";
    return {};
}

} // namespace Morvane::Tools
