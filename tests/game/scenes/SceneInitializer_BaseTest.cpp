/*
 * Checks how a scene's initializer brings its services and its template into the scene. On start
 * it opens a scope named after its scene, registers the services and then runs their
 * initialisation; clearing that scope later removes just what was registered while it was open.
 * The tests also cover a registration that throws, an initializer that waits to be asked, and a
 * template that cannot be read. Locators, test flags and the quit request are global, so they are
 * put back around each test.
 */
#include "game/scenes/SceneInitializer_Base.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameEventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PrefabManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace Morvane::Template {
namespace {

// Empty interfaces that serve only as keys: the locators register and look up services by type.
class IBoard {
public:
    virtual ~IBoard() = default;
};
class ISpawner {
public:
    virtual ~ISpawner() = default;
};
class IRoute {
public:
    virtual ~IRoute() = default;
};
class Route final : public Engine::Object, public IRoute { };
class Board final : public Engine::Object, public IBoard { };
class Spawner final : public Engine::Object, public ISpawner { };

/// Registers two services; throws after them when asked, and counts its initialisations.
class TestInitializer : public SceneInitializer_Base {
public:
    // Static because AddComponent creates the initializer itself, so the test has to set the flag
    // before there is an instance. SetUp resets both values, which would otherwise carry over
    // between tests.
    static inline bool failRegistering = false;
    static inline int initialized = 0;

protected:
    void RegisterService() override
    {
        _board = Engine::New<Board>();
        _spawner = Engine::New<Spawner>();
        GetService()->Register<IBoard>(_board.Get());
        GetService()->Register<ISpawner>(_spawner.Get());
        // Thrown only after both registrations, so the test can see what becomes of services that
        // were already in when the failure came.
        if (failRegistering)
            throw std::runtime_error("no lane table");
    }
    Engine::Task<> InitializeService() override
    {
        ++initialized;
        co_return;
    }
    Engine::Owned<Board> _board;
    Engine::Owned<Spawner> _spawner;
};

class QuietInitializer final : public TestInitializer {
public:
    // Set in the constructor, so it already holds when the component is first ticked.
    QuietInitializer() { _playOnAwake = false; }
    using SceneInitializer_Base::PlaceSceneTemplate;
};

class SceneInitializerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        TestInitializer::failRegistering = false;
        TestInitializer::initialized = 0;
        // Keeps only the tags of error entries, which is enough to tell which class reported. The
        // sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        _sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view tag, std::string_view) {
            if (level == Engine::Log::Level::Error)
                errorTags.emplace_back(tag);
        });
        // The locator must exist before any initializer registers with it.
        SceneServiceLocator::Initialize();
        game = Engine::SceneManager::CreateScene("3_Game");
    }
    void TearDown() override
    {
        Engine::Log::RemoveSink(_sink);
        SceneServiceLocator::Instance()->Clear();
        GlobalServiceLocator::Instance().Clear();
        SceneFixture::TearDown();
    }
    static SceneServiceLocator& Locator() { return *SceneServiceLocator::Instance(); }

    Engine::Ref<Engine::Scene> game;
    std::vector<std::string> errorTags;
    int _sink = 0;
};

TEST_F(SceneInitializerTest, ServicesRegisteredUnderTheSceneLeaveWithItsScopeAndGlobalOnesStay)
{
    // The same interface is registered globally and in the scene with different objects, so the
    // last check shows that clearing the scene's scope does not reach the global entry.
    auto global = Engine::New<Board>();
    GlobalServiceLocator::Instance().Register<IBoard>(global.Get());
    game->CreateRoot("init")->AddComponent<TestInitializer>();
    Ticks(2);
    EXPECT_EQ(TestInitializer::initialized, 1);
    EXPECT_TRUE(Locator().Get<IBoard>());
    EXPECT_TRUE(Locator().Get<ISpawner>());

    Locator().ClearScope("3_Game");
    EXPECT_FALSE(Locator().Has<IBoard>());
    EXPECT_FALSE(Locator().Has<ISpawner>());
    EXPECT_TRUE(GlobalServiceLocator::Instance().Get<IBoard>());
    EXPECT_TRUE(errorTags.empty());
}

