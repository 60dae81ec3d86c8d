/*
 * Measures heap use of a running scene: 200 moving nodes with children tick for 30 frames, and the
 * allocation count must not change. Mover exercises a waiting coroutine, the update and the late
 * update together, so one count covers them all.
 */
#include "engine/base/AllocationCounter.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Testing {
namespace {

class Mover final : public Component {
public:
    float travelled = 0;
    Task<> PulseAsync()
    {
        // The loop has no exit of its own; it relies on the destroy token to end the wait. A
        // two-frame delay resumes many times within the 30 measured frames.
        for (;;)
            co_await DelayFrames(2, DestroyToken());
    }

protected:
    void OnStart() override { PulseAsync().Forget(); }
    void OnUpdate() override
    {
        travelled += Time::DeltaTime();
        GetNode().SetLocalPosition({ travelled, 0, 0 });
    }
    void OnLateUpdate() override { GetNode().LocalToWorld(); }
};

class Still final : public Component { };

using SteadyFrame = BaseFixture;

TEST_F(SteadyFrame, AllocatesNothing)
{
    for (int i = 0; i < 200; ++i) {
        Ref<Node> node = SceneManager::ActiveScene().CreateRoot("mover");
        node->AddComponent<Mover>();
        node->CreateChild("child")->AddComponent<Still>();
    }
    // Warm-up frames take the first-time allocations, before the count is read.
    Ticks(3);
    const long before = Engine::Testing::AllocationCount();
    Ticks(30);
    EXPECT_EQ(Engine::Testing::AllocationCount(), before);
    // Checked after the count, so the lookup is not measured; it proves the updates really ran.
    EXPECT_GT(SceneManager::FindObjectOfType<Mover>()->travelled, 0.4f);
    SceneManager::UnloadAll();
}

} // namespace
} // namespace Engine::Testing
