/*
 * Exercises asset loading against real files on disk. Before each test the fixture writes three
 * text notes and one node template under a temporary folder, then places a new manager in the
 * active scene and points it at that folder. Loads are asynchronous, so tests pass them through
 * Finish before checking results. Outcomes are read from the returned assets, from later lookups
 * by key, from the event channel's progress and completion state, and from the log.
 */
#include "game/core/resource/AddressableManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/resource/AddressableLoader.h"
#include "game/core/resource/PrefabManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace Morvane::Template {
namespace {

class ProgressLog final : public Engine::Object {
public:
    void Progress(const int32_t& current, const int32_t& total) { seen.emplace_back(current, total); }
    std::vector<std::pair<int, int>> seen;
};

class AddressableManagerTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process reuse the path, so TearDown has to delete it.
        root = std::filesystem::temp_directory_path() / ("addressable-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "notes");
        // Each note contains its own name, so a test can tell from the text that the right file
        // was loaded.
        for (const char* name : { "a", "b", "c" })
            std::ofstream(root / "notes" / (std::string(name) + ".txt")) << name;
        std::filesystem::create_directories(root / "templates" / "effects");
        std::ofstream(root / "templates" / "effects" / "Spark.xml") << R"(<Node><Node id="glow"/></Node>)";
        // Template paths are relative to this folder, one level below the manager's content root:
        // the same file is "effects/Spark" here but lies in "templates/effects" for the manager.
        Engine::TemplateLibrary::SetRoot(root / "templates");
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        manager = scene.CreateRoot("boot")->AddComponent<AddressableManager>();
        manager->SetContentRoot(root);
        // The kind's name also serves as the label for bulk loads, and a file's key is its name
        // without the extension: notes/b.txt becomes "b".
        manager->Catalogue().AddTextKind("Note", "notes", { ".txt" });
    }
    void TearDown() override
    {
        // Scenes go first, while the folder their components load from still exists.
        Engine::Testing::UnloadScenes();
        std::filesystem::remove_all(root);
        BaseFixture::TearDown();
    }

    std::filesystem::path root;
    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> manager;
};

TEST_F(AddressableManagerTest, BulkLoadReportsProgressOnTheChannel)
{
    auto channel = hub->GetEvent<AddressableEventChannel>();
    ASSERT_TRUE(channel);
    auto log = Engine::New<ProgressLog>();
    channel->OnLoadProgress.Subscribe(log.Get(), &ProgressLog::Progress);

    const auto notes = Finish(manager->LoadByLabelAsync<Engine::TextAsset>("Note"));
    EXPECT_EQ(notes.size(), 3u);
    // One event per asset, counting from 1, with the full total known from the first event.
    EXPECT_EQ(log->seen, (std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    EXPECT_EQ(channel->CurrentCount, 3);
    ASSERT_TRUE(manager->GetLoadedAsset<Engine::TextAsset>("b"));
    EXPECT_EQ(manager->GetLoadedAsset<Engine::TextAsset>("b")->text, "b");
}

TEST_F(AddressableManagerTest, MissingKeyYieldsNothingAndIsLoggedUnderItsTag)
{
    std::vector<std::string> tags;
    const auto sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view tag, std::string_view) {
        if (level == Engine::Log::Level::Error)
            tags.emplace_back(tag);
    });
    EXPECT_FALSE(Finish(manager->LoadAsync<Engine::TextAsset>("nowhere")));
    // Asking again for the same missing key still yields nothing but adds no second error.
    EXPECT_FALSE(Finish(manager->LoadAsync<Engine::TextAsset>("nowhere")));
    // The sink captures tags by reference, so it must be removed before tags goes out of scope.
    Engine::Log::RemoveSink(sink);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0], "AddressableManager");
    errors.clear();

    EXPECT_EQ(Finish(manager->LoadAsync<Engine::TextAsset>("a"))->text, "a");
    manager->Release("a");
    EXPECT_FALSE(manager->GetLoadedAsset<Engine::TextAsset>("a"));
}

TEST_F(AddressableManagerTest, TemplatesAreFoundOnlyOnceLoaded)
{
    auto prefabs = Engine::SceneManager::ActiveScene().CreateRoot("prefabs")->AddComponent<PrefabManager>();
    Finish(prefabs->Initialize(Engine::Ref<IAddressableService>(manager.Get(), manager.Get())));
    // Get only looks up what is loaded; the file is on disk, yet this finds nothing.
    EXPECT_FALSE(prefabs->Get("effects/Spark"));
    const auto spark = Finish(prefabs->LoadAsync("effects/Spark"));
    ASSERT_TRUE(spark);
    EXPECT_EQ(prefabs->Get("effects/Spark"), spark);
    EXPECT_TRUE(spark->Prototype().Find("glow"));

    // A service keyed by bare names gets the folder as a kind of its own.
    PrefabManager::AddTemplateKind(*manager, "Effect", "templates/effects");
    // The bare key leads to the same template object as the path key, not a second copy.
    EXPECT_EQ(Finish(prefabs->LoadAsync("Spark")), spark);
    prefabs->ReleasePrefab("effects/Spark");
    EXPECT_FALSE(prefabs->Get("effects/Spark"));
}

TEST_F(AddressableManagerTest, StartupLoadCountsEveryLabelThenCompletes)
{
    auto channel = hub->GetEvent<AddressableEventChannel>();
    auto log = Engine::New<ProgressLog>();
    channel->OnLoadProgress.Subscribe(log.Get(), &ProgressLog::Progress);
    manager->Catalogue().AddTextKind("Effects", "templates/effects", { ".xml" });
    auto loader = Engine::SceneManager::ActiveScene().CreateRoot("loader")->AddComponent<AddressableLoader>();
    // Note has 3 files, Effects has 1 and Nothing has none, giving a total of 4 across all labels.
    // The unknown label doesn't prevent completion.
    loader->SetLabels({ "Note", "Effects", "Nothing" });
    Finish(loader->Initialize(Engine::Ref<IAddressableService>(manager.Get(), manager.Get())));
    ASSERT_EQ(log->seen.size(), 4u);
    EXPECT_EQ(log->seen.back(), std::make_pair(4, 4));
    EXPECT_TRUE(channel->IsLoadComplete);
    EXPECT_EQ(manager->GetLoadedAsset<Engine::TextAsset>("Spark")->key, "Spark");

    loader->SetLabels({});
    // The log is still subscribed, so old entries must go before the second run is checked.
    log->seen.clear();
    Finish(loader->Initialize(Engine::Ref<IAddressableService>(manager.Get(), manager.Get())));
    EXPECT_TRUE(log->seen.empty());
    EXPECT_TRUE(channel->IsLoadComplete);
}

} // namespace
} // namespace Morvane::Template
