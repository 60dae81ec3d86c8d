/*
 * Exercises a pool of scene nodes sorted by key: Spawn hands out a copy, Release switches it off
 * and queues it, and a later Spawn takes the copy that has waited longest before a new one is
 * made. The fixture gives each test a prefab, a pool component on its own root and two parents to
 * spawn under. Two helper components look on from inside, one writing its callbacks to a static
 * journal, the other spawning from the pool while it is itself being built. Their statics outlive
 * a test, so the tests that use them set them up first.
 */
#include "game/core/resource/PoolManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {

// Tells each of its callbacks by its tag and the order in which it was first enabled. Outside the anonymous namespace,
// where a class with described fields cannot stand.
class PoolTestJournal final : public Engine::Component {
    FIELDS(PoolTestJournal, _tag)

public:
    static inline std::vector<std::string> journal;
    // Shared by all instances, so a test sets it to 0 along with clearing the journal; otherwise
    // the numbers in the expected entries would depend on earlier tests.
    static inline int enabled = 0;
    std::string _tag;

protected:
    void OnEnable() override
    {
        // The number is drawn at the first enable only and kept through later switching, so a
        // reused copy can be recognised in the journal. A node that starts inactive draws its
        // number when it is first switched on, which may be long after its siblings.
        if (_order < 0)
            _order = enabled++;
        Note("enable");
    }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }

private:
    void Note(const std::string& what) { journal.push_back(what + " " + _tag + std::to_string(_order)); }
    int _order = -1;
};

REGISTER_COMPONENT(PoolTestJournal);

namespace {

using Engine::Ref;

// While it is made, spawns copies under keys nobody used before: a unit whose making takes its bar from the pool.
class PoolTestNested final : public Engine::Component {
public:
    // Static because the component is built from markup and OnCreate runs before the test can
    // reach the instance. Both fields must be set before the spawn that builds it.
    static inline Ref<PoolManager> pool;
    static inline IPoolService::Prefab inner;

protected:
    // Runs inside the outer Spawn, so forty new keys enter the pool while that call is still under
    // way. Whatever the outer call keeps hold of must stay valid when the pool's tables grow
    // beneath it.
    void OnCreate() override
    {
        for (int i = 0; i < 40; ++i)
            pool->Spawn(PoolId("test/nested" + std::to_string(i)), inner, {});
    }
};

REGISTER_COMPONENT(PoolTestNested);

class PoolManagerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The library is static, so templates added by an earlier test are dropped before the same
        // ids are added again.
        Engine::TemplateLibrary::Clear();
        prefab = Engine::TemplateLibrary::Add("test/Spark", "test/Spark.xml", R"(<Node><Node id="glow"/></Node>)");
        ASSERT_TRUE(prefab);
        pool = Engine::SceneManager::ActiveScene().CreateRoot("pool")->AddComponent<PoolManager>();
        left = Engine::SceneManager::ActiveScene().CreateRoot("left");
        right = Engine::SceneManager::ActiveScene().CreateRoot("right");
    }

    IPoolService::Prefab prefab;
    Ref<PoolManager> pool;
    Ref<Engine::Node> left, right;
};

TEST_F(PoolManagerTest, ReleasedCopyIsReusedUnderTheNewParent)
{
    const auto first = pool->Spawn("spark", prefab, left, std::nullopt, glm::vec3(1, 2, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), left);
    EXPECT_EQ(first->LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(pool->GetActiveCount("spark"), 1);
    EXPECT_EQ(pool->GetActiveCount("never"), 0);

    pool->Release("other", first); // wrong key: ignored
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_EQ(pool->GetActiveCount("spark"), 1);

    pool->Release("spark", first);
    pool->Release("spark", first); // twice: ignored
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(pool->GetQueuedCount("spark"), 1);

    const auto again = pool->Spawn("spark", prefab, right);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Parent(), right);
    EXPECT_TRUE(again->IsActiveSelf());
    // The only copy is in play, so nothing waits for reuse, and a null prefab yields an empty
    // reference instead of a new copy.
    EXPECT_FALSE(pool->Spawn("spark", nullptr, right));
}

