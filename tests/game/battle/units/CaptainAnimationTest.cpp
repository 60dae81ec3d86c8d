#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/CaptainFactory.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"

#include <set>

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

// Every skin a player can own or meet wears a body of its own sprites and idles, attacks and dies by its clips.
TEST_F(CaptainAnimationTest, EveryShownSkinHasItsBodyAndClips)
{
    const auto skins = GlobalServiceLocator::Instance().Get<ISpecDataService>()->GetSpecData<SpecData_CommanderSkin>();
    ASSERT_FALSE(skins->ShownDatas().empty());
    for (const auto& row : skins->ShownDatas()) {
        Finish(animation->SetupSkinAsync(row->AnimPrefabKey));
        ASSERT_TRUE(animation->IsSkinReady()) << row->AnimPrefabKey;
        EXPECT_TRUE(animation->FindClip(CaptainAnimationController::IdleClipSuffix)) << row->AnimPrefabKey;
        EXPECT_FLOAT_EQ(animation->AttackLength(), 0.5f) << row->AnimPrefabKey;
        EXPECT_TRUE(animation->ElementEffectHandler()) << row->AnimPrefabKey;
        Tick(); // the replaced skin goes at the end of the frame
        const std::string folder = "captain/" + row->AnimPrefabKey.substr(row->AnimPrefabKey.rfind(' ') + 1) + "/";
        const auto renderers = animation->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>(true);
        ASSERT_EQ(renderers.size(), 4u) << row->AnimPrefabKey;
        for (const auto& renderer : renderers)
            EXPECT_EQ(renderer->SpriteKey().rfind(folder, 0), 0u)
                << row->AnimPrefabKey << ": " << renderer->SpriteKey();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CaptainAnimationTest, AttacksTakeBothPosesWithoutTheRulesNumbers)
{
    // The captain attacks many times a second beside the match's rules: its pose must not move their sequence.
    Finish(animation->SetupSkinAsync("Captain - 10000 - azure"));
    const auto animator = animation->GetNode().GetComponentInChildren<Engine::Animator>();
    ASSERT_TRUE(animator);
    Engine::Random::Shared().Seed(3);
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    std::set<std::string> poses;
    for (int i = 0; i < 20; ++i) {
        animation->PlayAttack(ESpellElement::Fire);
        for (const char* trigger : CaptainAnimationController::AttackTriggerNames)
            if (animator->GetBool(trigger))
                poses.insert(trigger);
    }
    EXPECT_EQ(poses.size(), 2u);
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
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
