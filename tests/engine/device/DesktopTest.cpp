#include "Hex.h"
#include "TemporaryFolder.h"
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
#include <sys/stat.h>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Testing::TemporaryFolder;
using Testing::TwoPixelPng;

TEST(DesktopTest, ClipboardTextEntryAndScreenSleepFollowTheVideoSystem)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ScreenSleep::SetAllowed(false); // before start: applied when the video system comes up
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

TEST(UrlOpenerTest, HandsTheLinkToTheOpenerAsOneArgument)
{
    const TemporaryFolder folder;
    const auto record = folder / "arguments";
    const auto opener = folder / "xdg-open";
    // Writes its argument count and arguments; a shell would have split or run the link's `;` part.
    AtomicFile::Write(opener,
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + ".tmp'\nmv '" + record.string() + ".tmp' '"
            + record.string() + "'\n");
    ::chmod(opener.c_str(), 0700);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.Path().string() + ":" + savedPath).c_str(), 1);

    const std::string link = "mailto:help@example.org?subject=a;touch%20x&body=$(id)";
    EXPECT_TRUE(UrlOpener::Open(link));
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(AtomicFile::ReadText(record), "1\n" + link + "\n");
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));

    ::setenv("PATH", folder.Path().c_str(), 1);
    std::filesystem::remove(opener);
    EXPECT_FALSE(UrlOpener::Open("https://example.org")) << "no opener installed";
    ::setenv("PATH", savedPath.c_str(), 1);
}

TEST(DecodedImageTest, DecodesToStraightRgbaRows)
{
    const auto png = TwoPixelPng();
    const auto image = DecodedImage::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgba, (Bytes { 255, 0, 0, 255, 0, 0, 255, 128 }));

    auto truncated = png;
    truncated.resize(40);
    for (const auto& bytes : { truncated, ToBytes("<html>not found</html>"), Bytes() })
        EXPECT_FALSE(DecodedImage::Decode(bytes));
}

} // namespace
} // namespace Engine