TEST_F(PoolManagerTest, CopiesReleasedInAnyOrderLeaveTheOthersInPlay)
{
    std::vector<Ref<Engine::Node>> copies;
    for (int i = 0; i < 6; ++i)
        copies.push_back(pool->Spawn("spark", prefab, left));
    // Takes copies from the middle, the front and the back in turn. If removing one disturbed the
    // record of another, the last two, 4 and 1, would no longer be found below.
    for (const int i : { 2, 0, 5, 3 }) {
        pool->Release("spark", copies[size_t(i)]);
        EXPECT_FALSE(copies[size_t(i)]->IsActiveSelf());
    }
    EXPECT_EQ(pool->GetActiveCount("spark"), 2);
    // A second release must neither lower the count from 2 to 1 nor queue the copy twice, which
    // would later hand one node to two users.
    pool->Release("spark", copies[0]); // already back
    EXPECT_EQ(pool->GetActiveCount("spark"), 2);
    for (const int i : { 4, 1 }) {
        EXPECT_TRUE(copies[size_t(i)]->IsActiveSelf());
        pool->Release("spark", copies[size_t(i)]);
        EXPECT_FALSE(copies[size_t(i)]->IsActiveSelf()) << i;
    }
    EXPECT_EQ(pool->GetActiveCount("spark"), 0);
    EXPECT_EQ(pool->GetQueuedCount("spark"), 6);

    // Queued first in, first out: the copy released first comes back first, and counts again. Under the parent it
    // had, it goes last among its siblings, and the others keep their order.
    EXPECT_EQ(pool->Spawn("spark", prefab, left), copies[2]);
    EXPECT_EQ(pool->GetActiveCount("spark"), 1);
    ASSERT_EQ(left->ChildCount(), copies.size());
    for (size_t at = 0; const int i : { 0, 1, 3, 4, 5, 2 })
        EXPECT_EQ(left->Child(at++), copies[size_t(i)]) << i;
    pool->Release("spark", copies[2]);
    EXPECT_EQ(pool->GetActiveCount("spark"), 0);
}

TEST_F(PoolManagerTest, ACrowdReleasedAndSpawnedInTurnKeepsEveryCopyAccountedFor)
{
    // Enough copies to grow the pool's tables a few times and to wrap its queue.
    constexpr int crowd = 300;
    std::vector<Ref<Engine::Node>> copies;
    for (int i = 0; i < crowd; ++i)
        copies.push_back(pool->Spawn("spark", prefab, left));
    // The test's own model of the pool: this says which copies are out, and the list below repeats
    // the queue's order. Each step changes the pool and the model alike, so they can be compared.
    std::vector<bool> inPlay(crowd, true);
    std::vector<size_t> released; // in the order they went back
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < crowd; ++step) {
            // 7 and 300 share no factor, so each round visits every copy exactly once in scattered
            // order: round 0 goes 0, 7, 14 and so on, and step 43 gives 301 % 300 = 1. The second
            // term shifts the start to 31 and then 62.
            const size_t i = size_t((step * 7 + round * 31) % crowd);
            pool->Release("spark", copies[i]);
            // From the second round on, some copies visited are already waiting. The pool ignores
            // their release, so the model must not list them again.
            if (inPlay[i])
                released.push_back(i);
            inPlay[i] = false;
            EXPECT_FALSE(copies[i]->IsActiveSelf());
            // Every third step takes a copy back, so the queue is read while it is still being
            // filled. In round 0 there are 300 releases and 100 spawns, which leaves 200 copies
            // waiting and 100 in play.
            if (step % 3 == 0) {
                // First in, first out across the queue's growth.
                const size_t expected = released.front();
                released.erase(released.begin());
                ASSERT_EQ(pool->Spawn("spark", prefab, left), copies[expected]) << round << " " << step;
                inPlay[expected] = true;
            }
        }
        int playing = 0;
        for (int i = 0; i < crowd; ++i) {
            playing += inPlay[size_t(i)];
            EXPECT_EQ(copies[size_t(i)]->IsActiveSelf(), inPlay[size_t(i)]) << i;
        }
        EXPECT_EQ(pool->GetActiveCount("spark"), playing);
        EXPECT_EQ(pool->GetQueuedCount("spark"), crowd - playing);
    }
    // Releases all copies, including those already waiting; the queue must end at exactly 300,
    // with no copy counted twice.
    for (int i = 0; i < crowd; ++i)
        pool->Release("spark", copies[size_t(i)]);
    EXPECT_EQ(pool->GetActiveCount("spark"), 0);
    EXPECT_EQ(pool->GetQueuedCount("spark"), crowd);
}

