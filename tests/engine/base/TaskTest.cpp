/*
 * Tests the coroutine type Task and what it can wait for: frames, clocks, conditions, cancellation
 * tokens, completion sources, combined tasks and worker threads. A task runs at once up to its
 * first real wait; from then on the fixture's Tick advances one frame and resumes what is due, so
 * the tests step time by hand and look at the state between frames. The coroutines written here
 * are members of small Object types whose fields record what happened and in which order. The last
 * two tests run in child processes, since they end the process.
 */
#include "engine/base/Task.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/Combinators.h"
#include "engine/base/CompletionSource.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/NoThreadStarts.h"
#include "engine/base/Ref.h"
#include "engine/base/Waits.h"
#include "engine/base/Worker.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using namespace Engine;
using Engine::Testing::BaseFixture;
using Engine::Testing::NoThreadStarts;

using Tasks = BaseFixture;

// Gives two ways to outlive a destruction: ShowAsync takes no token, so it runs on and notes that
// its object is destroyed, while GuardedAsync waits on the DestroyToken and is cancelled.
struct Screen final : Object {
    std::vector<std::string> steps;
    Ref<Screen> self;

    Task<> ShowAsync(double seconds)
    {
        steps.push_back("begin");
        co_await Delay(seconds);
        steps.push_back(IsDestroyed() ? "woke destroyed" : "woke");
    }
    Task<> GuardedAsync()
    {
        try {
            co_await DelayUnscaled(10, DestroyToken());
            steps.push_back("finished");
        } catch (const OperationCanceled&) {
            steps.push_back("cleaned up at frame " + std::to_string(Time::FrameCount()));
            // Cancellation comes out of co_await as an exception. Without this rethrow the task
            // would count as succeeded after its clean-up, not as cancelled.
            throw;
        }
    }
    Task<int> ValueAsync(int value) { co_return value * 2; }
};

// Notes the id before the wait and the id plus 100 after it, so order shows whether a wait was
// passed: 1 and 101 for a full run, 1 alone for a cancelled one.
struct Recorder final : Object {
    std::vector<int> order;
    Task<> RecordAsync(int id, CancellationToken token)
    {
        order.push_back(id);
        co_await NextFrame(token);
        order.push_back(id + 100);
    }
};

TEST_F(Tasks, StartAtOnceAndRunToTheFirstWait)
{
    Owned<Screen> screen = New<Screen>();
    Task<> task = screen->ShowAsync(0);
    EXPECT_EQ(screen->steps, (std::vector<std::string> { "begin" }));
    EXPECT_FALSE(task.IsDone());
    Tick();
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(screen->steps.back(), "woke") << "a zero delay still waits a frame";

    Task<int> ready = screen->ValueAsync(21);
    EXPECT_TRUE(ready.IsDone()) << "a task without a wait finishes inline";
    EXPECT_EQ(ready.Result(), 42);
}

TEST_F(Tasks, AwaitingAFinishedTaskContinuesInline)
{
    Owned<Screen> screen = New<Screen>();
    struct Caller final : Object {
        bool reached = false;
        // Taking the Owned by value puts it into the coroutine's own frame, so the Screen lives as
        // long as the task needs it.
        Task<> Run(Owned<Screen> screen)
        {
            // ValueAsync has no wait and is done before co_await looks at it, so Run goes straight
            // on, and reached is set before the call to Run returns.
            const int value = co_await screen->ValueAsync(1);
            reached = value == 2;
        }
    };
    Owned<Caller> caller = New<Caller>();
    Task<> run = caller->Run(screen);
    EXPECT_TRUE(caller->reached);
    EXPECT_TRUE(run.IsDone());
}

