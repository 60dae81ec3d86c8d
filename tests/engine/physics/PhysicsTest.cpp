#include "engine/base/BaseFixture.h"
#include "engine/base/Task.h"
#include "engine/base/Waits.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <string>
#include <vector>

namespace Engine::Testing {

namespace {

std::vector<std::string>& Contacts()
{
    static std::vector<std::string> contacts;
    return contacts;
}

/// Writes "node:Enter:other" for every trigger call it gets; may switch a collider off on entering.
class Listener final : public Component, public ITriggerHandler2D, public IColliderPointerHandler {
public:
    Ref<Collider2D> switchOffOnEnter;
    int pointerDowns = 0;

    void OnTriggerEnter2D(Collider2D& other) override
    {
        Write("Enter", other);
        if (switchOffOnEnter)
            switchOffOnEnter->SetEnabled(false);
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }
    void OnColliderPointerDown(glm::vec2) override { ++pointerDowns; }

private:
    void Write(const char* what, Collider2D& other)
    {
        Contacts().push_back(GetNode().Name() + ":" + what + ":" + other.GetNode().Name());
    }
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
    Ref<CircleCollider2D> a = Circle("a", { 0, 0 });
    Ref<CircleCollider2D> b = Circle("b", { 1.5f, 0 });
    a->GetNode().AddComponent<Listener>();
    b->GetNode().AddComponent<Listener>();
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

TEST_F(PhysicsFixture, AQueryThatSwitchesOffAColliderNotYetVisitedSkipsItAndTheWorldStaysWhole)
{
    Ref<CircleCollider2D> probe = Circle("probe", { 0, 0 }, 2);
    Ref<CircleCollider2D> first = Circle("first", { 0.5f, 0 });
    Ref<CircleCollider2D> second = Circle("second", { -0.5f, 0 });
    probe->GetNode().AddComponent<Listener>();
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
    a->GetNode().AddComponent<Listener>();
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string> { "a:Stay:b", "a:Stay:b" }));
    listener->DestroyImmediate();
    Tick();
    EXPECT_EQ(Take(), std::vector<std::string> { "a:Stay:b" });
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
