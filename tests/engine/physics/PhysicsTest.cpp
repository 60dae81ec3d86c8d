#include "engine/base/BaseFixture.h"
#include "engine/base/Task.h"
#include "engine/base/Waits.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

namespace {

std::vector<std::string>& Contacts()
{
    static std::vector<std::string> contacts;
    return contacts;
}

/// Writes "node:Call:other" for a trigger call that `handler` got.
void Record(const Component& handler, const char* call, const Collider2D& other)
{
    Contacts().push_back(handler.GetNode().Name() + ":" + call + ":" + other.GetNode().Name());
}

/// Writes "node:Enter:other" for every trigger call it gets; may switch a collider off or destroy a node on entering.
class Listener final : public Component, public ITriggerHandler2D, public IColliderPointerHandler {
public:
    Ref<Collider2D> switchOffOnEnter;
    Ref<Node> destroyOnEnter;
    int pointerDowns = 0;

    void OnTriggerEnter2D(Collider2D& other) override
    {
        Record(*this, "Enter", other);
        if (switchOffOnEnter)
            switchOffOnEnter->SetEnabled(false);
        if (destroyOnEnter)
            destroyOnEnter->DestroyImmediate();
    }
    void OnTriggerStay2D(Collider2D& other) override { Record(*this, "Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Record(*this, "Exit", other); }
    void OnColliderPointerDown(glm::vec2) override { ++pointerDowns; }
};

/// Handlers that override one call each, as the game's do; the other calls reach the defaults.
class EnterOnly final : public Component, public ITriggerHandler2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Record(*this, "Enter", other); }
};
class StayOnly final : public Component, public ITriggerHandler2D {
public:
    void OnTriggerStay2D(Collider2D& other) override { Record(*this, "Stay", other); }
};

/// Writes "node:Enter:other" on entering and gives `target` a `StayOnly` then.
class AddsStayOnEnter final : public Component, public ITriggerHandler2D {
public:
    Ref<Node> target;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        Record(*this, "Enter", other);
        target->AddComponent<StayOnly>();
    }
};

/// Writes "node:Enter:other" on entering and then destroys `victim` at once, or switches it off.
class EndsAnotherOnEnter final : public Component, public ITriggerHandler2D {
public:
    Ref<Component> victim;
    bool destroy = true;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        Record(*this, "Enter", other);
        if (destroy)
            victim->DestroyImmediate();
        else
            victim->SetEnabled(false);
    }
};

/// Writes "node:Call:other" for every trigger call it gets; on its first stay it switches `victim` off, and on again
/// unless `keepOff`.
class SwitchesOffOnStay final : public Component, public ITriggerHandler2D {
public:
    Ref<Collider2D> victim;
    bool keepOff = false;
    void OnTriggerEnter2D(Collider2D& other) override { Record(*this, "Enter", other); }
    void OnTriggerStay2D(Collider2D& other) override
    {
        Record(*this, "Stay", other);
        if (!victim)
            return;
        victim->SetEnabled(false);
        if (!keepOff)
            victim->SetEnabled(true);
        victim = {};
    }
    void OnTriggerExit2D(Collider2D& other) override { Record(*this, "Exit", other); }
};

class PhysicsFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        Contacts().clear();
        scene = SceneManager::CreateScene("Physics");
    }
    void TearDown() override
    {
        UnloadScenes();
        PhysicsWorld::Reset();
        Input::Reset();
        BaseFixture::TearDown();
    }
    Ref<CircleCollider2D> Circle(const std::string& name, glm::vec2 at, float radius = 1)
    {
        Ref<Node> node = scene->CreateRoot(name);
        node->SetLocalPosition({ at.x, at.y, 0 });
        Ref<CircleCollider2D> circle = node->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    /// Circle "a" at the origin with a `HandlerA`, and circle "b" `gap` to its right with a `HandlerB`.
    template <class HandlerA, class HandlerB>
    std::pair<Ref<CircleCollider2D>, Ref<CircleCollider2D>> TwoCircles(float gap)
    {
        Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
        Ref<CircleCollider2D> b = Circle("b", { gap, 0 });
        a->GetNode().AddComponent<HandlerA>();
        b->GetNode().AddComponent<HandlerB>();
        return { a, b };
    }
    /// The probe: circle "probe" of radius 2 at the origin with a `Handler`.
    template <class Handler = Listener> Ref<CircleCollider2D> Probe()
    {
        Ref<CircleCollider2D> probe = Circle("probe", { 0, 0 }, 2);
        probe->GetNode().AddComponent<Handler>();
        return probe;
    }
    /// A row of `count` circles "c0", "c1"… of radius 0.5, a hundredth apart from the origin on: all under the probe.
    std::vector<Ref<CircleCollider2D>> Row(int count)
    {
        std::vector<Ref<CircleCollider2D>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(Circle("c" + std::to_string(i), { 0.01f * float(i), 0 }, 0.5f));
        return made;
    }
    template <class Handler> struct Area {
        Ref<CircleCollider2D> area;
        Ref<Handler> handler;
        Ref<CircleCollider2D> x, y;
    };
    /// Circle "area" of radius 3 at the origin with a `Handler`, over circles "x" and "y" that each have a `Listener`.
    template <class Handler> Area<Handler> AreaOverTwo()
    {
        Ref<CircleCollider2D> area = Circle("area", { 0, 0 }, 3);
        Ref<Handler> handler = area->GetNode().AddComponent<Handler>();
        Ref<CircleCollider2D> x = Circle("x", { 1, 0 });
        Ref<CircleCollider2D> y = Circle("y", { -1.5f, 0 });
        x->GetNode().AddComponent<Listener>();
        y->GetNode().AddComponent<Listener>();
        return { area, handler, x, y };
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken = std::move(Contacts());
        Contacts().clear();
        return taken;
    }

    Ref<Scene> scene;
};

} // namespace

