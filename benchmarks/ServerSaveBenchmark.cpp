// server_save_p99_ms: 500 players on loopback, each saving 20 kB of player documents every 3 s for 30 s against the
// local backend over HTTPS; the 99th percentile of the answer times in milliseconds. Each player keeps its
// connection alive and sends without delay, as the game's transport does. Any failed login or save fails the run.
#include "engine/base/Log.h"
#include "engine/device/Guid.h"
#include "game/backend/CavrixCrypto.h"
#include "server/backend/BackendServer.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int Players = 500;
// 500 players on 50 threads make 10 players a thread, whose requests go out one at a time.
constexpr int ClientThreads = 50;
constexpr auto SaveInterval = std::chrono::seconds(3);
constexpr auto Duration = std::chrono::seconds(30);
constexpr std::size_t DocumentBytes = 5 * 1024;
constexpr int DocumentsPerSave = 4; // 20 kB a save
constexpr const char* Figure = "server_save_p99_ms";

// A player belongs to one client thread, so its fields have no lock. The one exception is the
// barrier's completion step, which sets nextSave while all the threads wait.
struct Player {
    std::unique_ptr<httplib::SSLClient> client;
    httplib::Headers headers;
    Clock::time_point nextSave;
    int saves = 0;
};

std::unique_ptr<httplib::SSLClient> Connect(const Backend::ConnectionInfo& connection, const std::string& certificate)
{
    const auto hostPort = connection.url.substr(std::string("https://").size());
    const auto colon = hostPort.rfind(':');
    auto client
        = std::make_unique<httplib::SSLClient>(hostPort.substr(0, colon), std::stoi(hostPort.substr(colon + 1)));
    // The certificate from the backend's data folder acts as the CA. Verification is on, so
    // without it the handshake would be refused.
    client->set_ca_cert_path(certificate.c_str());
    client->enable_server_certificate_verification(true);
    // An answer that takes longer ends the request without a result. It counts as a failure, and
    // its waiting time still enters the latencies.
    client->set_read_timeout(30);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

// The save number is part of the amounts, so two saves of one player differ in content while their
// size stays the same for numbers of equal length.
Json Document(int player, int save, std::size_t values)
{
    Json document = { { "_player", player }, { "_save", save }, { "_values", Json::array() } };
    for (std::size_t i = 0; i < values; ++i)
        document["_values"].push_back({ { "_index", i }, { "_amount", 1234567 + save } });
    return document;
}

/// How many values make a document of about `DocumentBytes`.
std::size_t ValuesPerDocument()
{
    // The size is found by trial: 1, 9, 17 values and so on until the text reaches 5120 bytes, so
    // the result overshoots by less than eight values. The trial uses player 500, and real players
    // with shorter numbers come out at most two bytes smaller.
    std::size_t values = 1;
    while (Document(Players, 0, values).dump().size() < DocumentBytes)
        values += 8;
    return values;
}

/// One plain-wrapped save of four model documents.
std::string SaveBody(int player, int save, std::size_t values)
{
    // JSON is nested as text three times: each document is a string inside allData, and the dumped
    // allData object is itself a key of the outer object. Every level escapes the quotes of the
    // one below, so the body on the wire is larger than the documents' 20 kB.
    Json all = Json::array();
    for (int d = 0; d < DocumentsPerSave; ++d)
        all.push_back({ { "UserBenchModel" + std::to_string(d), Document(player, save, values).dump() } });
    return Json { { Json { { "allData", all } }.dump(), "" } }.dump();
}

// On success the session cookie joins the player's headers, which every later save sends along.
// Returns false for a transport error, a status other than 200 or an answer without a cookie.
bool Login(const Backend::ConnectionInfo& connection, Player& player, int index)
{
    const Json body = { { "platform_type", "GUEST" }, { "platform_data", "bench-device-" + std::to_string(index) },
        { "originalSystemCode", "English" }, { "language", "en" } };
    // The login uses the same wrapping as a save, with the JSON as a key, but encrypted under the
    // connection's password.
    const auto wire = Json { { CavrixCrypto::Encrypt(body.dump(), connection.password), "" } }.dump();
    const auto result
        = player.client->Post("/v1/account/createAccountOrLogin", player.headers, wire, "application/json");
    if (!result || result->status != 200)
        return false;
    const auto cookie = result->get_header_value("Set-Cookie");
    if (cookie.empty())
        return false;
    // Only the name=value part is sent back: "sid=abc; Path=/" becomes "sid=abc". Without a
    // semicolon find returns npos and the whole text is kept.
    player.headers.emplace("Cookie", cookie.substr(0, cookie.find(';')));
    return true;
}

// HTTP status 200 is not enough, the envelope's own code has to be 200 too. Parsing is told not to
// throw: a broken body gives a discarded value, which is no object and so counts as a failure. A
// missing code reads as 0 and fails as well.
bool Saved(const httplib::Result& result)
{
    if (!result || result->status != 200)
        return false;
    const auto envelope = Json::parse(result->body, nullptr, false);
    return envelope.is_object() && envelope.value("code", 0) == 200;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) != Figure)
        return 0;
    Engine::Log::SetMinimumLevel(Engine::Log::Level::Warning);
    // The new Guid gives each run an empty data folder of its own, which is removed at the end.
    const auto folder
        = std::filesystem::temp_directory_path() / ("morvane-bench-" + Engine::Guid::New().ToCompactString());
    Backend::BackendSettings settings;
    settings.dataDir = folder;
    // Held by pointer so that the server can be destroyed before its folder is deleted.
    auto server = std::make_unique<Backend::BackendServer>(settings);
    server->Start();
    const auto connection = server->Connection();
    const auto certificate = (folder / "backend-certificate.pem").string();
    // Measured once before the threads start, which then only read it.
    const auto values = ValuesPerDocument();

    std::vector<Player> players(Players);
    std::atomic<int> failures = 0;
    std::mutex latencyMutex;
    std::vector<double> latencies;
    Clock::time_point start;
    // Every player logs in first; then the saves start, spread evenly over the interval.
    std::barrier ready(ClientThreads, [&]() noexcept {
        // The completion step runs once, when all 50 threads have arrived and before any of them
        // goes on, so it can write `start` and the players without a lock. std::barrier demands
        // that it does not throw.
        start = Clock::now();
        for (int i = 0; i < Players; ++i)
            players[i].nextSave = start + SaveInterval * i / Players;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < ClientThreads; ++t) {
        threads.emplace_back([&, t] {
            // Steps of 50 divide the players without overlap: thread 3 has 3, 53, 103 up to 453.
            for (int i = t; i < Players; i += ClientThreads) {
                players[i].client = Connect(connection, certificate);
                players[i].headers
                    = { { "platform", "ANDROID" }, { "appversion", "1.0.0" }, { "deviceuniqid", "bench" } };
                if (!Login(connection, players[i], i))
                    ++failures;
            }
            // Every thread has to get here, even after failed logins, or the others would wait
            // forever.
            ready.arrive_and_wait();
            // Times are gathered per thread, so the measured loop takes no lock.
            std::vector<double> mine;
            while (true) {
                Player* due = nullptr;
                // Picks the player of this thread whose save is due first.
                for (int i = t; i < Players; i += ClientThreads) {
                    if (!due || players[i].nextSave < due->nextSave)
                        due = &players[i];
                }
                // If the earliest save lies past the end, so do the other nine, and the thread is
                // finished.
                if (!due || due->nextSave >= start + Duration)
                    break;
                // Returns at once if the time has already passed.
                std::this_thread::sleep_until(due->nextSave);
                const auto body = SaveBody(int(due - players.data()), due->saves, values);
                // The clock starts after the body is built, so the figure covers the request and
                // its answer, not the JSON work.
                const auto sent = Clock::now();
                const auto result = due->client->Post("/v1/gameData/saveAll", due->headers, body, "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!Saved(result))
                    ++failures;
                ++due->saves;
                // Counted from the planned time, so a slow answer does not shift the player's
                // later saves.
                due->nextSave += SaveInterval;
            }
            const std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    // After the joins no other thread touches the latencies, so they are read without the mutex.
    for (auto& thread : threads)
        thread.join();
    // The order matters: close the connections, stop the server, then delete the files it works
    // with. The error_code overload keeps a failed deletion from throwing.
    players.clear();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    // An empty list has to be caught here, because size() - 1 below would wrap around and the
    // index would be invalid.
    if (latencies.empty()) {
        std::fprintf(stderr, "bench-ServerSaveBenchmark: no save was made\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    // With 5000 sorted times the index is 4950, which leaves 49 slower answers above it.
    const auto p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    std::printf("%s %.1f\n", Figure, p99);
    // The figure is printed even after failures; the exit code marks the run as failed.
    if (failures > 0) {
        std::fprintf(
            stderr, "bench-ServerSaveBenchmark: %d logins or saves of %zu failed\n", failures.load(), latencies.size());
        return 1;
    }
    return 0;
}
