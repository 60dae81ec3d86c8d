#include "engine/audio/QuietDeviceSearch.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace Engine {
namespace {

// ALSA reports a device name that no configuration defines as an error on any machine, with a sound card or not: the
// same report as that of the "default" device on a machine without one.
class QuietDeviceSearchTest : public testing::Test {
protected:
    void SetUp() override
    {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
        if (!alsa)
            GTEST_SKIP() << "no ALSA on this machine";
        _open = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
        _close = reinterpret_cast<ClosePcm>(dlsym(alsa, "snd_pcm_close"));
        ASSERT_NE(_open, nullptr);
    }

    // What ALSA writes to standard error while it fails to open the unknown device.
    std::string OpenUnknownDevice()
    {
        testing::internal::CaptureStderr();
        void* pcm = nullptr;
        const int result = _open(&pcm, "morvane-no-such-device", 0, 0);
        if (result >= 0 && _close)
            _close(pcm);
        EXPECT_LT(result, 0);
        return testing::internal::GetCapturedStderr();
    }

    using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);
    using ClosePcm = int (*)(void* pcm);
    OpenPcm _open = nullptr;
    ClosePcm _close = nullptr;
};

TEST_F(QuietDeviceSearchTest, AlsaReportsNothingWhileTheSearchLastsAndAgainAfterIt)
{
    ASSERT_NE(OpenUnknownDevice(), "");
    {
        QuietDeviceSearch quiet;
        EXPECT_EQ(OpenUnknownDevice(), "");
    }
    EXPECT_NE(OpenUnknownDevice(), "");
}

TEST(QuietDeviceSearchLogLevelTest, TurnsTheAudioLibrarysLogOffUnlessALevelWasAskedFor)
{
    const char* before = std::getenv("ALSOFT_LOGLEVEL");
    const std::string kept = before ? before : "";
    unsetenv("ALSOFT_LOGLEVEL");
    {
        QuietDeviceSearch quiet;
    }
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    setenv("ALSOFT_LOGLEVEL", "3", 1);
    {
        QuietDeviceSearch quiet;
    }
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "3");
    if (before)
        setenv("ALSOFT_LOGLEVEL", kept.c_str(), 1);
    else
        unsetenv("ALSOFT_LOGLEVEL");
}

} // namespace
} // namespace Engine
