#include "game/core/resource/AddressableManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/events/EventHub.h"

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
        root = std::filesystem::temp_directory_path() / ("addressable-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "notes");
        for (const char* name : { "a", "b", "c" })
            std::ofstream(root / "notes" / (std::string(name) + ".txt")) << name;
        auto& scene = Engine::SceneManager::ActiveScene();
        hub = scene.CreateRoot("hub")->AddComponent<EventHub>();
        hub->SetEventChannelManager(EventChannelManager::Game());
        manager = scene.CreateRoot("boot")->AddComponent<AddressableManager>();
        manager->SetContentRoot(root);
        manager->Catalogue().AddTextKind("Note", "notes", { ".txt" });
    }
    void TearDown() override
    {
        Engine::SceneManager::UnloadAll();
        Engine::Object::DestroyPending();
        std::filesystem::remove_all(root);
        BaseFixture::TearDown();
    }
    template <typename T> static T Finish(Engine::Task<T> task)
    {
        // Text files are read on a worker; give it real time between frames.
        for (int i = 0; i < 500 && !task.IsDone(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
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
    EXPECT_FALSE(Finish(manager->LoadAsync<Engine::TextAsset>("nowhere")));
    Engine::Log::RemoveSink(sink);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0], "AddressableManager");
    errors.clear();

    EXPECT_EQ(Finish(manager->LoadAsync<Engine::TextAsset>("a"))->text, "a");
    manager->Release("a");
    EXPECT_FALSE(manager->GetLoadedAsset<Engine::TextAsset>("a"));
}

} // namespace
} // namespace Morvane::Template
