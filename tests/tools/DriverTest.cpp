#include "drive/Driver.h"

#include "SourceDir.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/device/Application.h"
#include "engine/device/FileText.h"
#include "engine/device/HttpClient.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/backend/Cavrix.h"
#include "relay/RelayClient.h"

#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Morvane::Tools {
namespace {

/// A driver on the shipped content in a fresh data folder.
class DriverTest : public ::testing::Test {
protected:
    DriveOptions Options()
    {
        DriveOptions options;
        options.dataDir = folder / "data";
        options.content = MorvaneSourceDir() / "content";
        options.seed = 7;
        return options;
    }
    /// Runs script text; the status, with what it printed in `out` and `errors`.
    int Run(Driver& driver, std::string_view text)
    {
        DriveScriptError error;
        const auto steps = DriveScript::Parse(text, "t.drive", Engine::ReadFileText, &error);
        EXPECT_TRUE(error.message.empty()) << error.Text();
        std::ostringstream output, failures;
        const int status = driver.Run(steps, output, failures);
        out = output.str();
        errors = failures.str();
        return status;
    }

    Engine::Testing::TemporaryFolder folder;
    std::string out, errors;
};

TEST_F(DriverTest, FailedStepsEndTheRunNamingTheirLine)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        { "open gallery\nrun 0.1\njump primaryButton\n", "t.drive:3: jump: unknown step\n" },
        { "run\n", "t.drive:1: run: usage: run SECONDS\n" },
        { "run soon\n", "t.drive:1: run: not a number of seconds: soon\n" },
        { "open shop\n", "t.drive:1: open: nothing called shop to open (gallery, game)\n" },
        { "open gallery\ntap nowhere\n", "t.drive:2: tap: no node nowhere\n" },
        { "open gallery\ntap disabledButton/Label\n", "t.drive:2: tap: disabledButton/Label cannot be tapped: " },
        { "open gallery\nwait nowhere 0.5\n", "t.drive:2: wait: nowhere did not show within 0 s\n" },
        { "open gallery\ngone galleryTitle 1\n", "t.drive:2: gone: galleryTitle was still there after 1 s\n" },
        { "open gallery\nexpect galleryTitle Other title\n",
            "t.drive:2: expect: shows \"Kit gallery\", not \"Other title\"\n" },
        { "open gallery\nexpect galleryBackground x\n", "t.drive:2: expect: galleryBackground shows no text\n" },
        { "type hello\n", "t.drive:1: type: nothing takes text: tap a text input first\n" },
        { "shot picture.jpg\n", "t.drive:1: shot: a picture is a .png file\n" },
        { "state Player\n", "t.drive:1: state: not available" },
        { "autoplay 30\n", "t.drive:1: autoplay: not available" },
        { "open game\nopen game\n", "t.drive:2: open: the game is open already" },
    };
    for (const auto& test : cases) {
        Driver driver(Options());
        EXPECT_EQ(Run(driver, test.script), 1) << test.script;
        EXPECT_TRUE(errors.starts_with(test.error)) << test.script << "\n" << errors;
    }
}

TEST_F(DriverTest, ADataFolderInUseIsRefusedAndLeavesTheLogWorking)
{
    Driver first(Options());
    try {
        Driver second(Options());
        ADD_FAILURE() << "a second driver opened the same data folder";
    } catch (const std::exception& failure) {
        EXPECT_NE(std::string(failure.what()).find("in use"), std::string::npos) << failure.what();
    }
    Engine::Log::Warning("Test", "still logging");
    EXPECT_EQ(Run(first, "run 0.1\n"), 0) << errors;
}

TEST_F(DriverTest, AnErrorLoggedFailsItsStepUnlessAnnounced)
{
    Driver driver(Options());
    // A step of the game's own, as the game adds them.
    driver.AddStep("fail-save", 0, 0, "fail-save", [](Driver&, const DriveStep&) -> std::string {
        Engine::Log::Error("Save", "the disk is full");
        return {};
    });
    EXPECT_EQ(Run(driver, "run 0.1\nfail-save\nrun 0.1\n"), 1);
    EXPECT_EQ(errors, "t.drive:2: fail-save: an error was logged: the disk is full\n");
    EXPECT_EQ(Run(driver, "allow-error disk is full\nfail-save\nrun 0.1\n"), 0) << errors;
}