TEST_F(PhysicsFixture, ContactsEnterStayAndExitOnBothNodesWhereLayersMeet)
{
    const auto [a, b] = TwoCircles<Listener, Listener>(1.5f);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Enter:b", "b:Enter:a" }));
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Stay:b", "b:Stay:a" }));
    b->GetNode().SetLocalPosition({ 5, 0, 0 });
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Exit:b", "b:Exit:a" }));

    b->SetLayer(3);
    PhysicsWorld::SetLayerCollision(0, 3, false);
    b->GetNode().SetLocalPosition({ 0, 0, 0 });
    Tick();
    EXPECT_TRUE(Take().empty()) << "layers 0 and 3 do not meet";
}

TEST_F(PhysicsFixture, SwitchingOffAndOnReraisesEnterAndOffInAHandlerDropsTheRest)
{
    Ref<CircleCollider2D> area = Circle("area", { 0, 0 }, 3);
    Ref<Listener> listener = area->GetNode().AddComponent<Listener>();
    Circle("x", { 1, 0 });
    Circle("y", { -1, 0 });
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "area:Enter:x", "area:Enter:y" }));
    area->SetEnabled(false);
    Tick();
    area->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "area:Enter:x", "area:Enter:y" }));

    listener->switchOffOnEnter = area;
    area->SetEnabled(false);
    Tick();
    area->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "area:Enter:x" });
    EXPECT_FALSE(area->IsInWorld());
}

TEST_F(PhysicsFixture, ANodeDestroyedInAHandlerGetsNoMoreCallsAndTheStepGoesOn)
{
    const auto [area, listener, x, y] = AreaOverTwo<Listener>();
    listener->destroyOnEnter = x->NodeRef();
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "area:Enter:x", "area:Enter:y", "y:Enter:area" }));
    EXPECT_FALSE(x);
    EXPECT_EQ(PhysicsWorld::Count(), 2u);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "area:Stay:y", "y:Stay:area" }));

    // A collider switched off and on again keeps the handlers it knew, and learns of new ones.
    area->SetEnabled(false);
    area->GetNode().AddComponent<Listener>();
    area->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "area:Enter:y", "area:Enter:y", "y:Enter:area" }));
}

TEST_F(PhysicsFixture, ADestroyedColliderLeavesTheWorldAtOnceHoweverItGoes)
{
    // The sync does not look at the colliders themselves, so every way of destroying one must take it out of
    // the world before the next query or step.
    struct Case {
        const char* name;
        void (*destroy)(Node& node, Collider2D& collider);
    };
    const Case cases[] = {
        { "its node now", [](Node& node, Collider2D&) { node.DestroyImmediate(); } },
        { "the collider now", [](Node&, Collider2D& collider) { collider.DestroyImmediate(); } },
        { "its parent at the frame's end",
            [](Node& node, Collider2D&) {
                node.Parent()->Destroy();
                Object::DestroyPending();
            } },
        { "its scene",
            [](Node& node, Collider2D&) {
                const Task<> unloading = SceneManager::UnloadAsync(Ref<Scene>(node.GetScene()));
            } },
    };
    for (const Case& test : cases) {
        Ref<Scene> own = SceneManager::CreateScene(test.name);
        Ref<Node> parent = own->CreateRoot("parent");
        Ref<Node> node = parent->CreateChild("gone");
        Ref<CircleCollider2D> gone = node->AddComponent<CircleCollider2D>();
        Ref<CircleCollider2D> probe = Probe();
        Tick();
        EXPECT_EQ(Take(), std::vector<std::string> { "probe:Enter:gone" }) << test.name;
        const size_t before = PhysicsWorld::Count();

        test.destroy(*node, *gone);
        EXPECT_EQ(PhysicsWorld::Count(), before - 1) << test.name;
        std::vector<std::string> seen;
        PhysicsWorld::Overlap(*probe, AllLayers, [&](Collider2D& other) {
            seen.push_back(other.GetNode().Name());
            return true;
        });
        EXPECT_EQ(seen, std::vector<std::string>()) << test.name;
        Tick();
        EXPECT_EQ(Take(), std::vector<std::string>()) << test.name;
        probe->GetNode().DestroyImmediate();
    }
}

