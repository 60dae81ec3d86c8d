/*
 * Checks that HapticService turns a strength into one duration and amplitude, plays at most once a
 * frame and follows the player's setting. The fixture gives it a backend that writes each request
 * into a vector, which the tests compare. Tick moves on to the next frame and so lets the service
 * play again.
 */
#include "game/battle/rules/haptic/HapticService.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Morvane::Template {
namespace {

/// The vibrator of a phone: records what it is asked to play.
class RecordingVibrator final : public IVibrationBackend {
public:
    explicit RecordingVibrator(std::vector<std::pair<int, int>>& played)
        : _played(played)
    {
    }
    bool IsAvailable() const override { return true; }
    void Vibrate(int32_t durationMs, int32_t amplitude) override { _played.emplace_back(durationMs, amplitude); }
    void Cancel() override { }

private:
    // Refers to the fixture's vector, so the results stay readable after the service has replaced
    // and dropped this backend.
    std::vector<std::pair<int, int>>& _played;
};

class HapticServiceTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        haptics = Engine::SceneManager::ActiveScene().CreateRoot("haptics")->AddComponent<HapticService>();
        // The service takes ownership of the backend, which is why the tests look at the vector
        // and not at the vibrator.
        haptics->SetBackend(std::make_unique<RecordingVibrator>(played));
    }
    std::vector<std::pair<int, int>> played;
    Engine::Ref<HapticService> haptics;
};

TEST_F(HapticServiceTest, OneVibrationARenderedFrameWithTheStrengthsPreset)
{
    haptics->Play(EHapticStrength::Heavy);
    haptics->Play(EHapticStrength::Light); // same frame: dropped
    Tick();
    haptics->Play(EHapticStrength::Light);
    Tick();
    haptics->Play(static_cast<EHapticStrength>(3)); // no such strength: the medium preset
    // Each pair is milliseconds, then amplitude. Four calls leave three entries, because the Light
    // call in Heavy's frame is lost and not played later.
    EXPECT_EQ(played, (std::vector<std::pair<int, int>> { { 40, 255 }, { 15, 80 }, { 25, 150 } }));
}

TEST_F(HapticServiceTest, ThePlayersSettingSilencesItAtOnceAndBackOn)
{
    haptics->HandleVibrationChanged(false);
    haptics->Play(EHapticStrength::Medium);
    // Puts the two calls in different frames. In one frame the limit alone could explain a count
    // of 1, and the setting would go untested.
    Tick();
    haptics->HandleVibrationChanged(true);
    haptics->Play(EHapticStrength::Medium);
    EXPECT_EQ(played.size(), 1u);
    // Without a vibrator nothing plays.
    haptics->SetBackend(std::make_unique<NullVibrationBackend>());
    // A new frame again, so that the unchanged count is due to the null backend and not to the
    // frame limit.
    Tick();
    haptics->Play(EHapticStrength::Medium);
    EXPECT_EQ(played.size(), 1u);
}

} // namespace
} // namespace Morvane::Template
