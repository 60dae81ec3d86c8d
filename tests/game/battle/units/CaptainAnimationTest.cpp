#include "engine/animation/Animator.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainFactory.h"

namespace Morvane::Template {
namespace {

using Engine::Ref;

class FacingCounter final : public Engine::Object {
public:
    void Count() { ++flips; }
    int flips = 0;
};

class CaptainAnimationTest : public Testing::UnitSceneFixture {
protected:
    void SetUp() override
    {
        UnitSceneFixture::SetUp();
        // The factory makes the captain folder's templates known by their bare names, skins included.
        factory = std::make_shared<CaptainFactory>(Prefabs(), Pool());
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("captains");
        const Ref<Engine::Node> captain
            = Engine::TemplateLibrary::Instantiate("battle/units/captain/Captain - 10000", root.Get()).root;
        animation = captain->GetComponentInChildren<CaptainAnimationController>();
    }

    std::shared_ptr<CaptainFactory> factory;
    Ref<CaptainAnimationController> animation;
};

TEST_F(CaptainAnimationTest, TheNewestSkinRequestWinsAndADeadCaptainKeepsItsDeathPose)
{
    auto first = animation->SetupSkinAsync("Captain - 10000 - azure");
    auto second = animation->SetupSkinAsync("Captain - 10000 - ember");
    Finish(std::move(first));
    Finish(std::move(second));
    EXPECT_EQ(animation->CurrentSkinKey(), "Captain - 10000 - ember");
    ASSERT_TRUE(animation->IsSkinReady());
    EXPECT_FLOAT_EQ(animation->AttackLength(), 0.5f);
    EXPECT_FLOAT_EQ(animation->EasterEggLength(), 1.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();

    animation->PlayDie();
    Finish(animation->SetupSkinAsync("Captain - 10000 - bloom"));
    EXPECT_TRUE(animation->IsDead());
    Tick(); // the replaced skin goes at the end of the frame
    const auto animator = animation->GetNode().GetComponentInChildren<Engine::Animator>();
    EXPECT_EQ(animator->CurrentState().name, "die");
    EXPECT_GE(animator->CurrentState().normalizedTime, 1.0f);
}

// The skin may arrive while the captain is switched off, as during its arrival: its clips are there all the same,
// and the captain idles once it is switched on.
TEST_F(CaptainAnimationTest, ASkinLoadedWhileTheCaptainIsOffFindsItsClips)
{
    Engine::Node& captain = animation->GetNode();
    captain.SetActive(false);
    Finish(animation->SetupSkinAsync("Captain - 10000 - azure"));
    ASSERT_TRUE(animation->IsSkinReady());
    EXPECT_TRUE(animation->FindClip(CaptainAnimationController::IdleClipSuffix));
    EXPECT_FLOAT_EQ(animation->AttackLength(), 0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();

    captain.SetActive(true);
    animation->Idle();
    Tick();
    const auto animator = captain.GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->CurrentState().name, "idle");
}

TEST_F(CaptainAnimationTest, FacingFlipsOnceAndTellsOnce)
{
    const auto counter = Engine::New<FacingCounter>();
    animation->OnFacingChanged.Subscribe(counter.Get(), &FacingCounter::Count);
    animation->SetFacing(-1);
    animation->SetFacing(-1);
    animation->SetFacing(0);
    EXPECT_EQ(counter->flips, 1);
    EXPECT_LT(animation->FacingTarget()->LocalScale().x, 0);
    animation->SetFacing(1);
    EXPECT_EQ(counter->flips, 2);
    EXPECT_GT(animation->FacingTarget()->LocalScale().x, 0);
}

} // namespace
} // namespace Morvane::Template