TEST_F(PhysicsFixture, CollidersTakenOutAndPutBackInBulkKeepTheWorldInOrderOfMaking)
{
    // A volley's shots leave the world together and come back as pooled copies, before a step and across one: every
    // query meets the colliders in the world, each once, in the order they were made, and a step raises what they
    // touch.
    std::vector<Ref<CircleCollider2D>> made = Row(40);
    Probe<EnterOnly>();
    std::vector<bool> in(made.size(), true);
    const auto expectWorld = [&](const std::string& when) {
        std::vector<std::string> wanted, under;
        for (size_t i = 0; i < made.size(); ++i)
            if (in[i])
                wanted.push_back(made[i]->GetNode().Name());
        wanted.push_back("probe");
        for (const Ref<Collider2D>& hit : PhysicsWorld::OverlapPointAll({ 0.2f, 0 }))
            under.push_back(hit->GetNode().Name());
        EXPECT_EQ(under, wanted) << when;
        EXPECT_EQ(PhysicsWorld::Count(), wanted.size()) << when;
    };
    const auto set = [&](size_t i, bool on) {
        made[i]->SetEnabled(on);
        in[i] = on;
    };
    Tick();
    Take();
    for (const size_t i : { 3, 4, 5, 17, 30, 39, 0 })
        set(i, false);
    expectWorld("seven taken out");
    for (const size_t i : { 4, 39 })
        set(i, true);
    expectWorld("two put back before the step");
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "probe:Enter:c4", "probe:Enter:c39" }));
    expectWorld("after the step");
    for (const size_t i : { 0, 3, 30 })
        set(i, true);
    for (const size_t i : { 1, 2 })
        set(i, false);
    made[20]->GetNode().DestroyImmediate();
    made.erase(made.begin() + 20);
    in.erase(in.begin() + 20);
    expectWorld("put back after the step, and others taken out");
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "probe:Enter:c0", "probe:Enter:c3", "probe:Enter:c30" }));
    expectWorld("after the next step");
    PhysicsWorld::Reset();
    EXPECT_EQ(PhysicsWorld::Count(), 0u);
}

TEST_F(PhysicsFixture, AColliderTakenOutInAStepEndsItsContactsUnheardAndOnePutBackBeginsThemAgain)
{
    // "area" meets x and y; in its first stay it takes x out, and puts it back or not. x's contacts end with no call,
    // one put back begins them again at the next step, and the other contacts go on in order.
    for (const bool keepOff : { false, true }) {
        const auto [area, switcher, x, y] = AreaOverTwo<SwitchesOffOnStay>();
        Tick();
        Take();
        switcher->victim = x;
        switcher->keepOff = keepOff;
        Tick();
        // Put back at once, x is in the world again for the rest of the call.
        std::vector<std::string> stays { "area:Stay:x", "x:Stay:area", "area:Stay:y", "y:Stay:area" };
        if (keepOff)
            stays.erase(stays.begin() + 1);
        EXPECT_EQ(Take(), stays) << keepOff;
        y->GetNode().SetLocalPosition({ -9, 0, 0 });
        x->GetNode().SetLocalPosition({ 0.5f, 0, 0 });
        Tick();
        if (keepOff)
            EXPECT_EQ(Take(), (std::vector<std::string> { "area:Exit:y", "y:Exit:area" }));
        else
            EXPECT_EQ(
                Take(), (std::vector<std::string> { "area:Exit:y", "y:Exit:area", "area:Enter:x", "x:Enter:area" }));
        x->SetEnabled(true);
        Tick();
        Take();
        Tick();
        EXPECT_EQ(Take(), (std::vector<std::string> { "area:Stay:x", "x:Stay:area" })) << keepOff;
        for (const Ref<CircleCollider2D>& gone : { area, x, y })
            gone->GetNode().DestroyImmediate();
        Tick();
        EXPECT_EQ(Take(), std::vector<std::string>()) << keepOff;
    }
}