TEST_F(PoolManagerTest, AnIdAndItsNameReachOnePoolThroughSpawnsMadeWhileACopyIsBuilt)
{
    const PoolId spark("spark");
    // Equal text gives equal ids, whether it comes from a literal or a std::string. The calls
    // below mix the id and the plain text for one pool.
    EXPECT_EQ(spark, PoolId(std::string("spark")));
    EXPECT_EQ(spark.Name(), "spark");
    EXPECT_NE(spark, PoolId("sparks"));
    EXPECT_EQ(PoolId().Name(), "");
    const auto first = pool->Spawn(spark, prefab, left);
    EXPECT_EQ(pool->GetActiveCount("spark"), 1);
    pool->Release("spark", first);
    EXPECT_EQ(pool->GetQueuedCount(spark), 1);

    PoolTestNested::pool = pool;
    PoolTestNested::inner = prefab;
    const auto nest = Engine::TemplateLibrary::Add("test/Nest", "test/Nest.xml", "<PoolTestNested/>");
    const auto outer = pool->Spawn("test/nest", nest, left);
    // Emptied straight after the spawn, so that the static reference does not outlast the test's
    // pool.
    PoolTestNested::pool = {};
    ASSERT_TRUE(outer);
    EXPECT_EQ(pool->GetActiveCount("test/nest"), 1);
    // The last of the forty inner keys has its own copy, and the outer copy is counted once under
    // its own key in spite of the spawns made during its building.
    EXPECT_EQ(pool->GetActiveCount("test/nested39"), 1);
    pool->Release("test/nest", outer);
    EXPECT_EQ(pool->GetQueuedCount("test/nest"), 1);
    // The copy queued before the tables grew is still found under its old id.
    EXPECT_EQ(pool->Spawn(spark, prefab, right), first);
}

TEST_F(PoolManagerTest, NewCopiesAndACopyReleasedAndSpawnedInOneFrameKeepTheOrderOfTheirCallbacks)
{
    // The child tagged "b" is inactive in the template, so it gets no callback and draws no number
    // in the first frame.
    const auto unit = Engine::TemplateLibrary::Add("test/Unit", "test/Unit.xml",
        R"(<PoolTestJournal tag="a"><PoolTestJournal tag="b" active="false"/><PoolTestJournal tag="c"/></PoolTestJournal>)");
    PoolTestJournal::journal.clear();
    PoolTestJournal::enabled = 0;
    // The first copy is built from the markup, the others are made again from what that build did.
    std::vector<Ref<Engine::Node>> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(pool->Spawn("unit", unit, left));
    Tick();
    // Each copy draws two numbers as it is spawned: 0 and 1, 2 and 3, 4 and 5. Starts wait for the
    // frame, and all of them come before the first update.
    EXPECT_EQ(PoolTestJournal::journal,
        (std::vector<std::string> { "enable a0", "enable c1", "enable a2", "enable c3", "enable a4", "enable c5",
            "start a0", "start c1", "start a2", "start c3", "start a4", "start c5", "update a0", "update c1",
            "update a2", "update c3", "update a4", "update c5" }));
    PoolTestJournal::journal.clear();

    pool->Release("unit", copies[1]);
    EXPECT_EQ(pool->Spawn("unit", unit, left), copies[1]);
    // The first enable of this "b" draws the next number, 6, and brings its one start. The "a" and
    // "c" beside it were started in the earlier frame and are not started again.
    copies[1]->Child(0)->SetActive(true);
    Tick();
    // Being switched off and on moves the reused copy behind the others in the update order: a2
    // and c3 now come after a4 and c5, although their numbers are lower.
    EXPECT_EQ(PoolTestJournal::journal,
        (std::vector<std::string> { "disable a2", "disable c3", "enable a2", "enable c3", "enable b6", "start b6",
            "update a0", "update c1", "update a4", "update c5", "update a2", "update c3", "update b6" }));
}