TEST_F(SceneInitializerTest, FailedRegistrationClosesTheScopeKeepsWhatWasRegisteredAndLogsUnderTheClassName)
{
    TestInitializer::failRegistering = true;
    game->CreateRoot("init")->AddComponent<TestInitializer>();
    Ticks(2);
    // A failed registration stops the sequence, so initialisation is never reached. The exception
    // does not leave the ticks; it ends up as one error under the derived class's name.
    EXPECT_EQ(TestInitializer::initialized, 0);
    EXPECT_EQ(errorTags, (std::vector<std::string> { "TestInitializer" }));
    EXPECT_TRUE(Locator().Get<IBoard>());

    // The scope is closed: what registers now is not the scene's, and outlives its clearing.
    auto later = Engine::New<Route>();
    Locator().Register<IRoute>(later.Get());
    Locator().ClearScope("3_Game");
    EXPECT_FALSE(Locator().Has<IBoard>());
    EXPECT_TRUE(Locator().Get<IRoute>());
}

TEST_F(SceneInitializerTest, WithoutPlayOnAwakeNothingStartsUntilAsked)
{
    const auto init = game->CreateRoot("init")->AddComponent<QuietInitializer>();
    Ticks(2);
    EXPECT_EQ(TestInitializer::initialized, 0);
    EXPECT_FALSE(Locator().Has<IBoard>());
    // The result is held in a local while the tick runs, so the started work is not dropped before
    // it has been carried out.
    auto started = init->Initialize();
    Ticks(1);
    EXPECT_EQ(TestInitializer::initialized, 1);
}

// The scene's own template comes in as a root of the scene; one that cannot be read ends the game as damaged rather
// than leave the player before a screen with nothing on it.
TEST_F(SceneInitializerTest, TheScenesTemplateBecomesOneOfItsRootsAndAMissingOneEndsTheGame)
{
    // The process id keeps runs that happen side by side out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("scene-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "templates" / "scenes");
    // The stream is a temporary, so the file is closed and fully written by the end of this
    // statement, before anything reads it.
    std::ofstream(folder / "templates" / "scenes" / "Board.xml") << R"(<Node name="board"><Node id="lane"/></Node>)";
    Engine::TemplateLibrary::SetRoot(folder / "templates");
    Testing::AddGameEventHub();
    const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
    const auto assets = boot->AddComponent<AddressableManager>();
    assets->SetContentRoot(folder);
    const auto prefabs = boot->AddComponent<PrefabManager>();
    Finish(prefabs->Initialize(Engine::Ref<IAddressableService>(assets.Get(), assets.Get())));
    const Engine::Ref<IPrefabService> service(prefabs.Get(), prefabs.Get());
    const auto init = game->CreateRoot("init")->AddComponent<QuietInitializer>();

    // Counted after the initializer's own root was added, so the one extra root below can only be
    // the placed template. It is then looked for at the end of the list.
    const size_t roots = game->RootCount();
    EXPECT_TRUE(Finish(init->PlaceSceneTemplate(service, "scenes/Board", { "start_failure_part_lobby" })));
    ASSERT_EQ(game->RootCount(), roots + 1);
    EXPECT_TRUE(game->Roots().back()->Find("lane"));

    testing::internal::CaptureStderr();
    EXPECT_THROW(
        Finish(init->PlaceSceneTemplate(service, "scenes/Gone", { "start_failure_part_lobby" })), std::runtime_error);
    // Ends the capture begun above. The missing key must appear in the output, so that the damage
    // can be traced to a template.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_NE(said.find("scenes/Gone"), std::string::npos) << said;
    // The failed placement leaves nothing behind: the count is still one above the start, from the
    // template that did load.
    EXPECT_EQ(game->RootCount(), roots + 1);
    // The quit request outlives the test unless it is reset, and the errors logged by the failure
    // are expected, so both are cleared here.
    Engine::Application::Reset();
    errors.clear();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Morvane::Template