TEST_F(DriverTest, AnEndSignalClosesTheGameAndFailsTheStepItStops)
{
    Driver driver(Options());
    driver.AddStep("terminate", 0, 0, "terminate", [](Driver&, const DriveStep&) -> std::string {
        std::raise(SIGTERM); // as a runner's time limit sends it
        return {};
    });
    const double start = Engine::Time::UnscaledTime();
    EXPECT_EQ(Run(driver, "open gallery\nterminate\nrun 600\nrun 1\n"), 1);
    EXPECT_EQ(errors, "t.drive:3: run: ended by a signal, after the game closed as its window does\n");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_LT(Engine::Time::UnscaledTime() - start, 1.0) << "the run stopped at its first frame";
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        std::signal(signal, SIG_DFL);
}

/// What saves on quitting, as the game's upload of its last changes does: it holds the quit for a second of game time.
struct QuitSaver final : Engine::Object {
    QuitSaver() { Engine::Application::Quitting().Subscribe(this, &QuitSaver::HandleQuitting); }
    void HandleQuitting()
    {
        quitAt = Engine::Time::UnscaledTime();
        if (!error.empty())
            Engine::Log::Error("Save", "{}", error);
        SaveAsync().Forget();
    }
    Engine::Task<> SaveAsync()
    {
        Engine::Application::HoldQuit();
        co_await Engine::Delay(1.0);
        saved = true;
        Engine::Application::ReleaseQuit();
    }
    std::optional<double> quitAt;
    bool saved = false;
    std::string error; // logged as the quit comes, when set
};

TEST_F(DriverTest, TheDrivesCloseQuitsAsTheGameDoesAndWaitsForWhatSaves)
{
    Driver driver(Options());
    const Engine::Owned<QuitSaver> saver = Engine::New<QuitSaver>();
    EXPECT_EQ(Run(driver, "open gallery\nrun 0.5\n"), 0) << errors;
    EXPECT_FALSE(saver->quitAt) << "the run quit before its end";
    EXPECT_EQ(driver.Close(), "");
    ASSERT_TRUE(saver->quitAt) << "the close did not quit";
    EXPECT_TRUE(saver->saved) << "the close did not wait for what saves";
    EXPECT_FALSE(Engine::Application::IsQuitHeld());
    EXPECT_LT(Engine::Time::UnscaledTime() - *saver->quitAt, 1.5) << "the close ran on after the save";
    EXPECT_TRUE(Engine::SceneManager::Scenes().empty()) << "the scenes outlived the close";
}

TEST_F(DriverTest, TheGallerySpeaksTheGamesWordsAfterAGameWasOpenedAndClosed)
{
    {
        Driver driver(Options());
        ASSERT_EQ(Run(driver, "open gallery\nexpect primaryButton BATTLE\n"), 0) << errors;
        EXPECT_EQ(driver.Close(), "");
    }
    {
        Driver driver(Options());
        ASSERT_EQ(Run(driver, "open game\nrun 1\n"), 0) << errors;
        EXPECT_EQ(driver.Close(), "");
    }
    Driver driver(Options());
    EXPECT_EQ(Run(driver, "open gallery\nexpect primaryButton BATTLE\n"), 0) << errors;
}

TEST_F(DriverTest, AnErrorLoggedAsTheGameClosesFailsTheCloseUnlessAnnounced)
{
    for (const bool announced : { false, true }) {
        Driver driver(Options());
        const Engine::Owned<QuitSaver> saver = Engine::New<QuitSaver>();
        saver->error = "the last upload failed";
        EXPECT_EQ(Run(driver, announced ? "allow-error last upload\nrun 0.1\n" : "run 0.1\n"), 0) << errors;
        EXPECT_EQ(driver.Close(), announced ? "" : "an error was logged: the last upload failed");
    }
}