TEST_F(PhysicsFixture, AColliderPutBackStepsAfterItWentIsPlacedWhereItIsNowAndInItsOrder)
{
    // A pooled shot leaves the world at its hit and comes back a few steps later, somewhere else, at its next firing:
    // it is found where it is now, meets what is there, and queries meet it in the order of making.
    std::vector<Ref<CircleCollider2D>> made = Row(8);
    Probe<EnterOnly>();
    Tick();
    Take();
    made[2]->SetEnabled(false);
    made[5]->SetEnabled(false);
    Ticks(3);
    made[5]->GetNode().SetLocalPosition({ 40, 0, 0 });
    made[5]->SetEnabled(true);
    const auto under = [](glm::vec2 point) {
        std::vector<std::string> names;
        for (const Ref<Collider2D>& hit : PhysicsWorld::OverlapPointAll(point))
            names.push_back(hit->GetNode().Name());
        return names;
    };
    EXPECT_EQ(under({ 40, 0 }), std::vector<std::string> { "c5" }) << "before a step";
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string>());
    made[5]->GetNode().SetLocalPosition({ 0, 0, 0 });
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "probe:Enter:c5" });
    made[2]->SetEnabled(true);
    Ticks(2);
    EXPECT_EQ(Take(), std::vector<std::string> { "probe:Enter:c2" });
    EXPECT_EQ(
        under({ 0.02f, 0 }), (std::vector<std::string> { "c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "probe" }));
    EXPECT_EQ(PhysicsWorld::Count(), 9u);
}

TEST_F(PhysicsFixture, CollidersTakenOutAndPutBackManyTimesBetweenStepsEnterOnceAgain)
{
    // More colliders leave the world between two steps than it holds, so their memory is handed out again before the
    // step: none of them passes for the contact it had, and each enters once.
    std::vector<Ref<CircleCollider2D>> made = Row(30);
    Probe();
    Tick();
    Take();
    for (int round = 0; round < 5; ++round)
        for (const Ref<CircleCollider2D>& circle : made) {
            circle->SetEnabled(false);
            circle->SetEnabled(true);
        }
    made[7]->SetEnabled(false);
    Tick();
    std::vector<std::string> wanted;
    for (int i = 0; i < 30; ++i)
        if (i != 7)
            wanted.push_back("probe:Enter:c" + std::to_string(i));
    EXPECT_EQ(Take(), wanted);
    EXPECT_EQ(PhysicsWorld::Count(), 30u);
}

TEST_F(PhysicsFixture, APulseReportsTheContactsOfOneStep)
{
    Ref<CircleCollider2D> blast = Circle("blast", { 0, 0 }, 2);
    blast->GetNode().AddComponent<Listener>();
    Circle("enemy", { 1, 0 });
    blast->SetEnabled(false);
    Tick();
    blast->Pulse();
    EXPECT_TRUE(Take().empty()) << "no overlap test at the call";
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "blast:Enter:enemy" });
    EXPECT_FALSE(blast->IsEnabled());
    Ticks(2);
    EXPECT_TRUE(Take().empty());

    // The game's own pulse: on, wait a frame, off. The step runs before the wait resumes.
    struct Pulser : Object {
        Task<> Run(Ref<Collider2D> collider)
        {
            collider->SetEnabled(true);
            co_await NextFrame();
            collider->SetEnabled(false);
        }
    };
    Owned<Pulser> pulser = New<Pulser>();
    pulser->Run(blast).Forget();
    Ticks(2);
    EXPECT_EQ(Take(), std::vector<std::string> { "blast:Enter:enemy" });

    // A pulse of a collider that is in the world already ends after the next step; one whose node is switched off
    // ends after the first step it takes part in.
    blast->SetEnabled(true);
    Tick();
    blast->Pulse();
    Tick();
    EXPECT_FALSE(blast->IsEnabled());
    Ref<CircleCollider2D> late = Circle("late", { 1, 0 });
    late->GetNode().SetActive(false);
    late->Pulse();
    Ticks(3);
    EXPECT_TRUE(late->IsEnabled()) << "its node is off, so its pulse has not begun";
    late->GetNode().SetActive(true);
    EXPECT_TRUE(late->IsInWorld());
    Tick();
    EXPECT_FALSE(late->IsEnabled());
}

TEST_F(PhysicsFixture, QueriesSeeRotatedScaledShapesAfterASync)
{
    Ref<Node> beamNode = scene->CreateRoot("beam");
    Ref<BoxCollider2D> beam = beamNode->AddComponent<BoxCollider2D>();
    beam->SetSize({ 4, 1 });
    beamNode->SetLocalEulerAngles({ 0, 0, 90 });
    beamNode->SetLocalScale({ 2, 1, 1 });
    EXPECT_TRUE(beam->ContainsPoint({ 0, 3.5f })) << "8 long after scale, standing upright";
    EXPECT_FALSE(beam->ContainsPoint({ 3.5f, 0 }));
    EXPECT_NEAR(beam->ClosestPoint({ 3, 0 }).x, 0.5f, 1e-4f);
    EXPECT_NEAR(beam->BoundsCenter().y, 0, 1e-4f);

    Ref<CircleCollider2D> first = Circle("first", { 0.8f, 2 }, 0.5f);
    Ref<CircleCollider2D> second = Circle("second", { 0, -2 }, 0.5f);
    Circle("far", { 10, 10 }, 0.5f);
    EXPECT_LT(first->Id(), second->Id());
    Tick();
    EXPECT_EQ(PhysicsWorld::OverlapPoint({ 1.1f, 2.1f }), Ref<Collider2D>(first));
    EXPECT_FALSE(PhysicsWorld::OverlapPoint({ 5, 5 }));

    second->GetNode().SetLocalPosition({ 10, 10, 0 });
    std::vector<std::string> seen;
    PhysicsWorld::Overlap(*beam, AllLayers, [&](Collider2D& other) {
        seen.push_back(other.GetNode().Name());
        return true;
    });
    EXPECT_EQ(seen, std::vector<std::string> { "first" }) << "the move is seen without a step";
    int visited = PhysicsWorld::OverlapCircle({ 10, 10 }, 1, AllLayers, [](Collider2D&) { return false; });
    EXPECT_EQ(visited, 1) << "stops at the first";
}