// Copies made to wait are switched on and off once, all on before any off, as a burst of requests given back together
// would be; those waiting already are left alone, and a request takes them first.
TEST_F(PoolManagerTest, CopiesAddedToWaitAreSwitchedOnAndOffOnceAndQueueBehindThoseWaiting)
{
    const auto unit = Engine::TemplateLibrary::Add("test/Unit", "test/Unit.xml", R"(<PoolTestJournal tag="a"/>)");
    PoolTestJournal::journal.clear();
    PoolTestJournal::enabled = 0;
    const Ref<Engine::Node> served = pool->Spawn("unit", unit, left);
    pool->Release("unit", served);
    // Only the journal is cleared. The counter goes on, so the new copies are a1 and a2, while the
    // served one keeps 0.
    PoolTestJournal::journal.clear();

    pool->AddWaiting("unit", unit, 2, left);
    EXPECT_EQ(
        PoolTestJournal::journal, (std::vector<std::string> { "enable a1", "enable a2", "disable a1", "disable a2" }));
    // The served copy and the two new ones. Copies made to wait never count as in play, though
    // each was switched on for a moment.
    EXPECT_EQ(pool->GetQueuedCount("unit"), 3);
    EXPECT_EQ(pool->GetActiveCount("unit"), 0);
    EXPECT_EQ(left->ChildCount(), 3u);
    EXPECT_EQ(pool->Spawn("unit", unit, left), served);

    // An empty prefab or a count of 0 adds nothing. Two copies remain, since the served one has
    // just been taken out.
    pool->AddWaiting("unit", {}, 2, left);
    pool->AddWaiting("unit", unit, 0, left);
    EXPECT_EQ(pool->GetQueuedCount("unit"), 2);
}

TEST_F(PoolManagerTest, DestroyedQueuedCopyIsSkipped)
{
    const auto a = pool->Spawn("spark", prefab, left);
    const auto b = pool->Spawn("spark", prefab, left);
    pool->Release("spark", a);
    pool->Release("spark", b);
    // The copy is destroyed while it stands first in the queue. Spawn must pass over the dead
    // entry to b, and then, with the queue used up, build a new copy.
    a->Destroy();
    Engine::Object::DestroyPending();
    EXPECT_EQ(pool->Spawn("spark", prefab, left), b);
    const auto fresh = pool->Spawn("spark", prefab, left);
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, b);
}

TEST_F(PoolManagerTest, WarmupTopsUpEightCopiesAFrame)
{
    for (int i = 0; i < 3; ++i)
        pool->Release("spark", pool->Spawn("spark", prefab, left));
    // The three spawns reused one copy; add two more queued copies.
    const auto x = pool->Spawn("spark", prefab, left);
    const auto y = pool->Spawn("spark", prefab, left);
    const auto z = pool->Spawn("spark", prefab, left);
    for (const auto& copy : { x, y, z })
        pool->Release("spark", copy);
    ASSERT_EQ(pool->GetQueuedCount("spark"), 3);

    // The 20 is a total to reach, not a number to add. With 3 waiting, 17 are made in batches of
    // 5, 8 and 4, the first of them within the call itself.
    auto warmup = pool->WarmupAsync("spark", prefab, 20, {});
    EXPECT_EQ(pool->GetQueuedCount("spark"), 8); // indices 3..7, then a frame
    Tick();
    EXPECT_EQ(pool->GetQueuedCount("spark"), 16);
    Tick();
    EXPECT_EQ(pool->GetQueuedCount("spark"), 20);
    EXPECT_TRUE(warmup.IsDone());
    // Destroyed nodes are cleared away first, so that the search below would find only a node the
    // finished warm-up had left behind.
    Engine::Object::DestroyPending();
    EXPECT_FALSE(pool->GetTransform()->Find("PoolWarmup"));

    const size_t children = pool->GetTransform()->ChildCount();
    // With 20 copies waiting a wish for 5 is already met: the call is done at once and puts no
    // node under the pool.
    auto nothing = pool->WarmupAsync("spark", prefab, 5, {});
    EXPECT_TRUE(nothing.IsDone());
    EXPECT_EQ(pool->GetTransform()->ChildCount(), children);
}

TEST_F(PoolManagerTest, ClearAllLeavesCopiesOfOtherScenes)
{
    const auto other = Engine::SceneManager::CreateScene("Other");
    const auto elsewhere = other->CreateRoot("holder");
    const auto kept = pool->Spawn("spark", prefab, elsewhere);
    const auto mine = pool->Spawn("spark", prefab, left);
    // The copy under the active scene's parent is destroyed. The one in the other scene lives on,
    // but the pool forgets it too, so the count falls to 0.
    pool->ClearAll();
    Engine::Object::DestroyPending();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(mine);
    EXPECT_EQ(pool->GetActiveCount("spark"), 0);
}

} // namespace
} // namespace Morvane::Template
