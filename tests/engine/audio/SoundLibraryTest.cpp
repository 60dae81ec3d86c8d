#include "engine/audio/SoundLibrary.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Engine {
namespace {

struct CollectedErrors {
    std::vector<std::string> Messages;
    int Sink = Log::AddSink([this](Log::Level level, std::string_view, std::string_view message) {
        if (level == Log::Level::Error)
            Messages.emplace_back(message);
    });
    ~CollectedErrors() { Log::RemoveSink(Sink); }
};

class SoundLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }

    std::filesystem::path _folder;
};

TEST_F(SoundLibraryTest, SynthesisesOnRequestAndSharesEqualRecipes)
{
    Write("Beep.sound", "voice\n frequency 880\n hold 0.1\n release 0.05\n");
    Write("SameBeep.sound", "voice\n frequency 880\n hold 0.1\n release 0.05\n");
    Write("notes.txt", "not a recipe");
    SoundLibrary library(_folder);
    EXPECT_EQ(library.Keys(), (std::vector<std::string> { "Beep", "SameBeep" }));

    const ClipRequest beep = library.Request("Beep");
    const auto clip = beep.Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.15, 0.001);
    EXPECT_EQ(library.Request("Beep").Get(), clip);
    EXPECT_EQ(library.Request("SameBeep").Get(), clip);
}

TEST_F(SoundLibraryTest, MissingOrUnsafeKeysGiveNoClip)
{
    SoundLibrary library(_folder);
    for (const char* key : { "Nothing", "../Beep", "a/b", "" }) {
        const ClipRequest request = library.Request(key);
        EXPECT_TRUE(request.IsReady()) << key;
        EXPECT_EQ(request.Get(), nullptr) << key;
    }
    // Looked for again: a recipe that appears later is found.
    Write("Nothing.sound", "voice\n");
    EXPECT_NE(library.Request("Nothing").Get(), nullptr);
}

TEST_F(SoundLibraryTest, BrokenRecipeLogsOneErrorWithFileAndLine)
{
    Write("Broken.sound", "loudness -20\nvoice\n  wave sine\n  notes C4 Q9\n");
    CollectedErrors errors;
    {
        SoundLibrary library(_folder);
        EXPECT_EQ(library.Request("Broken").Get(), nullptr);
        EXPECT_EQ(library.Request("Broken").Get(), nullptr);
    }
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_NE(errors.Messages[0].find("Broken.sound:4: \"Q9\" is no note"), std::string::npos) << errors.Messages[0];
}

} // namespace
} // namespace Engine
