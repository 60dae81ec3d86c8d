#include "engine/assets/ShippedContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Allocator.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/backend/Cavrix.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/scenes/StartFailure.h"
#include "platform/DesktopServices.h"
#include "server/backend/LocalServer.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Morvane::Template::StartFailureTitle;
constexpr auto QuitGrace = std::chrono::seconds(5);

void RunFrames(Engine::Renderer& renderer)
{
    auto next = std::chrono::steady_clock::now();
    bool titleDrawn = false;
    std::optional<std::chrono::steady_clock::time_point> endBy;
    for (;;) {
        if (Engine::Application::IsQuitRequested()) {
            // Work that holds the quit, such as the upload of the last changes, gets a few seconds to end.
            const auto now = std::chrono::steady_clock::now();
            if (!endBy)
                endBy = now + QuitGrace;
            if (!Engine::Application::IsQuitHeld() || now >= *endBy)
                break;
        }
        Engine::Application::AnswerEndSignals();
        Engine::FrameLoop::Step();
        renderer.ShowFrame();
        if (!titleDrawn && Engine::SceneManager::IsLoaded("1_Title")) {
            // The start-up benchmark waits for this line.
            titleDrawn = true;
            Engine::Log::Info("Start", "the title's first frame is drawn");
        }
        next += std::chrono::microseconds(1'000'000 / Engine::Application::TargetFrameRate());
        const auto now = std::chrono::steady_clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now; // a slow frame is not made up for by running the next ones faster
    }
}

} // namespace

int main(int argc, char** argv)
{
    Engine::ConfigureAllocator();
    // A player who starts the game from a desktop has no console: why it cannot start goes in a message box too.
    Engine::Application::SetStartFailureBoxes(true);
    CLI::App app { "Morvane, a lane-defence game." };
    std::string dataDir, serverFile, windowText;
    app.add_option("--data-dir", dataDir, "folder of this installation's saved data (default: the user's data folder)");
    app.add_option("--server", serverFile, "connection file of a running server (default: one inside the game)");
    app.add_option(
        "--window", windowText, "window size in pixels, WxH (default 540x960, or smaller to fit the screen)");
    CLI11_PARSE(app, argc, argv);

    Engine::WindowOptions windowOptions;
    if (windowText.empty()) {
        // A laptop's screen may be lower than the window: its bottom, where the spells are summoned, would be off it.
        if (const auto room = Engine::Application::UsableScreen()) {
            const auto fitted = Engine::Application::FitWindow({ windowOptions.width, windowOptions.height }, *room);
            windowOptions.width = fitted.width;
            windowOptions.height = fitted.height;
        }
    } else {
        const auto size = Engine::ParseWindowSize(windowText);
        if (!size) {
            std::fprintf(stderr, "--window wants WxH, such as 720x1280, not \"%s\"\n", windowText.c_str());
            return 2;
        }
        windowOptions.width = size->width;
        windowOptions.height = size->height;
    }
    if (!serverFile.empty() && !fs::is_regular_file(serverFile)) {
        std::fprintf(stderr, "no server file %s\n", serverFile.c_str());
        return 2;
    }

    const fs::path content = Engine::FindShippedContent("templates").value_or("content");
    // Without it the window would open on an empty screen and stay so.
    if (std::error_code error; !fs::is_directory(content / "templates", error)) {
        Engine::Application::ShowStartFailure(StartFailureTitle,
            "The game's content is missing: there is no content folder beside the game or in the folder it was "
            "started from. Install the game again.");
        return 1;
    }
    std::optional<Engine::DataFolder> dataFolder;
    try {
        dataFolder.emplace(dataDir.empty() ? Engine::DataFolder::DefaultPath("morvane") : fs::path(dataDir));
    } catch (const Engine::DataFolderInUse& error) {
        Morvane::Template::ShowDataFolderInUse(error, content);
        return 1;
    } catch (const std::exception& error) {
        Engine::Application::ShowStartFailure(StartFailureTitle, error.what());
        return 1;
    }

    Engine::Application::ListenForEndSignals();
    std::optional<Engine::Window> window;
    try {
        window.emplace(windowOptions);
    } catch (const Engine::WindowError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    std::optional<Backend::LocalServer> localServer;
    try {
        if (serverFile.empty()) {
            localServer.emplace(dataFolder->Path() / "server", content);
            serverFile = localServer->ConnectionFile().string();
        }
        Cavrix::LoadConnection(serverFile);
    } catch (const std::exception& error) {
        Engine::Application::ShowStartFailure(StartFailureTitle, error.what());
        return 1;
    }

    {
        Engine::Renderer renderer(*window);
        Engine::SpriteAtlas atlas(content / "sprites", window->Scale());
        Engine::AudioSystem::Open(Engine::AudioSystem::Mode::Device);
        Engine::Input::Install();
        Engine::UI::EventSystem::Install();
        Morvane::Platform::InstallDesktopServices();
        Morvane::Template::ServiceInitializer::StartGame(content).Forget();
        RunFrames(renderer);
        Engine::SceneManager::UnloadAll();
        Engine::FrameLoop::Shutdown();
    }
    // The game's server stops with the game: the connections the game keeps open to it would hold it for seconds.
    Engine::HttpClient::Shared().CloseIdleConnections();
    return 0;
}