// A moved circle is placed from its node and the outline the world keeps of it: queries must find it exactly where
// its own outline lies, through offsets, mirrored and scaled parents and outline changes with or without a move.
TEST_F(PhysicsFixture, AMovedCircleIsFoundWhereItsOwnOutlineLies)
{
    Ref<Node> parent = scene->CreateRoot("parent");
    Ref<Node> child = parent->CreateChild("child");
    Ref<CircleCollider2D> circle = child->AddComponent<CircleCollider2D>();
    circle->SetOffset({ 0.75f, -0.5f });
    circle->SetRadius(0.6f);
    Tick();
    const std::function<void()> changes[] = {
        [&] { child->SetLocalPosition({ 1.5f, 2, 0 }); },
        [&] { parent->SetLocalScale({ -2, 1.5f, 1 }); },
        [&] { circle->SetOffset({ -1, 0.25f }); },
        [&] { circle->SetRadius(1.1f); },
        [&] { parent->SetLocalEulerAngles({ 0, 0, 30 }); },
        [&] {
            circle->SetRadius(-0.4f);
            child->SetLocalPosition({ -3, 0.5f, 0 });
        },
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> around(-6, 6);
    for (size_t change = 0; change < std::size(changes); ++change) {
        changes[change]();
        PhysicsWorld::SyncTransforms();
        const ColliderShape outline = circle->WorldShape();
        int inside = 0;
        for (int i = 0; i < 400; ++i) {
            const glm::vec2 point = outline.center + glm::vec2(around(random), around(random)) * outline.radius * 0.4f;
            const bool found = PhysicsWorld::OverlapPoint(point) == Ref<Collider2D>(circle);
            ASSERT_EQ(found, circle->ContainsPoint(point)) << "change " << change << " point " << i;
            inside += found;
        }
        EXPECT_GT(inside, 20) << "change " << change;
    }
}

TEST_F(PhysicsFixture, AQueryThatSwitchesOffAColliderNotYetVisitedSkipsItAndTheWorldStaysWhole)
{
    Ref<CircleCollider2D> probe = Probe();
    Ref<CircleCollider2D> first = Circle("first", { 0.5f, 0 });
    Ref<CircleCollider2D> second = Circle("second", { -0.5f, 0 });
    Tick();
    Take();
    std::vector<std::string> seen;
    PhysicsWorld::Overlap(*probe, AllLayers, [&](Collider2D& other) {
        seen.push_back(other.GetNode().Name());
        second->SetEnabled(false);
        return true;
    });
    EXPECT_EQ(seen, std::vector<std::string> { "first" });
    EXPECT_EQ(PhysicsWorld::Count(), 2u);

    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "probe:Stay:first" });
    std::vector<std::string> under;
    for (const Ref<Collider2D>& hit : PhysicsWorld::OverlapPointAll({ 0.2f, 0 }))
        under.push_back(hit->GetNode().Name());
    EXPECT_EQ(under, (std::vector<std::string> { "probe", "first" })) << "every other collider keeps its place";
    second->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "probe:Enter:second", "probe:Stay:first" }));
}

TEST_F(PhysicsFixture, HandlersAddedOrDestroyedDuringAContactAreToldFromTheNextStep)
{
    Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
    Circle("b", { 1, 0 });
    Tick();
    EXPECT_TRUE(Take().empty()) << "no handlers yet";
    Ref<Listener> listener = a->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Stay:b" });
    Ref<Listener> second = a->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Stay:b", "a:Stay:b" }));
    listener->DestroyImmediate();
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Stay:b" });
    second->DestroyImmediate();
    Tick();
    EXPECT_TRUE(Take().empty()) << "the collider is alone on its node again";
    a->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Stay:b" });
}

TEST_F(PhysicsFixture, AHandlerThatEndsALaterOneOnItsNodeInACallLeavesItOutOfThatCall)
{
    for (const bool destroy : { true, false }) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
        Ref<CircleCollider2D> b = Circle("b", { 1, 0 });
        Ref<EndsAnotherOnEnter> first = a->GetNode().AddComponent<EndsAnotherOnEnter>();
        first->destroy = destroy;
        first->victim = a->GetNode().AddComponent<EnterOnly>();
        b->GetNode().AddComponent<EnterOnly>();
        Tick();
        EXPECT_EQ(Take(), (std::vector<std::string> { "a:Enter:b", "b:Enter:a" }));
        a->GetNode().DestroyImmediate();
        b->GetNode().DestroyImmediate();
        Tick();
    }
}

