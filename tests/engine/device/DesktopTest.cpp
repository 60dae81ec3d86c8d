/*
 * Checks clipboard, text entry, screen sleep, link opening and image decoding against real SDL,
 * real processes and real image bytes. The link-opening tests point PATH at a temporary folder
 * holding small shell scripts or nothing, so what UrlOpener launches leaves a file to read. PATH
 * belongs to the whole process, so tests that change it here put the saved value back. The SDL
 * test depends on its order: calls before SDL_Init, the same features with video up, then
 * SDL_Quit.
 */
#include "Hex.h"
#include "TemporaryFolder.h"
#include "engine/base/Log.h"
#include "engine/base/NoThreadStarts.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DecodedImage.h"
#include "engine/device/ScreenSleep.h"
#include "engine/device/TextEntry.h"
#include "engine/device/UrlOpener.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::TemporaryFolder;
using Testing::TwoPixelPng;

TEST(DesktopTest, ClipboardTextEntryAndScreenSleepFollowTheVideoSystem)
{
    // The first steps need the video system down, so an SDL left running by another test stops
    // this one here.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ScreenSleep::SetAllowed(false); // before start: applied when the video system comes up
    // SDL's own clipboard belongs to the video system, so until SDL_Init the text has to be kept
    // without it.
    Clipboard::SetText("쿠폰 ABC-123");
    EXPECT_EQ(Clipboard::GetText(), "쿠폰 ABC-123");

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Clipboard::SetText("copied: 한글 and emoji \xF0\x9F\x98\x80");
    EXPECT_EQ(Clipboard::GetText(), "copied: 한글 and emoji \xF0\x9F\x98\x80");

    EXPECT_FALSE(ScreenSleep::IsAllowed());
    ScreenSleep::SetAllowed(true);
    EXPECT_TRUE(ScreenSleep::IsAllowed());
    ScreenSleep::SetAllowed(false);
    EXPECT_FALSE(ScreenSleep::IsAllowed());

    SDL_StopTextInput(); // the video system starts with it on
    EXPECT_FALSE(TextEntry::IsActive());
    TextEntry::Begin({ 10, 20, 300, 40 });
    EXPECT_TRUE(TextEntry::IsActive());
    TextEntry::Move({ 10, 80, 300, 40 });
    TextEntry::End();
    EXPECT_FALSE(TextEntry::IsActive());
    SDL_Quit();
}

TEST(UrlOpenerTest, OnlyWebAndMailLinksOfVisibleCharactersAreAllowed)
{
    // A scheme matches in either case but needs something after it. A space, a line break or DEL
    // refuses an otherwise good link, and so does text before the scheme.
    const std::pair<std::string_view, bool> cases[] = {
        { "https://example.org/notice?id=7", true },
        { "HTTP://example.org", true },
        { "mailto:help@example.org?subject=Bug%20Report&body=PID%20%3A%20", true },
        { "https://", false },
        { "mailto:", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.org", false },
        { "-e https://example.org", false },
        { "https://example.org/a b", false },
        { "https://example.org/\n--help", false },
        { "https://example.org/\x7f", false },
        { "", false },
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(UrlOpener::IsAllowed(url), allowed) << url;
}

TEST(UrlOpenerTest, HandsTheLinkToTheDesktopsOpenerAsOneArgument)
{
    const TemporaryFolder folder;
    const auto record = folder / "arguments";
    // Copied into a string because setenv may invalidate the pointer getenv returned; an unset
    // PATH becomes empty text.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    // Writes its argument count and arguments; a shell would have split or run the link's `;` part.
    const auto install = [&](const char* name) {
        // The script fills a .tmp file and renames it, so the waiting test sees a complete record
        // or none. mv has its full path since PATH holds the temporary folder alone.
        AtomicFile::Write(folder / name,
            "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + ".tmp'\n/bin/mv '" + record.string()
                + ".tmp' '" + record.string() + "'\n");
        ::chmod((folder / name).c_str(), 0700);
    };
    // Waits up to 200 x 10 ms = 2 s, as the opener is a process of its own. Removing the record
    // keeps the next call from reading an old one; no record gives empty text.
    const auto opened = [&]() {
        for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(10ms);
        const std::string arguments = AtomicFile::ReadText(record).value_or("");
        std::filesystem::remove(record);
        return arguments;
    };
    const std::string link = "mailto:help@example.org?subject=a;touch%20x&body=$(id)";

    install("gio"); // a desktop with GLib's opener alone
    EXPECT_TRUE(UrlOpener::Open(link));
    EXPECT_EQ(opened(), "2\nopen\n" + link + "\n");
    // Both scripts are installed now, and the argument count tells which one ran: 2 for gio, 1 for
    // xdg-open.
    install("xdg-open"); // the freedesktop opener comes first
    EXPECT_TRUE(UrlOpener::Open(link));
    EXPECT_EQ(opened(), "1\n" + link + "\n");
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_EQ(opened(), "");
    ::setenv("PATH", savedPath.c_str(), 1);
}

TEST(UrlOpenerTest, ALinkIsOpenedThoughNoThreadCanWaitForItsOpener)
{
    // This style runs the test program anew for the child, so the fork does not depend on threads
    // already started here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 when Open returned true and the script made its file within 2 s; its
    // error output must also contain the given phrase.
    EXPECT_EXIT(
        {
            const TemporaryFolder folder;
            ::setenv("PATH", folder.Path().c_str(), 1);
            AtomicFile::Write(folder / "xdg-open", "#!/bin/sh\n: > '" + (folder / "opened").string() + "'\n");
            ::chmod((folder / "xdg-open").c_str(), 0700);
            Testing::NoThreadStarts none;
            const bool said = UrlOpener::Open("https://example.org/");
            for (int i = 0; i < 200 && !std::filesystem::exists(folder / "opened"); ++i)
                std::this_thread::sleep_for(10ms);
            std::exit(said && std::filesystem::exists(folder / "opened") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "not waited for");
}

TEST(UrlOpenerTest, ADesktopWithoutOpenerIsToldOnceNotAtEveryLink)
{
    const TemporaryFolder folder;
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it has to be removed before that vector goes out of
    // scope.
    const int sink = Log::AddSink([&](Log::Level level, std::string_view, std::string_view message) {
        if (level >= Log::Level::Warning)
            warnings.emplace_back(message);
    });
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    EXPECT_FALSE(UrlOpener::Open("https://example.org/notice"));
    EXPECT_FALSE(UrlOpener::Open("mailto:help@example.org"));
    Log::RemoveSink(sink);
    ::setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no xdg-open or gio"), std::string::npos) << warnings[0];
}

TEST(DecodedImageTest, DecodesToStraightRgbaRows)
{
    const auto png = TwoPixelPng();
    const auto image = DecodedImage::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Blue stays 255 beside its alpha of 128; colour multiplied by alpha would read 128 there.
    EXPECT_EQ(image->rgba, (Bytes { 255, 0, 0, 255, 0, 0, 255, 128 }));

    auto truncated = png;
    truncated.resize(40);
    for (const auto& bytes : { truncated, ToBytes("<html>not found</html>"), Bytes() })
        EXPECT_FALSE(DecodedImage::Decode(bytes));
}

} // namespace
} // namespace Engine
