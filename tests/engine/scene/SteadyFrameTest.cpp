#include "engine/base/BaseFixture.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations { 0 };
}

// Counts allocations, so that a test can show a steady frame makes none.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace Engine::Testing {
namespace {

class Mover final : public Component {
public:
    float travelled = 0;
    Task<> PulseAsync()
    {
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
    Ticks(3);
    const long before = g_allocations.load();
    Ticks(30);
    EXPECT_EQ(g_allocations.load(), before);
    EXPECT_GT(SceneManager::FindObjectOfType<Mover>()->travelled, 0.4f);
    SceneManager::UnloadAll();
}

} // namespace
} // namespace Engine::Testing