TEST_F(PhysicsFixture, HandlersThatOverrideOneCallGetThatCallWhateverTheOthersOnTheNodeIgnore)
{
    const auto [a, b] = TwoCircles<EnterOnly, StayOnly>(1);
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Enter:b" });
    Ticks(2);
    EXPECT_EQ(Take(), (std::vector<std::string> { "b:Stay:a", "b:Stay:a" }));

    // `a`'s node has shown it ignores stays and exits; a handler that listens, added later, is told of both.
    a->GetNode().AddComponent<StayOnly>();
    Ref<Listener> listener = a->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Stay:b", "a:Stay:b", "b:Stay:a" }));
    b->GetNode().SetLocalPosition({ 5, 0, 0 });
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Exit:b" });

    // Switched off and on again, the node's collider keeps its handlers; a destroyed one is passed over.
    listener->DestroyImmediate();
    a->SetEnabled(false);
    b->GetNode().SetLocalPosition({ 1, 0, 0 });
    Tick();
    a->SetEnabled(true);
    Ticks(2);
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Enter:b", "a:Stay:b", "b:Stay:a" }));
}

TEST_F(PhysicsFixture, ANodeThatIgnoresStaysHearsTheStepsStaysOnceAnEnterGivesItAHandlerForThem)
{
    Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
    a->GetNode().AddComponent<EnterOnly>();
    Circle("c", { 1, 0 });
    Ticks(3);
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Enter:c" }) << "nobody on either node listens to stays";
    Ref<CircleCollider2D> b = Circle("b", { -1.5f, 0 });
    b->GetNode().AddComponent<AddsStayOnEnter>()->target = Ref<Node>(a->GetNode());
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Enter:b", "b:Enter:a", "a:Stay:c" }));
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Stay:c", "a:Stay:b" }));
}

// In a world where nobody has listened to stays for steps, what switches on without any node gaining a component
// (a collider, a handler) is heard from the next step and on, as is a handler added beside a node's collider; one
// added to a node far from every contact changes nothing.
TEST_F(PhysicsFixture, AQuietWorldHearsStaysAgainOnceAColliderOrAHandlerThatWantsThemSwitchesOn)
{
    Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
    a->GetNode().AddComponent<EnterOnly>();
    Ref<CircleCollider2D> b = Circle("b", { 1, 0 });
    Ref<CircleCollider2D> c = Circle("c", { -1.2f, 0 });
    c->GetNode().AddComponent<StayOnly>()->SetEnabled(false);
    Ref<CircleCollider2D> d = Circle("d", { 0, 1.2f }, 0.3f);
    d->GetNode().AddComponent<StayOnly>();
    d->SetEnabled(false);
    Ticks(3);
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Enter:b", "a:Enter:c" }));

    d->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Enter:d" });
    Ticks(2);
    EXPECT_EQ(Take(), (std::vector<std::string> { "d:Stay:a", "d:Stay:a" }));
    d->SetEnabled(false);
    Ticks(3);
    EXPECT_TRUE(Take().empty());

    c->GetNode().GetComponent<StayOnly>()->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "c:Stay:a" });
    c->GetNode().GetComponent<StayOnly>()->SetEnabled(false);
    Ticks(3);
    EXPECT_TRUE(Take().empty());

    // A node out of every contact gains a component: the world reads its contacts' sides again and finds them quiet.
    scene->CreateRoot("far")->AddComponent<StayOnly>();
    Ticks(2);
    EXPECT_TRUE(Take().empty());
    b->GetNode().AddComponent<StayOnly>();
    Ticks(2);
    EXPECT_EQ(Take(), (std::vector<std::string> { "b:Stay:a", "b:Stay:a" }));
}

