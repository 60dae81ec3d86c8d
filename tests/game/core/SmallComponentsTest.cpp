/*
 * Checks four small components by building nodes from inline XML and stepping frames by hand. Make
 * registers a one-node template, instantiates it and adds it to the active scene, and the tests
 * then tick and look at the node. Time scale and input are process-wide, so TearDown puts both
 * back before the scene goes.
 */
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/components/AutoDestroy.h"
#include "game/core/components/AutoRotator.h"
#include "game/core/components/PointerInputDetector.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class SmallComponentsTest : public Engine::Testing::SceneFixture {
protected:
    void TearDown() override
    {
        Engine::Time::SetTimeScale(1);
        Engine::Input::Reset();
        SceneFixture::TearDown();
    }
    Engine::Ref<Engine::Node> Make(std::string_view xml)
    {
        Engine::TemplateLibrary::Add("test/Small", "test/Small.xml", xml);
        auto instance = Engine::TemplateLibrary::Instantiate("test/Small", nullptr);
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        return instance.root;
    }
};

TEST_F(SmallComponentsTest, AutoDestroyCountsRealTimeEvenWhilePaused)
{
    Engine::Time::SetTimeScale(0);
    const auto node = Make(R"(<Node with="AutoDestroy" destroyDelayTime="2"/>)");
    // 60 ticks of 1/60 s make 1 s, short of the 2 s delay; the 70 after them bring it to about
    // 2.17 s. The time scale is 0 throughout, so scaled time would never get there.
    Ticks(60, 1.0 / 60); // one second
    EXPECT_TRUE(node);
    Ticks(70, 1.0 / 60);
    EXPECT_FALSE(node);

    const auto early = Make(R"(<Node with="AutoDestroy" destroyDelayTime="1"/>)");
    // Destroyed before its own delay runs out; the ticks after it must log no error.
    early->Destroy();
    Ticks(120);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SmallComponentsTest, EditorOnlyObjectsSwitchOffAndRotatorsSpin)
{
    const auto helper = Make(R"(<Node with="EditorOnlyActivator"/>)");
    EXPECT_FALSE(helper->IsActiveSelf());

    Engine::TemplateLibrary::Clear();
    const auto spinner = Make(R"(<Node with="AutoRotator"/>)");
    spinner->GetComponent<AutoRotator>()->SetRotationSpeedZ(90);
    // Half a second at 90 degrees a second gives 45.
    Ticks(30, 1.0 / 60);
    EXPECT_NEAR(spinner->LocalEulerAngles().z, 45, 0.5);
}

TEST_F(SmallComponentsTest, OnlyANewPressCounts)
{
    Engine::Input::Install();
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, { 10, 20 });
    Tick();
    EXPECT_EQ(PointerInputDetector::TryGetPointerDown(), glm::vec2(10, 20));
    Engine::Input::InjectPointer(Engine::PointerPhase::Move, { 15, 25 });
    Tick();
    EXPECT_EQ(PointerInputDetector::TryGetPointerDown(), std::nullopt); // still held from before
}

} // namespace
} // namespace Morvane::Template
