#include "server/backend/WorkerPool.h"

#include "BackendFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

/// Tasks that hold their worker until the gate opens, counting how many run at once.
class Gate {
public:
    std::function<void()> Task()
    {
        return [this] {
            std::unique_lock lock(_mutex);
            ++_running;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _open; });
            --_running;
            ++_done;
            _changed.notify_all();
        };
    }
    /// Waits until `count` tasks run at once; false when that does not come within a few seconds.
    bool WaitRunning(int count)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 5s, [&] { return _running == count; });
    }
    bool WaitDone(int count)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 5s, [&] { return _done == count; });
    }
    void Open()
    {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    int Running()
    {
        std::lock_guard lock(_mutex);
        return _running;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _running = 0;
    int _done = 0;
    bool _open = false;
};

TEST(WorkerPoolTest, AWorkerStartsOnlyForATaskThatFindsEveryWorkerBusy)
{
    WorkerPool pool(8);
    EXPECT_EQ(pool.Workers(), 1u);

    // One task after another, each queued once the worker is back: it takes each.
    for (int i = 1; i <= 3; ++i) {
        Gate gate;
        gate.Open();
        pool.enqueue(gate.Task());
        ASSERT_TRUE(gate.WaitDone(1));
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (pool.Idle() != 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(pool.Idle(), 1u);
    }
    EXPECT_EQ(pool.Workers(), 1u);

    // Three held at once, queued faster than a new worker starts: one worker each, and no more.
    Gate gate;
    for (int i = 0; i < 3; ++i)
        pool.enqueue(gate.Task());
    EXPECT_TRUE(gate.WaitRunning(3));
    EXPECT_EQ(pool.Workers(), 3u);
    gate.Open();
    EXPECT_TRUE(gate.WaitDone(3));
    pool.shutdown();
}

TEST(WorkerPoolTest, TasksBeyondTheLimitWaitForAWorkerAndShutdownRunsWhatIsQueued)
{
    WorkerPool pool(2);
    Gate gate;
    for (int i = 0; i < 5; ++i)
        pool.enqueue(gate.Task());
    ASSERT_TRUE(gate.WaitRunning(2));
    std::this_thread::sleep_for(50ms); // room for a third, which must not come
    EXPECT_EQ(gate.Running(), 2);
    EXPECT_EQ(pool.Workers(), 2u);

    std::atomic<int> after = 0;
    for (int i = 0; i < 4; ++i)
        pool.enqueue([&after] { ++after; });
    gate.Open();
    pool.shutdown();
    EXPECT_TRUE(gate.WaitDone(5));
    EXPECT_EQ(after, 4);
    EXPECT_EQ(pool.Workers(), 0u);
}

TEST(WorkerPoolTest, ABackendOfManyWorkersStartsFewAndOneMoreForEachConnectionKeptAlive)
{
    // The shared backend's figure: a worker for each player's kept-alive connection, started as they come.
    TemporaryFolder folder;
    BackendSettings settings;
    settings.dataDir = folder.Path();
    ASSERT_EQ(settings.workerThreads, 1024);
    const std::size_t before = ProcessThreads();
    BackendServer server(settings);
    server.Start();
    const std::size_t started = ProcessThreads();
    EXPECT_LE(started, before + 4);

    // Each client keeps its connection, and with it a worker, after its answer.
    const auto url = server.Connection().url.substr(std::string("https://").size());
    const auto colon = url.rfind(':');
    std::vector<std::unique_ptr<httplib::SSLClient>> clients;
    for (int i = 0; i < 6; ++i) {
        auto& client = clients.emplace_back(
            std::make_unique<httplib::SSLClient>(url.substr(0, colon), std::stoi(url.substr(colon + 1))));
        client->set_ca_cert_path((folder.Path() / "backend-certificate.pem").c_str());
        client->enable_server_certificate_verification(true);
        client->set_keep_alive(true);
        const auto answer = client->Get("/");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    EXPECT_GE(ProcessThreads(), started + clients.size() - 1);
    EXPECT_LE(ProcessThreads(), started + clients.size());
    clients.clear();
    server.Stop();
}

TEST(WorkerPoolTest, AWorkerThatCannotStartLeavesItsTaskToTheOnesThatRun)
{
    RefusedThreadStart refuse(2);
    WorkerPool pool(4, refuse.Start());
    Gate gate;
    pool.enqueue(gate.Task());
    ASSERT_TRUE(gate.WaitRunning(1));
    pool.enqueue(gate.Task()); // finds the worker busy; its own cannot start
    pool.enqueue(gate.Task()); // the next start succeeds
    EXPECT_TRUE(gate.WaitRunning(2));
    EXPECT_EQ(refuse.Starts(), 3);
    EXPECT_EQ(pool.Workers(), 2u);
    gate.Open();
    EXPECT_TRUE(gate.WaitDone(3));
    pool.shutdown();

    RefusedThreadStart none(1);
    EXPECT_THROW(WorkerPool(4, none.Start()), std::system_error);
}

TEST(WorkerPoolTest, ABackendWhoseThreadCannotStartSaysSoFromStartAndLeavesNothingRunning)
{
    // The starts, in order: the database's checkpoints and its calls, the listening loop, its first worker.
    const struct {
        int refused;
        const char* message;
    } cases[] = {
        { 1, "cannot start its threads" },
        { 2, "cannot start its threads" },
        { 3, "cannot start listening" },
        { 4, "cannot listen on" },
    };
    TemporaryFolder folder;
    BackendSettings settings;
    settings.dataDir = folder.Path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        const std::size_t before = ProcessThreads();
        RefusedThreadStart refuse(c.refused);
        {
            BackendServer server(settings, refuse.Start());
            try {
                server.Start();
                ADD_FAILURE() << "Start() returned";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            }
            EXPECT_FALSE(std::filesystem::exists(folder.Path() / "connection.json"));
            EXPECT_EQ(ProcessThreads(), before);
        }
        EXPECT_EQ(refuse.Starts(), c.refused);
    }

    // The same folder serves once threads start again.
    BackendServer server(settings);
    server.Start();
    TestClient client(server.Connection(), folder.Path() / "backend-certificate.pem");
    EXPECT_EQ(client.LoginGuest("device-after-refusals").code, 200);
    server.Stop();
}

} // namespace
} // namespace Backend::Testing