// A seeded crowd on three layers, two of which do not meet themselves and one pair of which does not meet either,
// walks, switches colliders off and on, changes layers and sizes and moves whole groups. Every step must raise
// exactly the contacts a test of every pair finds, in key order, and queries must find what a test of every collider
// finds, by id. Places and sizes sit on a grid of sixteenths and
// radii a sixty-fourth off it, so no pair ever just touches.
TEST_F(PhysicsFixture, ACrowdRaisesWhatATestOfEveryPairFinds)
{
    constexpr int Count = 120, Steps = 80;
    const int layers[] = { 0, 2, 9 };
    PhysicsWorld::SetLayerCollision(0, 0, false);
    PhysicsWorld::SetLayerCollision(9, 9, false);
    PhysicsWorld::SetLayerCollision(2, 9, false);
    std::mt19937 random(20261229);
    auto grid = [&](int low, int high) { return float(std::uniform_int_distribution(low, high)(random)) / 16; };
    auto radius = [&] { return float(std::uniform_int_distribution(1, 6)(random)) / 4 + 1.0f / 64; };

    const Ref<Node> groups[] = { scene->CreateRoot("left"), scene->CreateRoot("right") };
    std::vector<Ref<CircleCollider2D>> crowd;
    for (int i = 0; i < Count; ++i) {
        const Ref<Node> node = groups[i % 2]->CreateChild("n" + std::to_string(i));
        node->SetLocalPosition({ grid(0, 160), grid(0, 160), 0 });
        Ref<CircleCollider2D> circle = node->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius());
        circle->SetLayer(layers[i % 3]);
        node->AddComponent<Listener>();
        crowd.push_back(circle);
    }

    std::set<std::pair<int, int>> before;
    size_t found[3] = {}; // by the circle, the point and the member's outline
    for (int step = 0; step < Steps; ++step) {
        for (int i = 0; i < Count; ++i) {
            Node& node = crowd[size_t(i)]->GetNode();
            if (i % 3 != 0) // the rest stand still
                node.SetLocalPosition(node.LocalPosition() + glm::vec3(grid(-4, 4), grid(-4, 4), 0));
        }
        const int changed = std::uniform_int_distribution(0, Count - 1)(random);
        switch (step % 4) {
        case 0:
            crowd[size_t(changed)]->SetEnabled(!crowd[size_t(changed)]->IsEnabled());
            break;
        case 1:
            crowd[size_t(changed)]->SetLayer(layers[std::uniform_int_distribution(0, 2)(random)]);
            break;
        case 2:
            crowd[size_t(changed)]->SetRadius(radius());
            break;
        default:
            groups[step % 8 == 3 ? 0 : 1]->SetLocalPosition({ grid(-8, 8), grid(-8, 8), 0 });
        }

        std::set<std::pair<int, int>> now;
        for (int i = 0; i < Count; ++i)
            for (int j = i + 1; j < Count; ++j) {
                const CircleCollider2D& a = *crowd[size_t(i)];
                const CircleCollider2D& b = *crowd[size_t(j)];
                const glm::vec3 d = a.GetNode().Position() - b.GetNode().Position();
                const float reach = a.Radius() + b.Radius();
                if (a.IsEnabled() && b.IsEnabled() && PhysicsWorld::LayersCollide(a.Layer(), b.Layer())
                    && d.x * d.x + d.y * d.y < reach * reach)
                    now.insert({ i, j });
            }
        // A collider switched off drops its contacts without a word.
        std::erase_if(before, [&](const std::pair<int, int>& pair) {
            return !crowd[size_t(pair.first)]->IsEnabled() || !crowd[size_t(pair.second)]->IsEnabled();
        });
        std::vector<std::string> expected;
        auto raise = [&](const std::pair<int, int>& pair, const char* what) {
            const std::string a = "n" + std::to_string(pair.first), b = "n" + std::to_string(pair.second);
            expected.push_back(a + ":" + what + ":" + b);
            expected.push_back(b + ":" + what + ":" + a);
        };
        for (const auto& pair : before)
            if (!now.contains(pair))
                raise(pair, "Exit");
        for (const auto& pair : now)
            if (!before.contains(pair))
                raise(pair, "Enter");
        for (const auto& pair : now)
            if (before.contains(pair))
                raise(pair, "Stay");
        before = std::move(now);

        Tick();
        ASSERT_EQ(Take(), expected) << "step " << step;

        // Queries find the same crowd, by id: about a member, at a point of the grid, and with the member's own
        // outline. The point and the circle's radius lie off the grid as the crowd's do, so nothing just touches.
        const CircleCollider2D& probe = *crowd[size_t(changed)];
        const glm::vec3 centre = probe.GetNode().Position();
        const float reach = radius();
        const glm::vec2 point { centre.x + grid(-16, 16), centre.y + grid(-16, 16) };
        const LayerMask mask = (1u << 0) | (1u << 9);
        std::vector<std::string> circleHits, pointHits, overlapHits, circleFound, pointFound, overlapFound;
        for (int i = 0; i < Count; ++i) {
            const CircleCollider2D& other = *crowd[size_t(i)];
            if (!other.IsEnabled())
                continue;
            const glm::vec3 at = other.GetNode().Position();
            const float dx = at.x - centre.x, dy = at.y - centre.y;
            const float px = at.x - point.x, py = at.y - point.y;
            const std::string name = other.GetNode().Name();
            if ((mask >> uint32_t(other.Layer())) & 1u) {
                if (dx * dx + dy * dy < (reach + other.Radius()) * (reach + other.Radius()))
                    circleHits.push_back(name);
                if (&other != &probe && probe.IsEnabled()
                    && dx * dx + dy * dy < (probe.Radius() + other.Radius()) * (probe.Radius() + other.Radius()))
                    overlapHits.push_back(name);
            }
            if (px * px + py * py < other.Radius() * other.Radius())
                pointHits.push_back(name);
        }
        PhysicsWorld::OverlapCircle({ centre.x, centre.y }, reach, mask, [&](Collider2D& hit) {
            circleFound.push_back(hit.GetNode().Name());
            return true;
        });
        for (const Ref<Collider2D>& hit : PhysicsWorld::OverlapPointAll(point))
            pointFound.push_back(hit->GetNode().Name());
        if (probe.IsEnabled())
            PhysicsWorld::Overlap(probe, mask, [&](Collider2D& hit) {
                overlapFound.push_back(hit.GetNode().Name());
                return true;
            });
        ASSERT_EQ(circleFound, circleHits) << "step " << step;
        ASSERT_EQ(pointFound, pointHits) << "step " << step;
        ASSERT_EQ(overlapFound, overlapHits) << "step " << step;
        found[0] += circleFound.size();
        found[1] += pointFound.size();
        found[2] += overlapFound.size();
    }
    EXPECT_GT(before.size(), 20u) << "the crowd should be crowded";
    EXPECT_GT(std::ranges::min(found), 20u) << "each query should find some of it";
}

