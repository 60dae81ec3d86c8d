#include "engine/animation/Animator.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/base/BaseFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Testing {

namespace {

/// Writes the animator's clip events and clip ends.
class Listener final : public Object {
public:
    std::vector<std::string> heard;
    void Event(const std::string& name) { heard.push_back(name); }
    void Ended(const std::string& state) { heard.push_back("end:" + state); }
    void Finished() { heard.push_back("finished"); }
};

class AnimatorFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        scene = SceneManager::CreateScene("Animation");
        hero = scene->CreateRoot("hero");
        for (const char* part : { "back", "feet", "body", "weapon", "head" })
            hero->CreateChild(part)->AddComponent<SpriteRenderer>();
        listener = New<Listener>();
    }
    Ref<Animator> Animate()
    {
        Ref<Animator> animator = hero->AddComponent<Animator>();
        animator->SetController(AnimatorController::Load("characters/character"));
        animator->ClipEventRaised().Subscribe(listener.Get(), &Listener::Event);
        animator->ClipEnded().Subscribe(listener.Get(), &Listener::Ended);
        return animator;
    }
    Ref<Node> Part(const char* name) const { return hero->FindChild(name); }

    Ref<Scene> scene;
    Ref<Node> hero;
    Owned<Listener> listener;
};

} // namespace

TEST(AnimationClipTest, BrokenClipsAndControllersSayWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    for (const Case& test : { Case { "[1]", "not a JSON object" }, Case { R"({"length": "x"})", "length" },
             Case { R"({"parts": {"body": {"scale": [[0, 1]]}}})", "[time, x, y]" },
             Case { R"({"parts": {"body": {"color": [[0, "teal-ish"]]}}})", "colour" },
             Case { R"({"events": [{"time": 1}]})", "an event" } }) {
        try {
            AnimationClip::Parse(test.text, "broken");
            ADD_FAILURE() << test.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(test.fault), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(AnimatorController::Parse(R"({"states": {"A": {"clip": "characters/idle"}},
        "transitions": [{"to": "B"}]})",
                     "broken"),
        std::runtime_error);
    EXPECT_EQ(AnimationClip::Load("../tables/Spell"), nullptr) << "keys stay inside the clip folder";
}

TEST_F(AnimatorFixture, CharacterClipsCarryTheirLengthsAndNames)
{
    Ref<Animator> animator = Animate();
    EXPECT_EQ(animator->Clips().size(), 6u);
    EXPECT_FLOAT_EQ(animator->ClipLength("characters/attack"), 0.5f);
    EXPECT_TRUE(animator->HasParameter("Moving"));
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(AnimatorFixture, IdleBreathesAndBoolsAndTriggersMoveBetweenStates)
{
    Ref<Animator> animator = Animate();
    Ticks(36);
    EXPECT_NEAR(Part("body")->LocalScale().y, 0.965f, 0.002f) << "half a breath in";

    animator->SetBool("Moving", true);
    Tick();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextState()->name, "Walk");
    Ticks(10);
    EXPECT_EQ(animator->CurrentState().name, "Walk");
    EXPECT_FALSE(animator->IsInTransition());

    listener->heard.clear();
    animator->SetTrigger("Attack");
    Ticks(45);
    ASSERT_GE(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0], "Hit");
    EXPECT_EQ(listener->heard[1], "end:Attack");
    EXPECT_FALSE(animator->GetBool("Attack")) << "a trigger is used up";
    EXPECT_EQ(animator->CurrentState().name, "Walk") << "back through Idle, since Moving still holds";
}

TEST_F(AnimatorFixture, PlayAtATimeEvaluatesAtOnceAndOffThenOnStartsOver)
{
    Ref<Animator> animator = Animate();
    animator->Play("Attack", 0.5f);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(Part("weapon")->LocalEulerAngles().z, -70, 0.01f) << "the pose of 0.25 s, without a frame";
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_NEAR(Part("weapon")->LocalEulerAngles().z, 0, 0.01f);

    animator->SetSpeed(2);
    animator->Play("Summon");
    Ticks(13);
    EXPECT_EQ(animator->CurrentState().name, "Idle") << "the 0.4 s pop ends in 0.2 s at double speed";
}

TEST_F(AnimatorFixture, AFacingAndAnimatedFloatsSurviveTheClips)
{
    hero->SetLocalScale({ -0.8f, 0.8f, 1 });
    Ref<Animator> animator = Animate();
    animator->Play("Summon", 0.5f);
    EXPECT_LT(hero->LocalScale().x, 0) << "still faces left";
    EXPECT_NEAR(animator->AnimatedFloat("frameIndex"), 2, 1e-4f);
    EXPECT_EQ(animator->AnimatedFloat("missing", -1), -1);
}

TEST_F(AnimatorFixture, OverridesSwapClipsPerInstanceAndRebindFindsANewBody)
{
    Ref<Animator> animator = Animate();
    AnimatorOverrides overrides;
    overrides.clips["characters/idle"] = AnimationClip::Load("characters/hit");
    animator->ApplyOverrides(overrides);
    overrides.clips.clear();
    EXPECT_FLOAT_EQ(animator->ClipLength("characters/hit"), 0.3f);
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 0.3f);
    animator->RestoreOverrides();
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 1.2f);

    Ref<Node> oldBody = Part("body");
    oldBody->Destroy();
    Tick();
    Ref<Node> newBody = hero->CreateChild("body");
    newBody->SetLocalPosition({ 0, 10, 0 });
    animator->Rebind();
    animator->Play("Walk", 0.25f);
    EXPECT_NEAR(newBody->LocalPosition().y, 16, 1e-3f) << "the new body bobs from its own rest";

    animator->SetController(AnimatorController::ForClip(AnimationClip::Load("characters/die")));
    EXPECT_EQ(animator->CurrentState().name, "characters/die");
}

TEST_F(AnimatorFixture, AClipPlayerTimeReachesItsLength)
{
    Ref<ClipPlayer> player = hero->AddComponent<ClipPlayer>();
    player->Finished().Subscribe(listener.Get(), &Listener::Finished);
    player->SetClip(AnimationClip::Load("characters/hit"));
    player->Play();
    Ticks(30);
    EXPECT_EQ(player->Time(), player->Length());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(listener->heard, std::vector<std::string> { "finished" });
    EXPECT_NEAR(hero->LocalScale().x, 1, 1e-5f);
}

} // namespace Engine::Testing