TEST_F(Tasks, MemberTaskKeepsItsObjectAliveAndWakesAfterItsDestruction)
{
    Ref<Screen> ref;
    Task<> task;
    {
        Owned<Screen> screen = New<Screen>();
        ref = screen;
        task = screen->ShowAsync(1);
        screen->DestroyImmediate();
    } // the last owner is gone; the suspended task still holds the memory
    EXPECT_FALSE(ref);
    // Seventy frames cover the delay of one second. The task then writes to steps in an object
    // that was destroyed long before, which works because the memory is still held.
    Ticks(70);
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(Tasks, DestroyTokenCancelsTheWaitAtTheNextFrame)
{
    Owned<Screen> screen = New<Screen>();
    Task<> task = screen->GuardedAsync();
    Tick();
    screen->Destroy();
    Tick(); // destruction happens at the end of frame 2
    EXPECT_FALSE(task.IsDone());
    screen.Reset();
    // The token fired at the end of frame 2, so the wait throws in frame 3. By then the test has
    // dropped its owner, and the clean-up in GuardedAsync relies on the task's hold on the Screen.
    Tick();
    EXPECT_TRUE(task.IsCanceled());
    // The object's memory lived for the clean-up; reading it through the task's own pin was safe.
    EXPECT_THROW(task.Result(), OperationCanceled);
}

TEST_F(Tasks, DelaysFollowTheirClock)
{
    std::vector<int> finished;
    struct Runner final : Object {
        // Points to the test's own vector, which must outlive the tasks that write to it.
        std::vector<int>* finished;
        // co_await binds tighter than the comma, so the push_back runs after the wait has ended.
        Task<> Scaled() { co_await Delay(0.5), finished->push_back(1); }
        Task<> Unscaled() { co_await DelayUnscaled(0.5), finished->push_back(2); }
        Task<> Real() { co_await DelayRealtime(0.5), finished->push_back(3); }
        Task<> Frames() { co_await DelayFrames(3), finished->push_back(4); }
    };
    Owned<Runner> runner = New<Runner>();
    runner->finished = &finished;
    Time::SetTimeScale(0);
    Task<> scaled = runner->Scaled();
    Task<> unscaled = runner->Unscaled();
    Task<> real = runner->Real();
    Task<> frames = runner->Frames();
    // Three frames of 0.1 s bring the frame delay to its end, while the clocks that run stand at
    // 0.3 s, short of 0.5.
    Ticks(3, 0.1);
    EXPECT_EQ(finished, (std::vector<int> { 4 }));
    // At 0.6 s the unscaled and the real delay are both over; they resume in the order they began.
    Ticks(3, 0.1);
    EXPECT_EQ(finished, (std::vector<int> { 4, 2, 3 }));
    EXPECT_FALSE(scaled.IsDone()) << "time scale 0 holds scaled time";
    Time::SetTimeScale(2);
    // Three frames of 0.1 s at scale 2 add 0.6 s of scaled time, enough for the delay of 0.5 s
    // that had not moved so far.
    Ticks(3, 0.1);
    EXPECT_TRUE(scaled.IsDone());
    EXPECT_NEAR(Time::ScaledTime(), 0.6, 1e-6);
}

TEST_F(Tasks, AGameClockRunsAtItsOwnSpeedOnScaledTime)
{
    static SpeedClock game;
    // A static clock keeps its time when the test is repeated in one process, so it starts from a
    // reset.
    game.Reset();
    game.SetSpeed(2);
    struct Runner final : Object {
        Task<> Wait() { co_await Delay(1.0, game); }
    };
    Owned<Runner> runner = New<Runner>();
    Task<> wait = runner->Wait();
    // At speed 2 a frame of 0.1 s counts as 0.2 s, so four frames reach 0.8 s of the 1.0 s needed.
    Ticks(4, 0.1);
    EXPECT_FALSE(wait.IsDone());
    Time::SetTimeScale(0);
    Ticks(10, 0.1);
    EXPECT_FALSE(wait.IsDone()) << "game time stands still in a pause";
    Time::SetTimeScale(1);
    // The ten paused frames added nothing, and this one takes the clock from 0.8 s to 1.0 s.
    Tick(0.1);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_NEAR(game.Now(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(game.DeltaTime(), 0.2f);
}

TEST_F(Tasks, CancellingAWaitWakesItNextFrameNotInline)
{
    CancellationSource source;
    Owned<Recorder> recorder = New<Recorder>();
    Task<> task = recorder->RecordAsync(1, source.Token());
    // Cancel returns without resuming the coroutine, so the caller never finds foreign code
    // running in the middle of its own.
    source.Cancel();
    EXPECT_FALSE(task.IsDone());
    Tick();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(recorder->order, (std::vector<int> { 1 }));

    Task<> already = recorder->RecordAsync(2, source.Token());
    EXPECT_TRUE(already.IsCanceled()) << "a token cancelled before the wait throws at once";
}

TEST_F(Tasks, SuppressedCancellationReturnsFalse)
{
    struct Runner final : Object {
        // Starts at -1 so that a task that never resumed differs from both outcomes: 1 for a delay
        // that ran out, 0 for a cancelled one.
        int result = -1;
        Task<> Run(CancellationToken token) { result = co_await Delay(5, token).SuppressCancellation() ? 1 : 0; }
    };
    Owned<Runner> runner = New<Runner>();
    CancellationSource source;
    Task<> run = runner->Run(source.Token());
    Tick();
    source.Cancel();
    Tick();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(runner->result, 0);

    Owned<Recorder> recorder = New<Recorder>();
    // The free function does for a whole task what the member does for a wait. The token is
    // cancelled from the start, so the outcome is there without a Tick.
    Task<bool> outcome = SuppressCancellation(recorder->RecordAsync(0, CancellationToken::Canceled()));
    EXPECT_FALSE(outcome.Result());
}

TEST_F(Tasks, AFrameWaitOnADestroyTokenYieldsFalseInTheFrameItWouldHaveThrown)
{
    struct Watcher final : Object {
        std::vector<std::string> steps;
        Task<> QuietAsync()
        {
            // With suppression the same event arrives as a bool, where LoudAsync gets an
            // exception. Both must see it in the same frame, which is why each step carries the
            // frame count.
            const bool ran = co_await NextFrame(DestroyToken()).SuppressCancellation();
            steps.push_back((ran ? "quiet ran at " : "quiet left at ") + std::to_string(Time::FrameCount()));
        }
        Task<> LoudAsync()
        {
            try {
                co_await NextFrame(DestroyToken());
                steps.push_back("loud ran at " + std::to_string(Time::FrameCount()));
            } catch (const OperationCanceled&) {
                steps.push_back("loud left at " + std::to_string(Time::FrameCount()));
            }
        }
    };
    Owned<Watcher> kept = New<Watcher>();
    Task<> ran[] = { kept->LoudAsync(), kept->QuietAsync() };
    Tick();
    EXPECT_EQ(kept->steps, (std::vector<std::string> { "loud ran at 1", "quiet ran at 1" }));

    Owned<Watcher> going = New<Watcher>();
    Task<> left[] = { going->LoudAsync(), going->QuietAsync() };
    going->DestroyImmediate();
    EXPECT_TRUE(going->steps.empty()) << "a wait cancelled while suspended wakes at the next frame, not inline";
    Tick();
    EXPECT_EQ(going->steps, (std::vector<std::string> { "loud left at 2", "quiet left at 2" }));

    going->steps.clear();
    Task<> late = going->QuietAsync();
    EXPECT_EQ(going->steps, (std::vector<std::string> { "quiet left at 2" })) << "a token already cancelled: at once";
    // The arrays decay to pointers in this list and lose their length, hence the fixed 2.
    // LoudAsync swallows the exception, so cancelled waits still leave succeeded tasks.
    for (const Task<>* tasks : { ran, left })
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(tasks[i].IsSucceeded());
    EXPECT_TRUE(late.IsSucceeded());
}

TEST_F(Tasks, LinkedAndTimedSources)
{
    CancellationSource parent;
    // A default token adds nothing to the link and does no harm there; one cancelled parent is
    // enough to cancel the linked source.
    CancellationSource linked = CancellationSource::Linked({ parent.Token(), CancellationToken() });
    EXPECT_FALSE(linked.IsCancellationRequested());
    parent.Cancel();
    EXPECT_TRUE(linked.Token().IsCancellationRequested());

    CancellationSource timed;
    timed.CancelAfter(1.0, Time::Unscaled());
    // Thirty frames of 0.02 s make 0.6 s, short of the deadline of 1.0 s; sixty make 1.2 s, which
    // is past it.
    Ticks(30, 0.02);
    EXPECT_FALSE(timed.IsCancellationRequested());
    Ticks(30, 0.02);
    EXPECT_TRUE(timed.IsCancellationRequested());
    EXPECT_THROW(timed.Token().ThrowIfCancellationRequested(), OperationCanceled);
}

TEST_F(Tasks, CancellationReachesEveryLinkedDescendantWhicheverGoFirst)
{
    CancellationSource root;
    CancellationSource other;
    // Held in an optional so that the test can end this child before its parent.
    std::optional<CancellationSource> first = CancellationSource::Linked({ root.Token() });
    CancellationSource middle = CancellationSource::Linked({ other.Token(), root.Token() });
    std::optional<CancellationSource> last = CancellationSource::Linked({ root.Token() });
    CancellationSource grandchild = CancellationSource::Linked({ middle.Token() });
    // Children that go before their parent leave its list intact for the others.
    first.reset();
    last.reset();
    EXPECT_FALSE(grandchild.IsCancellationRequested());
    root.Cancel();
    EXPECT_TRUE(middle.IsCancellationRequested());
    EXPECT_TRUE(grandchild.Token().IsCancellationRequested());
    // Cancellation runs downwards only: middle is a child of other as well, yet other stays as it
    // was.
    EXPECT_FALSE(other.IsCancellationRequested());
    // Linking to a token that is already cancelled gives a cancelled source.
    EXPECT_TRUE(CancellationSource::Linked({ grandchild.Token() }).IsCancellationRequested());
}

TEST_F(Tasks, ADeadlineAboveALinkedSourceCancelsIt)
{
    CancellationSource timed;
    CancellationSource child = CancellationSource::Linked({ timed.Token() });
    CancellationSource grandchild = CancellationSource::Linked({ child.Token() });
    // A deadline set after the link still reaches the sources below.
    timed.CancelAfter(0.5, Time::Unscaled());
    // Twenty frames of 0.02 s make 0.4 s, short of 0.5; ten more make 0.6 s. The lowest source is
    // asked first, so its answer does not depend on an earlier question to those above it.
    Ticks(20, 0.02);
    EXPECT_FALSE(grandchild.IsCancellationRequested());
    Ticks(10, 0.02);
    EXPECT_TRUE(grandchild.IsCancellationRequested());
    EXPECT_TRUE(child.IsCancellationRequested());
    EXPECT_TRUE(timed.IsCancellationRequested());
}

TEST_F(Tasks, ConditionWaitsWithAndWithoutTimeout)
{
    struct Runner final : Object {
        bool flag = false;
        int result = -1;
        Task<> Until()
        {
            co_await WaitUntil([this] { return flag; });
        }
        Task<> While()
        {
            co_await WaitWhile([this] { return !flag; });
        }
        Task<> Timed(double timeout)
        {
            // The form with a timeout gives true when the condition came to hold and false when
            // the time ran out first.
            result = co_await WaitUntil([this] { return flag; }, timeout, Time::Scaled()) ? 1 : 0;
        }
    };
    Owned<Runner> runner = New<Runner>();
    Task<> until = runner->Until();
    Task<> whileTask = runner->While();
    Task<> timed = runner->Timed(0.5);
    // Forty frames of 0.02 s are 0.8 s, past the timeout of 0.5 s, while the two waits without a
    // timeout go on.
    Ticks(40, 0.02);
    EXPECT_TRUE(timed.IsDone());
    EXPECT_EQ(runner->result, 0) << "timed out";
    EXPECT_FALSE(until.IsDone());
    // One flag ends both remaining waits, since waiting while it is false is the same as waiting
    // until it is true.
    runner->flag = true;
    Tick();
    EXPECT_TRUE(until.IsDone());
    EXPECT_TRUE(whileTask.IsDone());
    Task<> readyNow = runner->Timed(0.5);
    EXPECT_TRUE(readyNow.IsDone()) << "a condition that holds already does not wait";
    EXPECT_EQ(runner->result, 1);
}

TEST_F(Tasks, CompletionSourceWithManyWaiters)
{
    CompletionSource<int> source;
    struct Waiter final : Object {
        std::vector<int> seen;
        // Copies of a Task share one outcome, so several coroutines can await the same result.
        Task<> Wait(Task<int> task, int id)
        {
            const int value = co_await task;
            seen.push_back(id * 100 + value);
        }
    };
    Owned<Waiter> waiter = New<Waiter>();
    Task<> a = waiter->Wait(source.Task(), 1);
    Task<> b = waiter->Wait(source.Task(), 2);
    Task<> c = waiter->Wait(source.Task(), 3);
    // Setting the result resumes the waiters inside this call, without a Tick and in the order
    // they began to wait. Waiter 1 notes 1 * 100 + 7, which is 107.
    EXPECT_TRUE(source.TrySetResult(7));
    // The first result stands: the second is refused, and the late waiter still sees 7.
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_EQ(waiter->seen, (std::vector<int> { 107, 207, 307 }));
    Task<> late = waiter->Wait(source.Task(), 4);
    EXPECT_EQ(waiter->seen.back(), 407) << "awaited after it finished";
}

TEST_F(Tasks, AbandonedCompletionSourceCancelsItsWaiters)
{
    Task<int> task;
    {
        // Goes out of scope without a result. Its end must settle the task, or whoever awaits it
        // would stay suspended for good.
        CompletionSource<int> source;
        task = source.Task();
    }
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(Tasks, WhenAllAndWhenAny)
{
    CompletionSource<int> first;
    CompletionSource<int> second;
    // The results follow the order of the inputs, not of completion: second finishes first, yet
    // the vector reads 1, 2.
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>> { first.Task(), second.Task() });
    Task<size_t> any = WhenAny(std::vector<Task<int>> { first.Task(), second.Task() });
    second.TrySetResult(2);
    EXPECT_TRUE(any.IsDone());
    // WhenAny gives the position of the task that finished first, so 1 stands for second here and
    // not for a value.
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(all.IsDone());
    first.TrySetResult(1);
    EXPECT_EQ(all.Result(), (std::vector<int> { 1, 2 }));

    CompletionSource<> failing;
    CompletionSource<> fine;
    Task<> both = WhenAll(failing.Task(), fine.Task());
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_FALSE(both.IsDone()) << "WhenAll waits for every task";
    fine.TrySetResult();
    EXPECT_TRUE(both.IsFaulted());
    EXPECT_THROW(both.Result(), std::runtime_error);

    CompletionSource<std::string> text;
    // Tasks of different types are joined into a tuple. The first one is finished from the start,
    // so the whole depends on text alone.
    Task<std::tuple<int, std::string>> mixed = WhenAll(Task<int>::FromResult(3), text.Task());
    text.TrySetResult("x");
    EXPECT_EQ(mixed.Result(), std::make_tuple(3, std::string("x")));
}

TEST_F(Tasks, AttachCancellationAbandonsTheWaitNotTheWork)
{
    CompletionSource<int> request;
    CancellationSource source;
    // The token reaches the wrapper only. The request behind it knows nothing of the cancellation
    // and can still be completed later.
    Task<int> attached = AttachCancellation(request.Task(), source.Token());
    Tick();
    source.Cancel();
    Tick();
    EXPECT_TRUE(attached.IsCanceled());
    EXPECT_FALSE(request.IsDone());
    request.TrySetResult(5);

    // For a task with a value, suppression gives an optional, which is empty when the task was
    // cancelled.
    Task<std::optional<int>> quiet = SuppressCancellation(attached);
    EXPECT_EQ(quiet.Result(), std::nullopt);
}

TEST_F(Tasks, ForgottenAndUnobservedErrorsAreLogged)
{
    struct Runner final : Object {
        Task<> FailLater(std::string message)
        {
            co_await NextFrame();
            throw std::runtime_error(message);
        }
        Task<> CancelLater()
        {
            co_await NextFrame();
            throw OperationCanceled();
        }
    };
    Owned<Runner> runner = New<Runner>();
    runner->FailLater("forgotten").Forget();
    runner->CancelLater().Forget();
    {
        // A forgotten task logs its error as soon as it fails. One that is still held logs when
        // its last handle goes, because until then someone could ask for the result; so there is
        // one error inside this block and two after it.
        Task<> dropped = runner->FailLater("unobserved");
        Tick();
        EXPECT_EQ(errors.size(), 1u);
    }
    ASSERT_EQ(errors.size(), 2u) << "cancellation is not an error";
    EXPECT_NE(errors[0].find("forgotten"), std::string::npos);
    EXPECT_NE(errors[1].find("unobserved"), std::string::npos);

    Task<> seen = runner->FailLater("seen");
    Tick();
    EXPECT_THROW(seen.Result(), std::runtime_error);
    // Dropping the handle would log an error that nobody had seen, but Result has already
    // delivered this one.
    seen = Task<>();
    EXPECT_EQ(errors.size(), 2u) << "an error someone looked at is not logged";
}

TEST_F(Tasks, PhasesResumeAroundTheirSystems)
{
    struct Runner final : Object {
        std::vector<std::string> order;
        Task<> At(FramePhase phase, std::string name)
        {
            co_await Yield(phase);
            order.push_back(name);
        }
    };
    Owned<Runner> runner = New<Runner>();
    std::vector<std::string>& order = runner->order;
    // The systems are added and the tasks started in the reverse of the frame's order, so the
    // expected sequence can come from the phases alone.
    const int late = FrameLoop::AddSystem(FramePhase::LateUpdate, 0, [&] { order.push_back("late system"); });
    const int update = FrameLoop::AddSystem(FramePhase::Update, 0, [&] { order.push_back("update system"); });
    Task<> a = runner->At(FramePhase::PostLateUpdate, "after late");
    Task<> b = runner->At(FramePhase::LateUpdate, "before late");
    Task<> c = runner->At(FramePhase::Update, "before update");
    Tick();
    // The systems hold a reference to runner's list and must go before the test ends. The second
    // Tick would add their names again if they were still registered.
    FrameLoop::RemoveSystem(late);
    FrameLoop::RemoveSystem(update);
    Tick();
    EXPECT_EQ(order,
        (std::vector<std::string> { "before update", "update system", "before late", "late system", "after late" }));
}

TEST_F(Tasks, WaitsDueTogetherResumeInTheOrderTheyWereAdded)
{
    struct Runner final : Object {
        std::vector<std::string> order;
        Task<> Frame(std::string name)
        {
            co_await NextFrame();
            order.push_back(name);
        }
        Task<> Time(std::string name, double seconds)
        {
            co_await Delay(seconds);
            order.push_back(name);
        }
        Task<> Yielded(std::string name)
        {
            co_await Yield();
            order.push_back(name);
        }
        Task<> Until(std::string name)
        {
            // The condition reads the list that the other tasks fill, so its answer depends on who
            // has resumed before it in the same run.
            co_await WaitUntil([this] { return !order.empty(); });
            order.push_back(name);
        }
    };
    Owned<Runner> runner = New<Runner>();
    // Each kind of wait is kept apart, yet those due at one run still resume in the order they began, and a
    // condition is asked only when its turn comes, after the waits before it have run.
    Task<> tasks[] = { runner->Time("late delay", 0.05), runner->Frame("frame"), runner->Until("condition"),
        runner->Time("zero delay", 0), runner->Yielded("yield"), runner->Time("short delay", 0.001) };
    Tick();
    // The late delay was added first, but its 0.05 s are not over after one frame, so the other
    // five resume without it and keep their order.
    EXPECT_EQ(runner->order, (std::vector<std::string> { "frame", "condition", "zero delay", "yield", "short delay" }))
        << "the condition held once the frame wait had run, in the same run";
    Ticks(3);
    EXPECT_EQ(runner->order.back(), "late delay");
    for (const Task<>& task : tasks)
        EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(Tasks, CancellationWakesWaitsOfEveryKindOnce)
{
    struct Runner final : Object {
        std::vector<std::string> order;
        // Takes the wait itself as a value and moves it into co_await, so each caller chooses its
        // length and token.
        Task<> Watch(std::string name, Detail::DelayWait wait)
        {
            const bool ran = co_await std::move(wait).SuppressCancellation();
            order.push_back(name + (ran ? " ran" : " cancelled"));
        }
        Task<> Forever(std::string name, CancellationToken token)
        {
            const bool ran = co_await WaitForever(token).SuppressCancellation();
            order.push_back(name + (ran ? " ran" : " cancelled"));
        }
        // A copy of a source cancels the same state, so the source taken by value here cancels the
        // tokens handed out by the test's root.
        Task<> Canceller(CancellationSource source)
        {
            co_await NextFrame();
            source.Cancel();
            order.push_back("cancel");
        }
    };
    Owned<Runner> runner = New<Runner>();
    CancellationSource root;
    CancellationSource child = CancellationSource::Linked({ root.Token() });
    Task<> before = runner->Forever("before", child.Token());
    Task<> cancel = runner->Canceller(root);
    Task<> after = runner->Forever("after", child.Token());
    Task<> delay = runner->Watch("delay", Delay(10, root.Token()));
    // The source of this token is a temporary and gone after the statement. The end of a source is
    // no cancellation, so the delay must run out by itself.
    Task<> other = runner->Watch("other", Delay(0.5, CancellationSource().Token()));
    Tick();
    // A wait the run has passed wakes at the next one; one it has yet to reach wakes in it, as they always did.
    EXPECT_EQ(runner->order, (std::vector<std::string> { "cancel", "after cancelled", "delay cancelled" }));
    Tick();
    EXPECT_EQ(runner->order.back(), "before cancelled");
    Ticks(40);
    EXPECT_EQ(runner->order.back(), "other ran");
    // A cancelled wait that stayed queued would show up here, and could be resumed a second time.
    EXPECT_EQ(Scheduler::PendingCount(), 0u);

    // A deadline set above a token after its wait began still reaches the wait.
    CancellationSource timed;
    CancellationSource below = CancellationSource::Linked({ timed.Token() });
    Task<> waiting = runner->Forever("timed", below.Token());
    Tick();
    timed.CancelAfter(0.1, Time::Unscaled());
    Ticks(5);
    EXPECT_FALSE(waiting.IsDone());
    Ticks(3);
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_EQ(runner->order.back(), "timed cancelled");
}

TEST_F(Tasks, DelaysWakeByDeadlineWhenOthersLeaveBeforeThem)
{
    struct Runner final : Object {
        std::vector<int> woke;
        Task<> Wait(int id, double seconds, CancellationToken token)
        {
            // A positive id stands for a delay that ran out, a negative one for a delay that was
            // cancelled.
            if (co_await DelayUnscaled(seconds, token).SuppressCancellation())
                woke.push_back(id);
            else
                woke.push_back(-id);
        }
    };
    Owned<Runner> runner = New<Runner>();
    CancellationSource source;
    std::vector<Task<>> tasks;
    std::vector<int> kept;
    for (int i = 1; i <= 24; ++i) {
        // 7 and 25 share no factor, so the results 7, 14, 21, 3, 10 and so on take each value from
        // 1 to 24 once.
        const int tenths = i * 7 % 25; // every tenth of a second from 1 to 24, out of order
        const bool cancel = i % 3 == 0;
        // The extra half keeps the deadlines away from the frame times, so rounding cannot shift a
        // wake-up: id 3 is due at 0.35 s and wakes in the frame that reaches 0.41 s.
        tasks.push_back(runner->Wait(tenths, (tenths + 0.5) * 0.1, cancel ? source.Token() : CancellationToken()));
        if (!cancel)
            kept.push_back(tenths);
    }
    Tick(0.1);
    source.Cancel(); // these leave the heap from wherever they stand in it
    // This short frame ends at 0.11 s, before the earliest deadline of 0.15 s, so nothing but the
    // eight cancelled waits, those where i is a multiple of 3, can wake in it.
    Tick(0.01);
    ASSERT_EQ(runner->woke.size(), 8u);
    for (int id : runner->woke)
        EXPECT_LT(id, 0);
    runner->woke.clear();
    // Thirty frames more reach 3.11 s, past the last deadline of 2.45 s. The deadlines lie 0.1 s
    // apart, so no two waits wake in one frame.
    Ticks(30, 0.1);
    // The ids were noted in the order the waits began; sorted, they give the order of their
    // deadlines.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(runner->woke, kept);
    EXPECT_EQ(Scheduler::PendingCount(), 0u);
}

TEST_F(Tasks, WorkerRunsOffTheMainThreadAndFinishesOnIt)
{
    struct Runner final : Object {
        bool onMainAfter = false;
        Task<int> Parse(std::string text)
        {
            // The job gets its own copy of the text, so the worker thread never reads the
            // suspended coroutine's variables.
            const int length = co_await RunOnWorker([text] {
                // An exception in the job travels back through co_await into the task, so a job on
                // the wrong thread makes parsed.Result() throw and the test fail.
                if (MainThread::IsCurrent())
                    throw std::logic_error("ran on the main thread");
                return static_cast<int>(text.size());
            });
            onMainAfter = MainThread::IsCurrent();
            co_return length;
        }
        Task<> Fail()
        {
            co_await RunOnWorker([] { throw std::runtime_error("bad table"); });
        }
    };
    Owned<Runner> runner = New<Runner>();
    Task<int> parsed = runner->Parse("abcd");
    Task<> failed = runner->Fail();
    // The jobs need real time, which Tick alone does not give them. The loop sleeps 2 ms a round,
    // so it allows at least a second, and each Tick lets a finished job resume its task; a job
    // that never ends cannot hang the loop.
    for (int i = 0; i < 500 && !(parsed.IsDone() && failed.IsDone()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Tick();
    }
    EXPECT_EQ(parsed.Result(), 4);
    EXPECT_TRUE(runner->onMainAfter);
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(Tasks, ResultsWaitedForComeBackInTheOrderTheirJobsWereHandedOver)
{
    struct Runner final : Object {
        std::vector<int> finished;
        Task<> Work(int id, int sleepMs)
        {
            co_await RunOnWorker([sleepMs] { std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs)); });
            finished.push_back(id);
        }
    };
    Owned<Runner> runner = New<Runner>();
    // The first job is the slowest: the workers finish them last to first.
    std::vector<Task<>> tasks;
    // The jobs sleep 240, 160, 80 and 0 ms.
    for (int id = 0; id < 4; ++id)
        tasks.push_back(runner->Work(id, 240 - 80 * id));
    // The jobs must be over before the one Tick that follows; it then finds all four results
    // together and has to put them in order.
    WorkerThreads::WaitIdle();
    Tick();
    EXPECT_EQ(runner->finished, (std::vector<int> { 0, 1, 2, 3 }));
}

// A loaded machine runs a worker's job late: the fixture's wait for it counts frames, not the real time they took.
TEST_F(Tasks, TheFixturesFinishWaitsForAWorkerHoweverSlowTheMachine)
{
    const Task<int> slow = RunOnWorker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return 7;
    });
    EXPECT_EQ(Finish(slow), 7);
}

TEST_F(Tasks, ShutdownEndsSuspendedTasksCancelled)
{
    Owned<Screen> screen = New<Screen>();
    Task<> waiting = screen->GuardedAsync();
    CompletionSource<> never;
    struct Chain final : Object {
        Task<> Await(Task<> inner) { co_await inner; }
    };
    Owned<Chain> chain = New<Chain>();
    // This task waits for another task and not for a frame or a clock, so it can end only when the
    // cancellation of waiting is passed on to it.
    Task<> outer = chain->Await(waiting);
    // No Tick follows, so the shutdown itself has to resume the suspended tasks and let their
    // clean-up run.
    FrameLoop::Shutdown();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled());
}

// A job still running as the process exits may post its result to the main thread: the inbox it posts to outlives
// the workers, whose end waits for it. (The sanitizer builds see a post into a freed inbox otherwise.)
TEST(Workers, AJobThatPostsWhileTheProcessExitsFindsItsInboxAlive)
{
    // In this style the child starts the test program afresh. A plain fork copies the calling
    // thread only, so a pool begun by an earlier test would be there without its workers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> started = false;
            Detail::RunOnWorkerThread([&started] {
                // The main thread goes on to exit from here while the job still sleeps, so its
                // posts fall into the shutdown. The flag may stay on the main thread's stack,
                // since std::exit does not unwind it.
                started = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                for (int i = 0; i < 64; ++i)
                    MainThread::Post([] { });
            });
            while (!started)
                std::this_thread::yield();
            MainThread::RunPosted(); // the inbox made after the pool, as a game's first frame makes it
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A machine with no thread to spare fails the job's task, not its caller; the next job tries to start them again.
TEST_F(Tasks, AJobThatFindsNoWorkerThreadFailsItsTaskAndTheNextOneRuns)
{
    // A worker thread that was already running would take the job and hide the failure; the fresh
    // process of this style begins without one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool failed = false;
            {
                NoThreadStarts none;
                const Task<int> refused = RunOnWorker([] { return 1; });
                try {
                    // The error must come from here: RunOnWorker is called outside the try, so a
                    // throw from that call would not set failed. The block then ends and lets
                    // threads start again before the next job is handed over.
                    refused.Result();
                } catch (const std::system_error&) {
                    failed = true;
                }
            }
            const Task<int> later = RunOnWorker([] { return 2; });
            std::exit(failed && Finish(later) == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