// Box2D stops the program on a polygon whose corners all but merge or lie on a line; such an outline, and one not in
// numbers, meets nothing and is not found, while one just large enough meets as any other.
TEST_F(PhysicsFixture, AnOutlineTooSmallOrThinForTheShapeTestMeetsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        glm::vec2 size;
        glm::vec3 scale;
        glm::vec3 position;
        bool meets;
    } cases[] = {
        { "tiny", { 0.001f, 0.001f }, { 1, 1, 1 }, { 0, 0, 0 }, false },
        { "flat", { 1, 1 }, { 0, 1, 1 }, { 0, 0, 0 }, false },
        { "sliver", { 2, 0.001f }, { 1, 1, 1 }, { 0, 0, 0 }, false },
        { "nowhere", { 1, 1 }, { 1, 1, 1 }, { nan, 0, 0 }, false },
        { "small", { 0.02f, 0.02f }, { 1, 1, 1 }, { 0, 0, 0 }, true },
    };
    Probe();
    for (const auto& c : cases) {
        Ref<Node> node = scene->CreateRoot(c.name);
        node->SetLocalPosition(c.position);
        node->SetLocalScale(c.scale);
        node->AddComponent<BoxCollider2D>()->SetSize(c.size);
        Tick();
        EXPECT_EQ(Take(),
            c.meets ? std::vector<std::string> { std::string("probe:Enter:") + c.name } : std::vector<std::string> {})
            << c.name;
        EXPECT_EQ(PhysicsWorld::OverlapPointAll({ 0, 0 }).size(), c.meets ? 2u : 1u) << c.name;
        node->Destroy();
        Tick();
        Take();
    }
}

// Circles a hair's breadth apart or into each other, from a few ulps to a few millionths: the world must pair exactly
// those that Box2D's own shape test pairs.
TEST_F(PhysicsFixture, CirclesThatJustTouchOrJustMissMeetAsTheShapeTestSays)
{
    std::mt19937 random(20261230);
    std::uniform_real_distribution<float> radius(0.05f, 2), angle(0, 6.2831853f), position(-1, 1);
    const float gaps[] = { -2e-6f, -1.2e-6f, -1e-7f, 0, 1e-7f, 1.1e-6f, 1.2e-6f, 2e-6f, 1e-5f };
    std::vector<std::string> expected;
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    // Every "a" is placed as it joins the world, every "b" by a step's sync once it has moved into place.
    std::vector<std::pair<Ref<CircleCollider2D>, Ref<CircleCollider2D>>> pairs;
    std::vector<glm::vec2> places;
    for (int i = 0; i < 180; ++i) {
        const glm::vec2 at { float(i % 15) * 10 + position(random), float(i / 15) * 10 + position(random) };
        const float ra = radius(random), rb = i % 20 == 0 ? 0.0f : radius(random), turn = angle(random);
        const float reach = ra + rb + gaps[size_t(i) % std::size(gaps)];
        const std::string name = std::to_string(i);
        pairs.emplace_back(Circle("a" + name, at, ra), Circle("b" + name, at + glm::vec2(0, 5000), rb));
        places.push_back(at + reach * glm::vec2(std::cos(turn), std::sin(turn)));
        pairs.back().first->GetNode().AddComponent<Listener>();
    }
    Tick();
    Take();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [a, b] = pairs[i];
        b->GetNode().SetLocalPosition({ places[i].x, places[i].y, 0 });
        const std::string name = std::to_string(i);
        b2CircleShape shapeA, shapeB;
        const ColliderShape outlineA = a->WorldShape(), outlineB = b->WorldShape();
        shapeA.m_p.Set(outlineA.center.x, outlineA.center.y);
        shapeA.m_radius = outlineA.radius;
        shapeB.m_p.Set(outlineB.center.x, outlineB.center.y);
        shapeB.m_radius = outlineB.radius;
        if (b2TestOverlap(&shapeA, 0, &shapeB, 0, identity, identity))
            expected.push_back("a" + name + ":Enter:b" + name);
    }
    Tick();
    std::vector<std::string> entered = Take();
    std::sort(entered.begin(), entered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entered, expected);
    EXPECT_GT(expected.size(), 50u);
    EXPECT_LT(expected.size(), 150u);
}

TEST_F(PhysicsFixture, PointerDownReachesHandlersOnTheHitNode)
{
    Ref<CircleCollider2D> hero = Circle("hero", { 0, 0 });
    Ref<Listener> listener = hero->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(PhysicsWorld::PointerDown({ 0.5f, 0 }), 1);
    EXPECT_EQ(PhysicsWorld::PointerDown({ 3, 0 }), 0);
    EXPECT_EQ(listener->pointerDowns, 1);

    hero->GetNode().SetLocalPosition({ 300, 400, 0 });
    Tick();
    PhysicsWorld::SendPointerDownsFromLayer(0);
    Input::InjectTap({ 300.5f, 400 });
    Tick();
    EXPECT_EQ(listener->pointerDowns, 2) << "a press over no UI reaches the collider under it";
}

} // namespace Engine::Testing