TEST_F(DriverTest, TapTypeExpectDumpAndShotGoThroughTheGallery)
{
    const std::string picture = (folder / "shots/gallery.png").string();
    Driver driver(Options());
    ASSERT_EQ(Run(driver,
                  "open gallery\nwait galleryTitle\ntap couponInput\ntype \"SPRING 2026\"\nexpect couponInput SPRING "
                  "2026\ndrag volumeSlider/sliderKnobArea/Handle 10,700\ndump\nshot "
                      + picture + "\n"),
        0)
        << errors;
    EXPECT_NE(out.find("  galleryScroll [tap]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("galleryTitle \"Kit gallery\"\n"), std::string::npos) << out;
    // The handle was dragged to the window's left edge, and the slider followed it.
    EXPECT_EQ(driver.FindTarget("volumeSlider")->GetComponent<Engine::UI::Slider>()->Value(), 0.0f);
    EXPECT_EQ(Run(driver, "monkey 20\npause\nresume\noffline\nonline\n"), 0) << errors;
    std::ifstream file(picture, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A unit's HP bar sorts on a canvas of its own; on its page it draws over the page, and under the page after it.
TEST_F(DriverTest, AGalleryPageCoversTheOnesBeforeItWithAllTheirOwnCanvases)
{
    Driver driver(Options());
    ASSERT_EQ(Run(driver, "open gallery\nopen gallery\nopen gallery\nopen gallery\nopen gallery\nopen gallery\n"), 0)
        << errors;
    const auto layerOf = [&](std::string_view target) {
        const Ref<Engine::Node> node = driver.FindTarget(target);
        EXPECT_TRUE(node) << target;
        return node ? node->GetComponent<Engine::UI::Canvas>()->DrawLayer() : 0;
    };
    const int hpBar = layerOf("galleryHpFull");
    EXPECT_GT(hpBar, layerOf("/Gallery6"));
    ASSERT_EQ(Run(driver, "open gallery\n"), 0) << errors;
    EXPECT_LT(hpBar, layerOf("/Gallery7"));
}

/// A cover of two buttons under `parent`, the first above the middle and the second below it.
Ref<Engine::Node> TwoButtons(Engine::Node& parent, const std::string& top, const std::string& topText,
    const std::string& bottom, const std::string& bottomText)
{
    const std::string name = "test/" + top + "-" + bottom;
    Engine::TemplateError error;
    if (!Engine::TemplateLibrary::Add(name, name + ".xml",
            "<RectTransform fill=\"true\">\n"
            "  <Button id=\""
                + top + "\" sizeDelta=\"300, 150\" anchoredPosition=\"0, 300\" text=\"" + topText
                + "\"/>\n"
                  "  <Button id=\""
                + bottom + "\" sizeDelta=\"300, 150\" anchoredPosition=\"0, -300\" text=\"" + bottomText
                + "\"/>\n"
                  "</RectTransform>",
            &error)) {
        ADD_FAILURE() << error.Text();
        return {};
    }
    return Engine::TemplateLibrary::Instantiate(name, &parent).root;
}

/// Shows and hides a second button at each click of the first, and counts the showings.
class Shower final : public Engine::Object {
public:
    void Clicked()
    {
        shown->SetActive(!shown->IsActiveSelf());
        shows += shown->IsActiveSelf() ? 1 : 0;
    }
    Ref<Engine::Node> opener;
    Ref<Engine::Node> shown;
    int shows = 0;
};

/// A cover on an overlay canvas of an "opener" button above a second one, which each click of the opener shows or
/// hides; null when the cover could not be made.
Engine::Owned<Shower> ShowingCover(const std::string& shown, const std::string& shownText)
{
    const auto canvas = Engine::UI::Canvas::CreateOverlay("Cover", 0);
    const Ref<Engine::Node> root = TwoButtons(canvas->GetNode(), "opener", "Open", shown, shownText);
    if (!root)
        return {};
    Engine::Owned<Shower> shower = Engine::New<Shower>();
    shower->opener = root->Find("opener");
    shower->shown = root->Find(shown);
    shower->opener->GetComponent<Engine::UI::Button>()->Clicked().Subscribe(shower.Get(), &Shower::Clicked);
    return shower;
}

TEST_F(DriverTest, AMonkeyGoesOnWhileTheScreenAnswersAndFailsOnceItIsStuck)
{
    Driver driver(Options());
    const Engine::Owned<Shower> shower = ShowingCover("dead", "Nothing");
    ASSERT_TRUE(shower);

    // The opener changes what takes taps whenever it is hit, far more often than every 40 inputs.
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 0) << errors;
    EXPECT_TRUE(out.starts_with("monkey: 300 inputs: ")) << out;

    // The same answering screen over a game that stopped behind it: the progress the game names holds.
    driver.SetProgress([] { return std::string("the match stood still"); });
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: monkey: the game stopped: over 40 inputs the match stood still\n");
    int asked = 0;
    driver.SetProgress([&asked] { return std::to_string(++asked / 30); }); // goes on every 30 inputs
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 0) << errors;
    driver.SetProgress([] { return std::string(); }); // nothing to watch, as outside a battle
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 0) << errors;

    // A cover whose one button does nothing.
    shower->opener->SetActive(false);
    shower->shown->SetActive(true);
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 1);
    EXPECT_EQ(errors,
        "t.drive:1: monkey: the screen is stuck: over 40 inputs the same 1 nodes took taps and none "
        "changed that (dead)\n");
    // Nothing to tap at all.
    shower->shown->SetActive(false);
    EXPECT_EQ(Run(driver, "monkey 300 40\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: monkey: the screen is stuck: nothing took taps over 40 inputs\n");
    EXPECT_EQ(Run(driver, "monkey 10 0\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: monkey: not a count of inputs: 0\n");
}

/// Counts the clicks of a button.
class Clicks final : public Engine::Object {
public:
    void Clicked() { ++count; }
    int count = 0;
};

TEST_F(DriverTest, AMonkeyCountsEachNoticeAsItComesUp)
{
    Driver driver(Options());
    const Engine::Owned<Shower> shower = ShowingCover("notice", "Notice");
    ASSERT_TRUE(shower);
    shower->shown->SetActive(false);
    driver.SetNotices([&] {
        std::vector<Driver::Notice> shown;
        if (shower->shown->IsActiveSelf())
            shown.push_back({ shower->shown, "Toast_Notice" });
        return shown;
    });

    EXPECT_EQ(Run(driver, "monkey 200\n"), 0) << errors;
    ASSERT_GT(shower->shows, 5);
    EXPECT_NE(out.find("; notices: Toast_Notice " + std::to_string(shower->shows) + "\n"), std::string::npos) << out;
    // The first step left the notice on show: the next counts it no second time.
    ASSERT_TRUE(shower->shown->IsActiveSelf());
    const int before = shower->shows;
    EXPECT_EQ(Run(driver, "monkey 200\n"), 0) << errors;
    EXPECT_NE(out.find("; notices: Toast_Notice " + std::to_string(shower->shows - before) + "\n"), std::string::npos)
        << out;
}

TEST_F(DriverTest, AMonkeySeldomTakesTheNodesTheScriptNames)
{
    Driver driver(Options());
    const auto canvas = Engine::UI::Canvas::CreateOverlay("Cover", 0);
    const Ref<Engine::Node> root = TwoButtons(canvas->GetNode(), "play", "Play", "leave", "Leave");
    ASSERT_TRUE(root);
    const Engine::Owned<Clicks> play = Engine::New<Clicks>(), leave = Engine::New<Clicks>();
    root->Find("play")->GetComponent<Engine::UI::Button>()->Clicked().Subscribe(play.Get(), &Clicks::Clicked);
    root->Find("leave")->GetComponent<Engine::UI::Button>()->Clicked().Subscribe(leave.Get(), &Clicks::Clicked);
    // Bare touches land in a corner, away from both buttons, as the battle board lies away from the leave button.
    driver.SetTouchPoints([] { return std::vector<glm::vec2> { { 5, 5 } }; });

    // Half of the picks land on the leave button; one in a million of them keeps it.
    EXPECT_EQ(Run(driver, "seldom leave 1000000\nmonkey 400\n"), 0) << errors;
    EXPECT_EQ(leave->count, 0);
    EXPECT_GT(play->count, 100);
    // Once in one is always: the button is taken like any other again.
    EXPECT_EQ(Run(driver, "seldom leave 1\nmonkey 400\n"), 0) << errors;
    EXPECT_GT(leave->count, 50);
    // Bare touches that land on the leave button take it as seldom as the picks do.
    const glm::vec2 onLeave = Engine::UI::EventSystem::ScreenCenter(*root->Find("leave"));
    driver.SetTouchPoints([onLeave] { return std::vector<glm::vec2> { onLeave }; });
    const int taken = leave->count;
    EXPECT_EQ(Run(driver, "seldom leave 1000000\nmonkey 400\n"), 0) << errors;
    EXPECT_EQ(leave->count, taken);
    // Alone on the screen, a seldom node is taken all the same.
    root->Find("play")->SetActive(false);
    const int left = leave->count;
    EXPECT_EQ(Run(driver, "seldom leave 1000000\nmonkey 100\n"), 0) << errors;
    EXPECT_GT(leave->count, left + 20);
    EXPECT_EQ(Run(driver, "seldom leave 0\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: seldom: not a count: 0\n");
}

TEST_F(DriverTest, MemoryStepFailsWhenTheResidentSetOutgrowsItsMark)
{
    Driver driver(Options());
    EXPECT_EQ(Run(driver, "memory within 5\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: memory: no mark to compare with (memory mark)\n");
    EXPECT_EQ(Run(driver, "memory over 5\n"), 1);
    EXPECT_EQ(errors, "t.drive:1: memory: memory takes nothing, mark, or within PERCENT\n");

    ASSERT_EQ(Run(driver, "memory\nmemory mark\nmemory within 50\n"), 0) << errors;
    EXPECT_NE(out.find("memory: rss "), std::string::npos) << out;
    EXPECT_NE(out.find(" objects, "), std::string::npos) << out;

    // 256 MiB written to, so that every page is resident.
    std::vector<char> held(size_t { 256 } << 20, 1);
    EXPECT_EQ(Run(driver, "memory within 5\n"), 1);
    EXPECT_NE(errors.find("t.drive:1: memory: the resident set grew by +"), std::string::npos) << errors;
    EXPECT_NE(held.back(), 0);
}

TEST_F(DriverTest, GameTimeMovesByTheStepsAndHoldsWhileAnAnswerIsAwaited)
{
    Driver driver(Options());
    const double start = Engine::Time::UnscaledTime();
    ASSERT_EQ(Run(driver, "run 2\n"), 0) << errors;
    EXPECT_NEAR(Engine::Time::UnscaledTime() - start, 2.0, 1.0 / 60);
    const double realBefore = Engine::Time::RealTime();
    ASSERT_EQ(Run(driver, "skip-time 3600\n"), 0) << errors;
    EXPECT_GE(Engine::Time::RealTime() - realBefore, 3600.0);

    // A loopback server that answers after a quarter of a second.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread server([listener] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char request[1024];
        [[maybe_unused]] const auto read = ::recv(connection, request, sizeof request, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        [[maybe_unused]] const auto sent = ::send(connection, answer.data(), answer.size(), 0);
        ::close(connection);
    });
    Engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    request.timeout = std::chrono::seconds(5);
    bool answered = false;
    Engine::HttpClient::Shared().Send(request, [&](Engine::HttpResponse response) { answered = response.Succeeded(); });
    const double before = Engine::Time::UnscaledTime();
    for (int frame = 0; frame < 2000 && !answered; ++frame)
        driver.Frame();
    server.join();
    ::close(listener);
    EXPECT_TRUE(answered);
    // A quarter of a second is fifteen frames of real time; the game saw none of it.
    EXPECT_LE(Engine::Time::UnscaledTime() - before, 1.5 / 60);
}

/// A relay that takes the connection's datagrams and never answers.
class SilentRelay {
public:
    SilentRelay()
        : _socket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentRelay() { ::close(_socket); }
    SilentRelay(const SilentRelay&) = delete;
    SilentRelay& operator=(const SilentRelay&) = delete;

    /// A client of it whose connection times out after `seconds` of game time.
    Engine::Owned<Relay::RelayClient> Client(double seconds) const
    {
        Relay::ClientSettings settings;
        settings.Port = _port;
        settings.ConnectTimeoutSeconds = seconds;
        return Engine::New<Relay::RelayClient>(settings);
    }

private:
    int _socket;
    uint16_t _port = 0;
};

/// Runs the driver's frames until `connect` ends, or for `limit`; the machine's seconds it took.
double ConnectSeconds(Driver& driver, Relay::RelayClient& client, const Engine::Task<Relay::OperationResult>& connect,
    std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto start = std::chrono::steady_clock::now();
    while (!connect.IsDone() && std::chrono::steady_clock::now() - start < limit) {
        client.Service();
        driver.Frame();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(DriverTest, ARelayThatNeverAnswersTimesOutInTheMachinesTimeOfItsTimeOut)
{
    // Game time holds a while for the relay's answer, as for a backend's, and the time-out, which counts game time,
    // still comes when it would on a phone: a relay that answered in the seconds held after it would be taken here and
    // refused there.
    const SilentRelay relay;
    Driver driver(Options());
    // As the game sets it: no faster than the machine's time while the relay's answer is awaited.
    driver.SetRealTimePace([] { return Relay::RelayClient::AnyAwaitsAnswer() ? 1.0 : 0.0; });
    const Engine::Owned<Relay::RelayClient> client = relay.Client(6);
    const Engine::Task<Relay::OperationResult> connect = client->ConnectAsync();
    const double machine = ConnectSeconds(driver, *client, connect);
    ASSERT_TRUE(connect.IsDone());
    EXPECT_EQ(connect.Result().Code, Relay::ErrorCode::OperationTimeout);
    EXPECT_GT(machine, 5.5);
    EXPECT_LT(machine, 8.0) << "timed out in the held seconds and then in the six of its time-out";

    // A connection asked for in the frame that the one before it ended, given up after three seconds of a hold, has
    // a hold of its own: its time-out does not come in the two seconds left of the one before and those it held.
    Engine::CancellationSource giveUp;
    const Engine::Owned<Relay::RelayClient> first = relay.Client(6);
    const Engine::Task<Relay::OperationResult> given = first->ConnectAsync(giveUp.Token());
    ConnectSeconds(driver, *first, given, std::chrono::seconds(3));
    ASSERT_FALSE(given.IsDone());
    giveUp.Cancel();
    first->Service();
    ASSERT_TRUE(given.IsDone());
    const Engine::Owned<Relay::RelayClient> next = relay.Client(6);
    const Engine::Task<Relay::OperationResult> again = next->ConnectAsync();
    const double nextMachine = ConnectSeconds(driver, *next, again);
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result().Code, Relay::ErrorCode::OperationTimeout);
    EXPECT_GT(nextMachine, 5.5) << "timed out early, in what was left of the hold before";
    EXPECT_LT(nextMachine, 8.0);
}

/// The time of the game's own server, to the second, from the date of an answer that the driver's frames take in.
int64_t ServerSecond(Driver& driver, const std::filesystem::path& dataDir)
{
    const CavrixConnection connection = Cavrix::LoadConnection(dataDir / "server" / "connection.json");
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Head;
    request.url = connection.url + "/";
    request.trustedCertificate = connection.certificate;
    request.timeout = std::chrono::seconds(5);
    std::optional<Engine::DateTime> date;
    Engine::HttpClient::Shared().Send(request, [&](Engine::HttpResponse response) {
        if (const auto header = response.Header("Date"))
            date = Engine::DateTime::ParseHttpDate(*header);
    });
    for (int frame = 0; frame < 100 && !date; ++frame)
        driver.Frame();
    EXPECT_TRUE(date);
    return date ? date->ToUnixMilliseconds() / 1000 : 0;
}

TEST_F(DriverTest, TheGamesOwnServerKeepsToTheDrivesTimeNotTheMachines)
{
    Driver driver(Options());
    const int64_t dayStart = Engine::DateTime::DeviceUtcNow().ToUnixMilliseconds() / 1000 / 86400 * 86400;
    ASSERT_EQ(Run(driver, "open game\nrun 1\n"), 0) << errors;
    const auto serverTime = [&] { return ServerSecond(driver, folder / "data"); };
    // The machine's clock runs on while the drive stands; the server's does not.
    const int64_t before = serverTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_LE(serverTime() - before, 1);
    // The device sleeps two hours: the server sees them pass, though the machine saw none of it.
    ASSERT_EQ(Run(driver, "skip-time 7200\n"), 0) << errors;
    EXPECT_NEAR(double(serverTime() - before), 7200.0, 2.0);
    // It counts from the start of the machine's UTC day, not from the machine's time: a run in the week's last hour
    // finds the duel and idle seasons open as any other run does.
    EXPECT_NEAR(double(serverTime() - dayStart), Engine::Time::RealTime(), 2.0);
}

TEST_F(DriverTest, TheGamesOwnServerStartsAtTheMomentAsked)
{
    // A Sunday 23:30 UTC, when the week's seasons close: the server starts there, whatever the machine's hour, and
    // runs on from it with the drive's time.
    const int64_t start = 1'799'019'000;
    DriveOptions options = Options();
    options.clockStartMs = start * 1000;
    Driver driver(options);
    ASSERT_EQ(Run(driver, "open game\nrun 1\n"), 0) << errors;
    EXPECT_NEAR(double(ServerSecond(driver, folder / "data") - start), 1.0, 3.0);
    ASSERT_EQ(Run(driver, "skip-time 600\n"), 0) << errors;
    EXPECT_NEAR(double(ServerSecond(driver, folder / "data") - start), 601.0, 3.0);
}

} // namespace
} // namespace Morvane::Tools
