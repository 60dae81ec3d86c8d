/*
 * Runs tweens on a scene node by ticking frames of known length, then compares the node's scale,
 * position or angles with values worked out by hand. Tweens are made through the factory functions
 * and live in a static manager that the ticks move forward, so the tests read results from the
 * node, from the manager's counts and from strings or counters that callbacks write. Handles to
 * tweens are weak in effect: they turn false once a finished or killed tween is cleared away. The
 * easing curves are checked apart from this, with no scene or clock.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine::Testing {

namespace {

// Gives a test one root node to animate and one object to own its callbacks. Tweens are created in
// the test body and move only when Run or Tick passes time, so checks made between two runs see a
// still scene.
class TweenFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        node = SceneManager::CreateScene("Tweens")->CreateRoot("target");
        owner = New<Object>();
    }
    void TearDown() override
    {
        // The manager is static, so a tween still running here, such as an endless loop, would
        // otherwise carry on into the next test. It is emptied before the scene is torn down.
        TweenManager::KillAll();
        SceneFixture::TearDown();
    }
    /// Frames of 0.1 s.
    static void Run(float seconds)
    {
        // Rounds instead of truncating, so that a product such as 0.7f * 10 landing just under 7
        // would not lose a frame.
        for (int i = 0; i < int(std::lround(seconds * 10)); ++i)
            Tick(0.1);
    }
    float ScaleX() const { return node->LocalScale().x; }

    Ref<Node> node;
    // Passed with callbacks as the object they belong to; a callback is dropped once its owner is
    // destroyed.
    Owned<Object> owner;
    // Callbacks append here, so a comparison checks their order as well as whether they ran.
    std::vector<std::string> log;
};

constexpr float Near = 1e-4f;

} // namespace

TEST(EaseTest, EveryCurveRunsFromZeroToOne)
{
    for (const EnumEntry& entry : EnumInfoOf<Ease>().entries) {
        const Ease ease = Ease(entry.value);
        EXPECT_NEAR(Eases::Evaluate(ease, 0), 0, Near) << entry.name;
        EXPECT_NEAR(Eases::Evaluate(ease, 1), 1, Near) << entry.name;
        // Time past the end must give the end value, even for curves that overshoot or oscillate
        // on the way.
        EXPECT_NEAR(Eases::Evaluate(ease, 2), 1, Near) << entry.name << " clamps";
    }
    // The back curves leave the 0 to 1 range on purpose, and a larger second argument makes the
    // overshoot larger.
    EXPECT_GT(Eases::OutBack(0.7f), 1.0f);
    EXPECT_GT(Eases::OutBack(0.7f, 2.5f), Eases::OutBack(0.7f));
    EXPECT_LT(Eases::InBack(0.2f), 0.0f);
    EXPECT_NEAR(Eases::InOutSine(0.5f), 0.5f, Near);
    // 1 - (1 - 0.5)² = 0.75.
    EXPECT_NEAR(Eases::OutQuad(0.5f), 0.75f, Near);
    // The first bounce touches the end value at 1 / 2.75 of the time, well before the curve is
    // over.
    EXPECT_NEAR(Eases::OutBounce(1 / 2.75f), 1.0f, Near);
    EXPECT_EQ(Eases::SmoothStep(0, 1, 0.5f), 0.5f);
    // Equal edges leave no width to divide by; a value beyond them gives 1.
    EXPECT_EQ(Eases::SmoothStep(2, 2, 3), 1.0f);
    // Over a length of 2, 2.5 goes up to 2 and comes back 0.5, giving 1.5. Negative input mirrors
    // around 0, and a length of 0 gives 0.
    EXPECT_NEAR(Eases::PingPong(2.5f, 2), 1.5f, Near);
    EXPECT_NEAR(Eases::PingPong(-0.5f, 2), 0.5f, Near);
    EXPECT_EQ(Eases::PingPong(1, 0), 0.0f);
}

TEST_F(TweenFixture, ScaledTweensHoldAtTimeScaleZeroUnlessUnscaled)
{
    Ref<Node> other = node->CreateChild("other");
    Tweens::Scale(*node, 2, 1)->SetEase(Ease::Linear);
    Tweens::Scale(*other, 2, 1)->SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(ScaleX(), 1, Near);
    EXPECT_NEAR(other->LocalScale().x, 1.5f, Near);
    Run(0.5f);
    EXPECT_NEAR(other->LocalScale().x, 2, Near);
    // The finished tween is gone, while the one held by time scale 0 still counts as active.
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);
}

TEST_F(TweenFixture, AGameClockTweenRunsAtTheBattleSpeed)
{
    // Static, so the clock still exists when TearDown kills tweens after the body's locals are
    // gone. A static also keeps its state between runs, hence the reset before use.
    static SpeedClock game;
    game.Reset();
    game.SetSpeed(2);
    bool done = false;
    Tweens::LocalMoveX(*node, 10, 1)->SetClock(game).OnComplete(*owner, [&] { done = true; });
    // One second of tween at speed 2 takes 0.5 s of frames, and the sixth frame is slack for
    // rounding.
    Run(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 10);
}

TEST_F(TweenFixture, ASequenceLaysOutAppendJoinInsertIntervalAndCallbacks)
{
    Ref<Node> other = node->CreateChild("other");
    Ref<Sequence> sequence = Tweens::NewSequence();
    // Laid out in seconds: scale up and move x 0 to 0.4, callback at 0.4, pause to 0.6, scale down
    // 0.6 to 1.0. Join shares the start of the step before it. Insert takes an absolute time, so
    // the y move runs 0.1 to 0.2 and does not lengthen the whole.
    sequence->Append(Tweens::Scale(*node, 2, 0.4f)->SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveX(*other, 4, 0.4f)->SetEase(Ease::Linear))
        .AppendCallback(*owner, [&] { log.push_back("middle"); })
        .AppendInterval(0.2f)
        .Append(Tweens::Scale(*node, 1, 0.4f)->SetEase(Ease::Linear))
        .Insert(0.1f, Tweens::LocalMoveY(*other, 3, 0.1f)->SetEase(Ease::Linear))
        .OnComplete(*owner, [&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.0f);
    Run(0.2f);
    EXPECT_NEAR(ScaleX(), 1.5f, Near);
    EXPECT_NEAR(other->LocalPosition().x, 2, Near);
    EXPECT_NEAR(other->LocalPosition().y, 3, Near);
    Run(0.3f);
    EXPECT_NEAR(ScaleX(), 2, Near) << "the rest holds the end of the first step";
    EXPECT_EQ(log, std::vector<std::string> { "middle" });
    Run(0.3f);
    EXPECT_NEAR(ScaleX(), 1.5f, Near) << "the second step starts from where the first ended";
    Run(0.2f);
    EXPECT_NEAR(ScaleX(), 1, Near);
    EXPECT_EQ(log, (std::vector<std::string> { "middle", "done" }));
    // The finished sequence is cleared away at the end of its last frame, so the handle is already
    // false here.
    EXPECT_FALSE(sequence);
}

TEST_F(TweenFixture, LoopsSetAfterBuildingYoyoRestartAndCallEachLoop)
{
    int loops = 0;
    Ref<Sequence> sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Scale(*node, 2, 0.5f)->SetEase(Ease::Linear));
    // Looping is set on the sequence after its steps are in, and the step callback runs at the end
    // of each pass, forward or back.
    sequence->SetLoops(-1, LoopType::Yoyo).OnStepComplete(*owner, [&] { ++loops; });
    Run(0.5f);
    EXPECT_NEAR(ScaleX(), 2, Near);
    Run(0.3f);
    // 0.3 s into the 0.5 s way back from 2 to 1: 2 - 0.3 / 0.5 = 1.4.
    EXPECT_NEAR(ScaleX(), 1.4f, Near) << "on its way back";
    Run(0.2f);
    EXPECT_NEAR(ScaleX(), 1, Near);
    EXPECT_EQ(loops, 2);
    EXPECT_FALSE(sequence->Complete()) << "endless loops have no end to jump to";

    Ref<Node> other = node->CreateChild("other");
    Tweens::LocalMoveX(*other, 1, 0.5f)->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    Run(0.7f);
    // 0.7 s is 0.2 s into the second pass, and Restart goes back to 0 first: 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(other->LocalPosition().x, 0.4f, Near);
    Run(1.0f);
    EXPECT_NEAR(other->LocalPosition().x, 1, Near);
    EXPECT_EQ(TweenManager::TweensOf(*other), 0u);
}

TEST_F(TweenFixture, ARestartingSequenceReplaysItsStepsAndCallbacks)
{
    node->SetLocalScale(glm::vec3(0));
    int calls = 0;
    Ref<Sequence> sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Scale(*node, 1.3f, 0.2f)->SetEase(Ease::Linear))
        .AppendCallback(*owner, [&] { ++calls; })
        .Append(Tweens::Scale(*node, 1, 0.2f)->SetEase(Ease::Linear));
    sequence->SetLoops(-1, LoopType::Restart);
    Run(0.5f);
    // One pass lasts 0.4 s, so 0.5 s is 0.1 s into the second: halfway from 0 to 1.3. Taking the
    // start afresh from the node, which ended the pass at 1, would give 1.15 instead.
    EXPECT_NEAR(ScaleX(), 0.65f, 1e-3f) << "starts again from scale 0";
    EXPECT_EQ(calls, 1);
    Run(0.2f);
    // 0.3 s into the second pass, halfway from 1.3 down to 1, with the callback passed for the
    // second time.
    EXPECT_NEAR(ScaleX(), 1.15f, 1e-3f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenFixture, KillByTargetWithOrWithoutCompleting)
{
    struct Case {
        bool complete;
        float scale;
        std::vector<std::string> calls;
    };
    // Halfway from 1 to 3 the scale is 2. Completing jumps to 3 and calls the completion callback
    // before the kill callback; a plain kill leaves the scale at 2 and calls only the latter.
    for (const Case& test : { Case { true, 3, { "complete", "kill" } }, Case { false, 2, { "kill" } } }) {
        log.clear();
        node->SetLocalScale(glm::vec3(1));
        Ref<Tween> tween
            = Tweens::Scale(*node, 3, 1)->SetEase(Ease::Linear).OnComplete(*owner, [&] { log.push_back("complete"); });
        tween->OnKill(*owner, [&] { log.push_back("kill"); });
        Run(0.5f);
        EXPECT_EQ(TweenManager::Kill(*node, test.complete), 1);
        EXPECT_NEAR(ScaleX(), test.scale, Near);
        EXPECT_EQ(log, test.calls);
        EXPECT_FALSE(tween->IsActive());
        Tick();
        EXPECT_FALSE(tween) << "a dead tween's handle turns false at the frame's end";
    }
}

TEST_F(TweenFixture, KillByTargetReachesNewTweensAndNotThoseItsCallbacksMake)
{
    const Ref<Node> other = node->CreateChild("other");
    // Declared ahead of the first tween because its callback captures them by reference; they are
    // filled in before or while that callback runs.
    Ref<Tween> last;
    Ref<Tween> made;
    Ref<Tween> first = Tweens::Scale(*node, 3, 1)->OnComplete(*owner, [&] {
        last->Kill(); // killed before the walk reaches it: not counted
        made = Tweens::Scale(*node, 5, 1); // made during the kill: lives on
    });
    const Ref<Tween> elsewhere = Tweens::Scale(*other, 2, 1);
    Run(0.2f);
    const Ref<Tween> fresh = Tweens::Scale(*node, 4, 1); // not yet moved by any update
    last = Tweens::Scale(*node, 6, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 4u);
    EXPECT_EQ(TweenManager::TweensOf(*node), 3u);

    // The first tween completes and its callback kills the last one, so the walk itself ends two:
    // the first and the fresh one. The tween made in the callback is not part of this walk.
    EXPECT_EQ(TweenManager::Kill(*node, true), 2);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(fresh->IsActive());
    EXPECT_FALSE(last->IsActive());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsActive());
    EXPECT_TRUE(elsewhere->IsActive());
    EXPECT_EQ(TweenManager::TweensOf(*node), 1u);
    EXPECT_EQ(TweenManager::TweensOf(*other), 1u);
    EXPECT_EQ(TweenManager::ActiveCount(), 2u);
}

TEST_F(TweenFixture, ACompletionThatCompletesItsOwnTargetsTweensRunsOnce)
{
    int calls = 0;
    Tweens::DelayedCall(0.2f, *node, [&] {
        ++calls;
        // The finishing call has this node as its target, so the kill finds it again; completing
        // it a second time would call back without end.
        TweenManager::Kill(*node, true); // reaches the delayed call that is finishing now
        // Made after the kill, so it survives and reaches 2 within the remaining time.
        Tweens::Scale(*node, 2, 0.3f);
    });
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(ScaleX(), 2, Near);
}

// A delayed call comes in the frame in which a tween as long as its wait ends, on scaled and on unscaled time, over
// frames of uneven length.
TEST_F(TweenFixture, ADelayedCallComesInTheFrameATweenAsLongEnds)
{
    for (const bool unscaled : { false, true }) {
        bool called = false, ended = false;
        Tweens::DelayedCall(0.25f, *owner, [&] { called = true; })->SetUnscaled(unscaled);
        Tweens::Scale(*node, 2, 0.25f)->SetUnscaled(unscaled).OnComplete(*owner, [&] { ended = true; });
        // Three frames add 0.075 s, so nine reach 0.225 s and the tenth, a long one, crosses 0.25
        // s. Comparing after each frame catches either one coming early.
        for (int frame = 0; frame < 12; ++frame) {
            Tick(frame % 3 == 0 ? 0.05 : 0.0125);
            EXPECT_EQ(called, ended) << unscaled << " " << frame;
        }
        // Without this, the comparisons would also hold if neither callback ever came.
        EXPECT_TRUE(called);
    }
}

// A delayed call whose delay starts over comes in the frame in which one made at that moment comes: started over
// between frames, or by a callback of the tween pass that runs before or after its own move in that pass.
TEST_F(TweenFixture, ARestartedDelayEndsWhereANewDelayedCallWould)
{
    enum class From { BetweenFrames, CallbackBefore, CallbackAfter };
    for (const From from : { From::BetweenFrames, From::CallbackBefore, From::CallbackAfter }) {
        int frame = 0, restartedAt = -1, freshAt = -1;
        Ref<Tween> restarted;
        // Restarts the old wait and makes a new one of equal length at the same moment, so the two
        // must end together.
        const auto restart = [&] {
            EXPECT_TRUE(restarted->RestartDelay());
            Tweens::DelayedCall(0.27f, *owner, [&] { freshAt = frame; });
        };
        const auto trigger = [&] { Tweens::DelayedCall(0.1f, *owner, restart); };
        // Tweens move in the order they were made. Making the trigger first runs the restart
        // before the waiting call's own move in that frame; making it second runs the restart
        // after that move.
        if (from == From::CallbackBefore)
            trigger();
        restarted = Tweens::DelayedCall(0.27f, *owner, [&] { restartedAt = frame; });
        if (from == From::CallbackAfter)
            trigger();
        // The frame limit ends the loop if the new call never comes. The restart falls in frame 3
        // by callback or before frame 6 by hand, ahead of frame 9, where the first wait of 0.27 s
        // would have run out.
        for (frame = 0; frame < 40 && freshAt < 0; ++frame) {
            if (from == From::BetweenFrames && frame == 6)
                restart();
            Tick(frame % 3 == 0 ? 0.05 : 0.0125);
        }
        // Both values start at -1 and would compare equal if neither call came, so this must hold
        // for the next check to mean anything.
        EXPECT_GT(freshAt, 6) << int(from);
        EXPECT_EQ(restartedAt, freshAt) << int(from);
    }

    // Only a wait can start over: not a tween that has begun to move, nor a killed one.
    const Ref<Tween> moving = Tweens::Scale(*node, 2, 1);
    Run(0.1f);
    EXPECT_FALSE(moving->RestartDelay());
    const Ref<Tween> killed = Tweens::DelayedCall(1, *owner, [] { });
    killed->Kill();
    EXPECT_FALSE(killed->RestartDelay());
}

TEST_F(TweenFixture, PunchAndUnfadedShakeEndWhereTheyBegan)
{
    node->SetLocalPosition({ 5, 5, 0 });
    float widest = 0;
    // A shake's jolts are only seen: they leave the shared generator, which the game's rules draw from, alone.
    const Random::State rules = Random::Shared().GetState();
    Tweens::ShakePosition(*node, 0.5f, { 3, 3, 0 }, 10, 90, false)->OnUpdate(*owner, [&] {
        // Each jolt points a random way in the plane, so measure the whole offset rather than one axis.
        const glm::vec3 offset = node->LocalPosition() - glm::vec3(5, 5, 0);
        widest = std::max(widest, std::hypot(offset.x, offset.y));
    });
    Run(0.3f);
    EXPECT_GT(widest, 0.5f);
    Run(0.3f);
    // Exact equality: an unfaded shake is still at full strength when it ends, so the start
    // position has to be put back rather than approached.
    EXPECT_EQ(node->LocalPosition(), glm::vec3(5, 5, 0));
    EXPECT_EQ(Random::Shared().GetState(), rules);

    float highest = 0;
    Tweens::PunchRotation(*node, { 0, 0, 20 }, 0.4f, 10, 1)->OnUpdate(*owner, [&] {
        highest = std::max(highest, std::abs(node->LocalEulerAngles().z));
    });
    Run(0.5f);
    EXPECT_GT(highest, 5);
    EXPECT_NEAR(node->LocalEulerAngles().z, 0, Near);
}

TEST_F(TweenFixture, JumpsArcAndRotationsTurnBeyond360)
{
    Tweens::Jump(*node, { 10, 0, 0 }, 4, 1, 1);
    Run(0.5f);
    // Halfway through a single jump, x is at half its distance and y at the full height of 4.
    EXPECT_NEAR(node->LocalPosition().x, 5, Near);
    EXPECT_NEAR(node->LocalPosition().y, 4, Near);
    Run(0.5f);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10, 0, 0));

    // Angles of 0 and 360 are the same pose, so the short way would not turn at all; this mode
    // goes the full round and is at 180 halfway.
    Tweens::LocalRotate(*node, { 0, 0, 360 }, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(node->LocalEulerAngles().z, 180, 0.01f);
    Run(0.5f);
    node->SetLocalEulerAngles({ 0, 0, 10 });
    // From 10 to 350 the short way is -20 degrees, so halfway is 0. The long way would pass 180
    // there.
    Tweens::LocalRotate(*node, { 0, 0, 350 }, 1)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(node->LocalEulerAngles().z, 0, 0.01f) << "the short way, through 0";
}

TEST_F(TweenFixture, LinksTargetsAndOwnersEndTweensAndTheirCallbacks)
{
    Ref<Node> child = node->CreateChild("child");
    Tweens::Scale(*child, 2, 1)->SetEase(Ease::Linear);
    node->SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(child->LocalScale().x, 1.5f, Near) << "runs on an inactive object unless linked";

    // The child is inactive only through its parent, and that is enough for the link to kill this
    // tween on the next frame.
    Tweens::LocalMoveX(*child, 1, 1)->SetLink(*child, LinkBehaviour::KillOnDisable);
    Tick();
    EXPECT_EQ(TweenManager::TweensOf(*child), 1u) << "the scale tween alone is left";
    node->SetActive(true);

    bool called = false;
    Owned<Object> shortLived = New<Object>();
    Tweens::DelayedCall(0.2f, *owner, [&] { called = true; });
    Tweens::Scale(*child, 3, 0.1f)->OnComplete(*shortLived, [&] { log.push_back("late"); });
    // Both the callback's owner and the tween's target go before the 0.1 s are up, so nothing may
    // be logged, while the delayed call with a living owner still comes.
    shortLived->DestroyImmediate();
    child->DestroyImmediate();
    Run(0.3f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenFixture, CompletionCanBeAwaited)
{
    struct Waiter : Object {
        std::vector<bool> results;
        Task<> Await(Ref<Tween> tween) { results.push_back(co_await tween->WaitForCompletion()); }
    };
    Owned<Waiter> waiter = New<Waiter>();
    waiter->Await(Tweens::Scale(*node, 2, 0.2f)).Forget();
    Ref<Tween> killed = Tweens::LocalMoveX(*node, 2, 0.2f);
    waiter->Await(killed).Forget();
    killed->Kill();
    // A kill resumes its waiter with false at once, before any frame has run; the other waiter
    // gets true only when its tween completes.
    EXPECT_EQ(waiter->results, std::vector<bool> { false });
    Run(0.3f);
    EXPECT_EQ(waiter->results, (std::vector<bool> { false, true }));
}

TEST_F(TweenFixture, UiRectanglesAndGroupsTweenWhileThePauseHolds)
{
    Ref<UI::RectTransform> rect = UI::RectTransform::Ensure(*node);
    Ref<UI::CanvasGroup> group = node->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    Time::SetTimeScale(0);
    Tweens::AnchorPosX(*rect, 100, 0.5f)->SetEase(Ease::Linear).SetUnscaled();
    Tweens::Fade(*group, 1, 0.5f)->SetEase(Ease::InOutSine).SetUnscaled();
    Run(0.2f);
    // Unscaled time runs on at time scale 0: 0.2 of 0.5 s is 40 of 100 units.
    EXPECT_NEAR(rect->AnchoredPosition().x, 40, 1e-3f);
    Run(0.3f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(100, 0));
    EXPECT_EQ(group->Alpha(), 1);
}

TEST_F(TweenFixture, DelaysCapacityAndSkipToEnd)
{
    TweenManager::SetCapacity(500, 200);
    EXPECT_EQ(TweenManager::TweenCapacity(), 500u);
    Ref<Tween> tween = Tweens::Scale(*node, 2, 1)->SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.7f);
    // The delay uses up 0.5 s of the 0.7 s, leaving 0.2 s of movement.
    EXPECT_NEAR(ScaleX(), 1.2f, Near);
    // Skipping to the end sets the final scale and deactivates the tween immediately, without
    // waiting for a frame.
    EXPECT_TRUE(tween->Complete());
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_FALSE(tween->IsActive());
}

} // namespace Engine::Testing
