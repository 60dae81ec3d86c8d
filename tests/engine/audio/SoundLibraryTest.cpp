#include "engine/audio/SoundLibrary.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Worker.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Engine {
namespace {

class SoundLibraryTest : public Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        _folder = std::filesystem::temp_directory_path() / ("sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        static int tests = 0;
        _own = "test " + std::to_string(++tests);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(_folder);
        BaseFixture::TearDown();
    }
    // The clips are cached for the whole process by recipe text, broken ones too: each test's recipes end in a
    // comment of their own, so that no earlier test in the process (another pass of --gtest_repeat, say) has made
    // them already and the synthesis and its one error happen here.
    std::string Recipe(const std::string& text) const { return text + "# " + _own + "\n"; }
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << Recipe(text); }

    // Lets frames run until the worker's answer has come back to the main thread.
    static SoundLibrary::Clip Await(const Task<SoundLibrary::Clip>& task)
    {
        for (int i = 0; i < 1000 && !task.IsDone(); ++i) {
            WorkerThreads::WaitIdle();
            Tick();
        }
        EXPECT_TRUE(task.IsDone());
        return task.IsDone() ? task.Result() : nullptr;
    }

    std::filesystem::path _folder;
    std::string _own;
};

TEST_F(SoundLibraryTest, SynthesisesOnAWorkerAndSharesEqualRecipes)
{
    Write("Beep.sound", "voice\n frequency 880\n hold 0.1\n release 0.05\n");
    Write("SameBeep.sound", "voice\n frequency 880\n hold 0.1\n release 0.05\n");
    Write("notes.txt", "not a recipe");
    SoundLibrary library(_folder);
    EXPECT_EQ(library.Keys(), (std::vector<std::string> { "Beep", "SameBeep" }));

    const Task<SoundLibrary::Clip> first = library.LoadAsync("Beep");
    const Task<SoundLibrary::Clip> second = library.LoadAsync("Beep");
    EXPECT_EQ(library.Get("Beep"), nullptr); // not made yet: the request did not wait for it
    const auto clip = Await(first);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.15, 0.001);
    EXPECT_EQ(Await(second), clip);
    EXPECT_EQ(library.Get("Beep"), clip);
    EXPECT_TRUE(library.LoadAsync("Beep").IsDone()); // made before: at once
    EXPECT_EQ(Await(library.LoadAsync("SameBeep")), clip);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundLibraryTest, MissingOrUnsafeKeysGiveNoClip)
{
    Write("Beep.sound", "voice\n");
    SoundLibrary library(_folder / "inner");
    std::filesystem::create_directories(_folder / "inner");
    for (const char* key : { "Nothing", "../Beep", "a/b", "" }) {
        const auto task = library.LoadAsync(key);
        EXPECT_TRUE(task.IsDone()) << key;
        EXPECT_EQ(task.Result(), nullptr) << key;
    }
    // Looked for again: a recipe that appears later is found.
    std::ofstream(_folder / "inner" / "Nothing.sound") << Recipe("voice\n");
    EXPECT_NE(Await(library.LoadAsync("Nothing")), nullptr);
}

TEST_F(SoundLibraryTest, BrokenRecipeLogsOneErrorWithFileAndLine)
{
    Write("Broken.sound", "loudness -20\nvoice\n  wave sine\n  notes C4 Q9\n");
    SoundLibrary library(_folder);
    EXPECT_EQ(Await(library.LoadAsync("Broken")), nullptr);
    EXPECT_EQ(Await(library.LoadAsync("Broken")), nullptr);
    EXPECT_EQ(Await(SoundLibrary::SynthesizeAsync(
                  "Broken.sound", Recipe("loudness -20\nvoice\n  wave sine\n  notes C4 Q9\n"))),
        nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.sound:4: \"Q9\" is no note"), std::string::npos) << errors[0];

    // The content check reads every recipe at once and names the same fault.
    Write("Fine.sound", "voice\n");
    const auto faults = library.Check();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], (_folder / "Broken.sound").string() + ":4: \"Q9\" is no note (C4, F#3, Bb5, x, . or -)");
}

} // namespace
} // namespace Engine
