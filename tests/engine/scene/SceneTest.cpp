/*
 * Exercises nodes, components, frame ticks and scene loading through their public calls. Recorder
 * components write their callbacks to one shared journal, and the callback tests compare what they
 * take from it with an exact list of lines, so that order and count are both checked. Many of the
 * hierarchy tests keep a plain model beside the nodes, or build a world matrix afresh, and demand
 * equality with what the nodes report. World versions act as a clock there: one taken before and
 * one after a settling tell how many worlds it made. The fixtures empty the journal before a test
 * and unload its scenes afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/base/ObjectCount.h"
#include "engine/base/SmallBlocks.h"
#include "engine/base/Waits.h"
#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/HierarchyObserver.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#include <chrono>
#include <sys/resource.h>
#include <thread>
#endif

namespace Engine::Testing {

// One list for the whole process, made at its first use. What a test leaves in it would show up in
// the next comparison, which is why tests call Take to throw away the lines of their preparation.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Stands apart from Component on purpose: a lookup by this type has to find a component through a
// base class that knows nothing of components.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual int Click() = 0;
};

/// Writes every callback it receives to the journal as "name.Callback".
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r")
        : name(std::move(name))
    {
    }

    std::string name;
    // Hooks run after their callback's line is written, so whatever a hook causes stands later in
    // the journal than the callback that caused it. An empty hook is skipped.
    std::function<void(Recorder&)> onCreate;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    // The name is read at the moment of writing, so a hook that renames the component changes the
    // lines that follow.
    void Write(const char* what) { Journal().push_back(name + "." + what); }
    void OnCreate() override
    {
        Write("Create");
        if (onCreate)
            onCreate(*this);
    }
    void OnEnable() override { Write("Enable"); }
    void OnStart() override { Write("Start"); }
    void OnUpdate() override
    {
        Write("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnLateUpdate() override { Write("Late"); }
    void OnDisable() override { Write("Disable"); }
    void OnDestroy() override
    {
        Write("Destroy");
        if (onDestroy)
            onDestroy(*this);
    }
    // The two flag callbacks get a name for each value, so the journal tells which way the state
    // went.
    void OnFocus(bool hasFocus) override { Write(hasFocus ? "Focus" : "Blur"); }
    void OnPause(bool isPaused) override { Write(isPaused ? "Pause" : "Resume"); }
    void OnQuit() override { Write("Quit"); }
    void OnRectSizeChanged() override { Write("Rect"); }
};

class Clickable final : public Recorder, public IClickable {
public:
    using Recorder::Recorder;
    int Click() override { return 3; }
};

/// Has no frame callbacks, so the loop skips it.
class Quiet final : public Component { };

// Lets the registry make this class from its name and give the name back for the type; the
// registry test near the end relies on both.
REGISTER_COMPONENT(Clickable);

/// Scenes whose recorded callbacks start from an empty journal.
class JournalledScenes : public SceneFixture {
protected:
    void SetUp() override
    {
        // The base sets up first, so that lines written up to that point are thrown away as well.
        SceneFixture::SetUp();
        Journal().clear();
    }
    static std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping empties the journal while handing its lines over, so the next Take holds just
        // what happened since this one.
        taken.swap(Journal());
        return taken;
    }
    using Lines = std::vector<std::string>;
};

using SceneCallbacks = JournalledScenes;

TEST_F(SceneCallbacks, RunInTheStatedOrder)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    node->AddComponent<Recorder>("a");
    node->AddComponent<Recorder>("b");
    // On an active node, creating and enabling happen inside AddComponent, one component after the
    // other; starting waits for a tick.
    EXPECT_EQ(Take(), (Lines { "a.Create", "a.Enable", "b.Create", "b.Enable" }));
    Tick();
    // A phase runs through both components before the next phase begins, so a.Late comes after
    // b.Update and not straight after a.Update.
    EXPECT_EQ(Take(), (Lines { "a.Start", "b.Start", "a.Update", "b.Update", "a.Late", "b.Late" }));
    Tick();
    EXPECT_EQ(Take(), (Lines { "a.Update", "b.Update", "a.Late", "b.Late" }));
    // Overrides no callback at all, so the frame's lines must stay exactly as they were.
    node->AddComponent<Quiet>();
    Tick();
    EXPECT_EQ(Take(), (Lines { "a.Update", "b.Update", "a.Late", "b.Late" }));
}

TEST_F(SceneCallbacks, ActivationCascadesSynchronously)
{
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    Ref<Node> child = parent->CreateChild("child");
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Tick();
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines { "p.Disable", "c.Disable" }));
    // Switching the parent off leaves the child's own flag alone; being active in the hierarchy
    // takes the child's flag and its ancestors' together.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    Tick();
    EXPECT_TRUE(Take().empty()) << "inactive nodes get no frame callbacks";

    // Under an inactive parent this writes nothing, since the child was disabled already. It does
    // keep the child out when the parent comes back, until its own flag is set again.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines { "p.Enable" }));
    child->SetActive(true);
    EXPECT_EQ(Take(), (Lines { "c.Enable" })) << "created and started once only";
}

TEST_F(SceneCallbacks, ACascadeVisitsTheChildrenItStartedWithThatAreStillThere)
{
    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    // Off from the start, so that nothing is created until the single SetActive(true) below sets
    // off the whole cascade.
    parent->SetActive(false);
    Ref<Node> a = parent->CreateChild("a"), b = parent->CreateChild("b"), c = parent->CreateChild("c");
    b->AddComponent<Recorder>("b");
    c->AddComponent<Recorder>("c");
    c->CreateChild("e")->AddComponent<Recorder>("e");
    // The first child's creation takes the second away, moves the third under an active root and adds a fourth.
    a->AddComponent<Recorder>("a")->onCreate = [&](Recorder&) {
        b->DestroyImmediate();
        c->SetParent(other, false);
        parent->CreateChild("d")->AddComponent<Recorder>("d");
    };
    parent->SetActive(true);
    // What a's hook does stands between a.Create and a.Enable, because a is still being created.
    // Moving c under an active root creates c and its child e on the spot, and d is created at
    // once since the parent counts as active by then. The line a.Enable comes last; b was
    // destroyed before its turn and never appears, and c is not visited a second time.
    EXPECT_EQ(Take(), (Lines { "a.Create", "c.Create", "c.Enable", "e.Create", "e.Enable", "d.Create", "d.Enable",
                          "a.Enable" }));
    EXPECT_TRUE(c->IsActiveInHierarchy() && c->Child(0)->IsActiveInHierarchy());
    // The nodes a and d: b was destroyed and c moved to the other root.
    EXPECT_EQ(parent->ChildCount(), 2u);
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines { "a.Disable", "d.Disable" }));
}

TEST_F(SceneCallbacks, AComponentsOwnFlagStandsApartFromItsNode)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Recorder> a = node->AddComponent<Recorder>("a");
    node->AddComponent<Recorder>("b");
    Tick();
    Take();
    // Disabling a component leaves its node and its siblings alone: b keeps getting its frame
    // callbacks in the next tick.
    a->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines { "a.Disable" }));
    EXPECT_TRUE(node->IsActiveInHierarchy());
    EXPECT_FALSE(a->IsActiveAndEnabled());
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Update", "b.Late" }));
    node->SetActive(false);
    node->SetActive(true);
    // The node's round trip passes a by, because a's own flag is still off; it takes
    // SetEnabled(true) to bring it back.
    EXPECT_EQ(Take(), (Lines { "b.Disable", "b.Enable" }));
    a->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines { "a.Enable" }));
}

TEST_F(SceneCallbacks, BuildingDetachedOrUnderAnInactiveParentRunsNothing)
{
    // The owning handle keeps the node alive while no scene and no parent holds it.
    Owned<Node> built = Node::Create("built");
    built->AddComponent<Recorder>("on");
    Ref<Recorder> off = built->CreateChild("child")->AddComponent<Recorder>("off");
    off->SetEnabled(false);

    Ref<Node> holder = SceneManager::ActiveScene().CreateRoot("holder");
    holder->SetActive(false);
    // The node belongs to the active scene from here on, yet its callbacks wait, because the
    // holder above it is switched off.
    built->SetParent(holder);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(built->GetScene(), &SceneManager::ActiveScene());

    holder->SetActive(true);
    EXPECT_EQ(Take(), (Lines { "on.Create", "on.Enable", "off.Create" }))
        << "a disabled component is created, not enabled";
}

TEST_F(SceneCallbacks, ANodeMayDeactivateItselfWhileBeingCreated)
{
    Owned<Node> built = Node::Create("built");
    Ref<Recorder> first = built->AddComponent<Recorder>("a");
    // Switching the node off in the middle of its creation stops the cascade there: a is not
    // enabled and b is not even created.
    first->onCreate = [](Recorder& r) { r.GetNode().SetActive(false); };
    built->AddComponent<Recorder>("b");
    SceneManager::ActiveScene().AddRoot(*built);
    EXPECT_EQ(Take(), (Lines { "a.Create" }));
    first->onCreate = nullptr;
    built->SetActive(true);
    // Creation is not repeated for a, which is only enabled; b, passed over before, now gets both
    // callbacks.
    EXPECT_EQ(Take(), (Lines { "a.Enable", "b.Create", "b.Enable" }));
}

TEST_F(SceneCallbacks, ANodeMayDestroyItselfWhileBeingCreated)
{
    Owned<Node> built = Node::Create("built");
    built->AddComponent<Recorder>("a")->onCreate = [](Recorder& r) { r.GetNode().DestroyImmediate(); };
    built->AddComponent<Recorder>("b");
    built->CreateChild("child")->AddComponent<Recorder>("c");
    // A plain reference does not keep the node alive, so it can tell below that the node is gone
    // once the owning handle is reset.
    Ref<Node> node = built;
    SceneManager::ActiveScene().AddRoot(*built);
    built.Reset();
    // Only a had been created, so only a is destroyed, and without a Disable, as it was never
    // enabled. The components b and c write nothing: a component that got no Create gets no
    // Destroy either.
    EXPECT_EQ(Take(), (Lines { "a.Create", "a.Destroy" }));
    EXPECT_FALSE(node);
    Tick();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneCallbacks, EnabledTokenEndsARoutineWithItsComponent)
{
    struct Ticker final : Component {
        int ticks = 0;
        Task<> RefreshAsync(CancellationToken token)
        {
            for (;;) {
                // The loop has no exit of its own; the cancelled token has to end the routine at
                // this await.
                co_await DelayUnscaled(1, token);
                ++ticks;
            }
        }
        // Takes the token anew at each enabling, because the one from the last spell is cancelled
        // and would end the new routine at once. Forget lets the routine run with nobody awaiting
        // it.
        void OnEnable() override { RefreshAsync(EnabledToken()).Forget(); }
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Ticker> ticker = node->AddComponent<Ticker>();
    // Twenty-five ticks of 0.1 make 2.5 seconds, so two delays of one second end and a third is
    // under way when the node goes off. The 11 ticks after it comes back make 1.1 seconds, enough
    // for one delay of the fresh routine.
    Ticks(25, 0.1);
    EXPECT_EQ(ticker->ticks, 2);
    node->SetActive(false);
    Ticks(25, 0.1);
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_TRUE(ticker->EnabledToken().IsCancellationRequested());
    node->SetActive(true);
    Ticks(11, 0.1);
    EXPECT_EQ(ticker->ticks, 3) << "a fresh routine, the old one ended";
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneCallbacks, DestructionRunsEveryDisableThenEveryDestroyBeforeHandlesGoDead)
{
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    Ref<Node> child = parent->CreateChild("child");
    Ref<Recorder> p = parent->AddComponent<Recorder>("p");
    Ref<Recorder> c = child->AddComponent<Recorder>("c");
    bool siblingAliveInDestroy = false;
    // Looks at c from inside p's destroy callback: the handle and the node behind it have to stay
    // usable until the last destroy callback has run.
    p->onDestroy = [&](Recorder&) { siblingAliveInDestroy = bool(c) && c->GetNode().Name() == "child"; };
    Tick();
    Take();

    parent->Destroy();
    EXPECT_TRUE(parent);
    EXPECT_TRUE(Take().empty()) << "deferred to the end of the frame";
    Tick();
    // The node still takes part in the frame in which it waits to go. Its destruction follows the
    // late updates, with both disables ahead of the first destroy, so that no component meets a
    // sibling that is already torn down.
    EXPECT_EQ(Take(),
        (Lines { "p.Update", "c.Update", "p.Late", "c.Late", "p.Disable", "c.Disable", "p.Destroy", "c.Destroy" }));
    EXPECT_TRUE(siblingAliveInDestroy);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(c);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(SceneCallbacks, ImmediateDestroyInsideACallbackIsClean)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Recorder> a = node->AddComponent<Recorder>("a");
    node->AddComponent<Recorder>("b");
    a->onUpdate = [](Recorder& r) {
        r.GetNode().DestroyImmediate(); // frees the node and both components but for the pins
        r.name = "a-after";
    };
    Take();
    Tick();
    // The component b started in this frame but gets no Update, and neither of the two gets a
    // Late: the loop has to notice that a component later in its list went away during the walk.
    EXPECT_EQ(Take(), (Lines { "a.Start", "b.Start", "a.Update", "a.Disable", "b.Disable", "a.Destroy", "b.Destroy" }));
    EXPECT_FALSE(node);
    Tick();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneCallbacks, ComponentsAddedAtRunTimeStartNextFrame)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Recorder> a = node->AddComponent<Recorder>("a");
    // The lookup makes sure the hook adds one component and not another in each frame.
    a->onUpdate = [](Recorder& r) {
        if (!r.GetComponent<Clickable>())
            r.GetNode().AddComponent<Clickable>("late");
    };
    Take();
    Tick();
    // Creating and enabling happen at once, in the middle of a's update, but the newcomer gets
    // neither Start nor Update in that frame.
    EXPECT_EQ(Take(), (Lines { "a.Start", "a.Update", "late.Create", "late.Enable", "a.Late" }));
    Tick();
    // Starts come before the frame's updates, so the new component is started before a updates
    // again, and it is then updated after a.
    EXPECT_EQ(Take(), (Lines { "late.Start", "a.Update", "late.Update", "a.Late", "late.Late" }));
}

TEST_F(SceneCallbacks, ComponentsThatGoLeaveTheOthersUpdatingInOrder)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    std::vector<Ref<Recorder>> r;
    for (int i = 0; i < 8; ++i)
        r.push_back(node->AddComponent<Recorder>(std::to_string(i)));
    Tick();
    Take();
    // Runs one frame and returns the names in the order of their updates. The first character is
    // enough, because the names are the single digits 0 to 7. Late updates are gathered the same
    // way and must agree.
    const auto updatesOfNextFrame = [&] {
        Tick();
        std::string order, late;
        for (const std::string& line : Take())
            if (line.ends_with(".Update"))
                order += line.front();
            else if (line.ends_with(".Late"))
                late += line.front();
        EXPECT_EQ(order, late) << "late updates follow the same order";
        return order;
    };

    r[1]->SetEnabled(false);
    EXPECT_EQ(updatesOfNextFrame(), "0234567") << "one gone";
    r[3]->SetEnabled(false);
    r[5]->DestroyImmediate();
    EXPECT_EQ(updatesOfNextFrame(), "02467") << "three gone";
    // A component switched on again joins at the end and does not return to its old place between
    // 0 and 2.
    r[1]->SetEnabled(true);
    EXPECT_EQ(updatesOfNextFrame(), "024671") << "back at the end";
    // The component 0 runs first and switches 7 off before its turn, so 7 must be missing from
    // this very frame and not just from the next.
    r[0]->onUpdate = [&](Recorder&) { r[7]->SetEnabled(false); };
    EXPECT_EQ(updatesOfNextFrame(), "02461") << "switched off by an earlier one in the same frame";
    r[0]->onUpdate = nullptr;
    r[7]->SetEnabled(true);
    r[3]->SetEnabled(true);
    // The two come back behind 1 in the order they were switched on, 7 before 3, whatever their
    // place on the node.
    EXPECT_EQ(updatesOfNextFrame(), "0246173");
    // Eight were added and 5 was destroyed; the other seven are enabled again.
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 7u);
}

TEST_F(SceneCallbacks, ComponentListsKeepTheirOrderLookupsAndCallbacksAsTheyGrowAndShrink)
{
    // A node keeps its first few components inside itself and more in an array of their own: lists that cross that
    // line both ways keep the same components in the same order, find the first of a kind, and call them in that order
    // whenever the node goes off and on again.
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    std::vector<Ref<Recorder>> model; // the node's components as they must be
    const auto add = [&](const std::string& name, bool clickable = false) {
        if (clickable)
            model.push_back(node->AddComponent<Clickable>(name));
        else
            model.push_back(node->AddComponent<Recorder>(name));
    };
    // Compares the node with the model in four ways: by index, by listing a kind, by finding the
    // first of a kind, and by the callbacks of an off and on round trip.
    const auto check = [&](const char* what) {
        ASSERT_EQ(node->ComponentCount(), model.size()) << what;
        std::string names, expected;
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(node->ComponentAt(i).Get(), model[i].Get()) << what << ": " << i;
            expected += model[i]->name + " ";
        }
        for (const Ref<Recorder>& found : node->GetComponents<Recorder>())
            names += found->name + " ";
        EXPECT_EQ(names, expected) << what;
        const auto clickable = std::find_if(model.begin(), model.end(),
            [](const Ref<Recorder>& r) { return dynamic_cast<Clickable*>(r.Get()) != nullptr; });
        const Ref<IClickable> first = node->GetComponent<IClickable>();
        // The interface pointer addresses another part of the same object than a Recorder pointer
        // does, so it is cast across before the two are compared.
        EXPECT_EQ(first ? dynamic_cast<Recorder*>(first.Get()) : nullptr,
            clickable == model.end() ? nullptr : clickable->Get())
            << what;
        // Throws away the lines of adding and destroying, so that the round trip below is compared
        // alone.
        Take();
        node->SetActive(false);
        node->SetActive(true);
        // The expected lines are disables in list order, then enables in the same order; going off
        // does not run backwards.
        Lines calls;
        for (const Ref<Recorder>& r : model)
            calls.push_back(r->name + ".Disable");
        for (const Ref<Recorder>& r : model)
            calls.push_back(r->name + ".Enable");
        EXPECT_EQ(Take(), calls) << what;
    };

    for (const char* name : { "a", "b" })
        add(name);
    check("two, inside");
    for (const char* name : { "c", "d", "e", "f" })
        add(name);
    add("g", true);
    check("seven, past the inside ones");
    // The list is a b c d e f g. Without b it is a c d e f g, which puts the clickable g at index
    // 5 for the next removal.
    model[1]->DestroyImmediate();
    model.erase(model.begin() + 1);
    model[5]->DestroyImmediate(); // the clickable one, moved up from the end
    model.erase(model.begin() + 5);
    check("two destroyed");
    // Taking from the front makes the rest move up each time; of a c d e f the last one left is f.
    while (model.size() > 1) {
        model.front()->DestroyImmediate();
        model.erase(model.begin());
    }
    check("one left");
    // Two clickable components in a row make the lookup choose: it has to return h, the first, and
    // not i.
    add("h", true);
    add("i", true);
    for (const char* name : { "j", "k", "l" })
        add(name);
    check("built up again");
    // Written down while the components are alive, since their names cannot be read through dead
    // handles later.
    Lines gone;
    for (const Ref<Recorder>& r : model)
        gone.push_back(r->name + ".Disable");
    for (const Ref<Recorder>& r : model)
        gone.push_back(r->name + ".Destroy");
    Take();
    node->DestroyImmediate();
    EXPECT_EQ(Take(), gone);
    for (const Ref<Recorder>& r : model)
        EXPECT_FALSE(r);
}

TEST_F(SceneCallbacks, ComponentsWithOneFrameCallbackKeepTheirOrderInEachPhase)
{
    // Writes "name.Update" or "name.Late" for the one frame callback it overrides.
    struct UpdateOnly final : Component {
        std::string name;
        void OnUpdate() override { Journal().push_back(name + ".Update"); }
    };
    struct LateOnly final : Component {
        std::string name;
        void OnLateUpdate() override { Journal().push_back(name + ".Late"); }
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Recorder> a = node->AddComponent<Recorder>("a");
    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    other->AddComponent<UpdateOnly>()->name = "u";
    other->AddComponent<Quiet>();
    other->AddComponent<LateOnly>()->name = "l";
    Ref<Recorder> b = node->AddComponent<Recorder>("b");
    Ticks(2);
    Take();
    // The four are a, the update-only one, the late-only one and b. One frame callback is enough
    // to be listed, and a component with both is counted once.
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 4u) << "the quiet one is not listed";

    Tick();
    // The order follows the adding of components across nodes and does not go node by node: b was
    // added last, so it comes after both components of the other node.
    EXPECT_EQ(Take(), (Lines { "a.Update", "u.Update", "b.Update", "a.Late", "l.Late", "b.Late" }));
    a->SetEnabled(false);
    other->SetActive(false);
    Tick();
    EXPECT_EQ(Take(), (Lines { "a.Disable", "b.Update", "b.Late" }));
    other->SetActive(true);
    a->SetEnabled(true);
    Tick();
    // Only b stayed listed, so it leads both phases; the other node was switched on before a, so
    // its components come before a. They write no Enable line because they do not override that
    // callback.
    EXPECT_EQ(Take(), (Lines { "a.Enable", "b.Update", "u.Update", "a.Update", "b.Late", "l.Late", "a.Late" }))
        << "each back at the end of the lists it was in";
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 4u);
    other->DestroyImmediate();
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Update", "a.Update", "b.Late", "a.Late" }));
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 2u);
}

TEST_F(SceneCallbacks, AComponentThatLeftTheLateUpdatesComesBackWhenResumed)
{
    // Writes "name.Late" while awake; asleep, it calls the base callback and so leaves the late list.
    struct Sleeper final : Component {
        std::string name;
        bool awake = true;
        // While set, OnUpdate stays clear of the base callback, so the component remains in the
        // update list even when it has left the late one.
        bool updates = false;
        std::function<void()> onLate;
        void OnUpdate() override
        {
            if (!updates)
                Component::OnUpdate();
        }
        void OnLateUpdate() override
        {
            if (!awake) {
                Component::OnLateUpdate();
                return;
            }
            Journal().push_back(name + ".Late");
            if (onLate)
                onLate();
        }
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Sleeper> a = node->AddComponent<Sleeper>();
    a->name = "a";
    Ref<Sleeper> b = node->AddComponent<Sleeper>();
    b->name = "b";
    b->updates = true; // keeps its slot through its update listing while it leaves the late list
    // The first frames let a fall out of the update list through the base callback, before the
    // counts are looked at.
    Ticks(2);
    Take();
    a->awake = b->awake = false;
    Tick();
    Tick();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 1u) << "only the one still updating is listed";

    // Both steps are needed. The resume lists the component again, and without the flag its next
    // late update would reach the base callback and take it off the list at once.
    const auto wake = [](Sleeper& sleeper) {
        sleeper.awake = true;
        Detail::SceneLoop::ResumeLateUpdate(sleeper);
    };
    wake(*b);
    wake(*a);
    wake(*a); // twice is once
    Tick();
    // The order is b then a, although a was added first, and a second resume of a adds no second
    // line.
    EXPECT_EQ(Take(), (Lines { "b.Late", "a.Late" })) << "back in the order they were resumed";
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 2u);

    // Resumed while switched off, it is listed when switched on; resumed by another late callback, it waits for the
    // next frame.
    a->awake = false;
    Tick();
    Take();
    a->SetEnabled(false);
    // Resumed while disabled, a must not be called in the next tick, yet the resume is not lost:
    // switching it on is enough to bring its late updates back.
    wake(*a);
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Late" }));
    a->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Late", "a.Late" }));
    a->awake = false;
    Tick();
    // Wakes a from inside the late phase, while the list is being walked.
    b->onLate = [&] { wake(*a); };
    Tick();
    // The first line is from the tick in which a fell asleep, the second from the tick in which
    // b's hook woke it; a itself stays silent until the tick after.
    EXPECT_EQ(Take(), (Lines { "b.Late", "b.Late" }));
    b->onLate = nullptr;
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Late", "a.Late" }));
}

TEST_F(SceneCallbacks, AComponentThatLeftTheUpdatesComesBackWhenResumed)
{
    // Writes "name.Update" while awake; asleep, it calls the base callback and so leaves the update list. One that
    // resumes itself when enabled, as a component with nothing to do until then does, is listed once.
    struct Dozer final : Component {
        std::string name;
        bool awake = true;
        bool resumeOnEnable = false;
        std::function<void()> onUpdate;
        void OnEnable() override
        {
            // This asks for a listing in the course of being enabled, which lists the component
            // anyway; the two must not add up to two updates in a frame.
            if (resumeOnEnable)
                Detail::SceneLoop::ResumeUpdate(*this);
        }
        void OnUpdate() override
        {
            if (!awake) {
                Component::OnUpdate();
                return;
            }
            Journal().push_back(name + ".Update");
            if (onUpdate)
                onUpdate();
        }
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Dozer> a = node->AddComponent<Dozer>();
    a->name = "a";
    Ref<Dozer> b = node->AddComponent<Dozer>();
    b->name = "b";
    Ref<Dozer> c = node->AddComponent<Dozer>();
    c->name = "c";
    c->resumeOnEnable = true;
    Tick();
    // The component c resumed itself during its enabling and is still updated once.
    EXPECT_EQ(Take(), (Lines { "a.Update", "b.Update", "c.Update" }));
    a->awake = c->awake = false;
    Ticks(2);
    EXPECT_EQ(Take(), (Lines { "b.Update", "b.Update" }));
    // The sleepers a and c called the base callback and left, so b alone remains listed.
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 1u);

    // The flag goes up before the resume, so that the next update finds the component awake and
    // does not send it off the list again.
    const auto wake = [](Dozer& dozer) {
        dozer.awake = true;
        Detail::SceneLoop::ResumeUpdate(dozer);
    };
    // Resumed by another's update, it waits for the next frame, at the list's end; twice is once.
    b->onUpdate = [&] {
        wake(*a);
        wake(*a);
    };
    Tick();
    EXPECT_EQ(Take(), (Lines { "b.Update" }));
    b->onUpdate = nullptr;
    Tick();
    // Joined during the last walk, a was left out of that frame and now follows b, once, despite
    // the two calls.
    EXPECT_EQ(Take(), (Lines { "b.Update", "a.Update" }));

    // Switched off and on again, the one that resumes itself on enabling is back, once.
    c->awake = true;
    c->SetEnabled(false);
    c->SetEnabled(true);
    Tick();
    // Here c follows a, because it was enabled after a had been resumed.
    EXPECT_EQ(Take(), (Lines { "b.Update", "a.Update", "c.Update" }));
    EXPECT_EQ(Detail::SceneLoop::UpdatingCount(), 3u);
}

TEST_F(SceneCallbacks, CallbackErrorsEndOnlyThatCall)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Recorder> a = node->AddComponent<Recorder>("a");
    node->AddComponent<Recorder>("b");
    // Thrown in each of the two frames. The loop has to catch it, report it with the callback's
    // name, and go on to b; an error in one frame must not take a off the list either, or the
    // second report would be missing.
    a->onUpdate = [](Recorder&) { throw std::runtime_error("broken update"); };
    Ticks(2);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken update"), std::string::npos);
    EXPECT_NE(errors[0].find("OnUpdate"), std::string::npos);
    const Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "b.Update"), 2);
}

TEST_F(SceneCallbacks, ApplicationEventsReachActiveComponents)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    node->AddComponent<Recorder>("a");
    Ref<Node> off = node->CreateChild("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    Take();
    Application::Handle(WindowChange::Minimised);
    Application::Handle(WindowChange::Restored);
    SceneManager::SendQuit();
    node->NotifyRectSizeChanged();
    off->NotifyRectSizeChanged();
    // Minimising writes Blur then Pause, and restoring undoes them in reverse, Resume then Focus.
    // The inactive child gets none of these and no rectangle change either, though it is notified
    // directly.
    EXPECT_EQ(Take(), (Lines { "a.Blur", "a.Pause", "a.Resume", "a.Focus", "a.Quit", "a.Rect" }));
    Application::Reset();
}

TEST_F(SceneCallbacks, ATaskOfADestroyedComponentEndsCleanly)
{
    struct Waiting final : Component {
        std::string outcome;
        Task<> WaitAsync()
        {
            try {
                co_await Delay(10, DestroyToken());
            } catch (const OperationCanceled&) {
                outcome = IsDestroyed() ? "cancelled after destruction" : "cancelled alive";
                // Thrown on so that the task ends as cancelled; swallowing it here would let the
                // task finish as a success.
                throw;
            }
        }
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Waiting> waiting = node->AddComponent<Waiting>();
    Task<> task = waiting->WaitAsync();
    // Holds the component's memory across the unload that destroys it. The hold is dropped before
    // the tick, so the waiting routine has to end without needing the component to stay alive any
    // longer.
    Owned<Object> memory = waiting.Lock();
    SceneManager::UnloadAll();
    memory.Reset();
    EXPECT_FALSE(waiting);
    Tick();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(JournalledScenes, UnloadingAllRunsTheNewestScenesCallbacksFirstAndAllBeforeAnyHandleGoesDead)
{
    // The three scenes come into use in the order kept, base, level, and unloading is expected to
    // take them in the reverse order, so that later scenes can lean on earlier ones to their end.
    Ref<Recorder> kept = SceneManager::KeepAcrossScenes().CreateRoot("kept")->AddComponent<Recorder>("kept");
    Ref<Recorder> base = SceneManager::CreateScene("Base")->CreateRoot("base")->AddComponent<Recorder>("base");
    Ref<Recorder> level = SceneManager::CreateScene("Level")->CreateRoot("level")->AddComponent<Recorder>("level");
    // The level's last callback still reaches the services of the scenes below it.
    bool servicesAliveInDestroy = false;
    level->onDestroy = [&](Recorder&) { servicesAliveInDestroy = base && kept && base->name == "base"; };
    Tick();
    Take();

    SceneManager::UnloadAll();
    // The disables of the three scenes all come before the first destroy. That, together with the
    // late death of the handles, is what lets the level's destroy callback read base and kept.
    EXPECT_EQ(Take(),
        (Lines { "level.Disable", "base.Disable", "kept.Disable", "level.Destroy", "base.Destroy", "kept.Destroy" }));
    EXPECT_TRUE(servicesAliveInDestroy);
    EXPECT_FALSE(level);
    EXPECT_FALSE(base);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(SceneManager::Scenes().empty());
}

TEST_F(JournalledScenes, AProcessEndingByExitWithScenesLoadedRunsNoCallbacksAmongItsDeadStatics)
{
    // The threadsafe style starts the child process anew instead of only forking. In the child a
    // destroy callback would end the process with 2 or 3, so the exit code 0 tells that none ran
    // during the exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As when Xlib gives up on a lost display: exit() from inside a frame. The statics made after the scene go
    // first; a destroy callback run after them would use a dead one, so none may run at all.
    EXPECT_EXIT(
        {
            Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
            Ref<Recorder> recorder = node->AddComponent<Recorder>();
            static Owned<Node> made;
            made = Node::Create("late static");
            recorder->onDestroy = [](Recorder&) { std::_Exit(made ? 2 : 3); };
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

using SceneHierarchy = JournalledScenes;

TEST_F(SceneHierarchy, FindByTypeBaseClassAndInterface)
{
    Ref<Node> root = SceneManager::ActiveScene().CreateRoot("Root");
    Ref<Node> body = root->CreateChild("Body");
    Ref<Node> hidden = body->CreateChild("Hidden");
    hidden->AddComponent<Clickable>("hidden");
    hidden->SetActive(false);
    body->AddComponent<Recorder>("body");
    Ref<Clickable> button = root->CreateChild("Button")->AddComponent<Clickable>("button");

    // The hidden clickable lies on an inactive node and is passed over, and the body's Recorder is
    // no IClickable, so the button is the first match.
    EXPECT_TRUE(root->GetComponentInChildren<IClickable>() == button);
    EXPECT_EQ(root->GetComponentInChildren<IClickable>()->Click(), 3);
    // The Recorder on the body and the Clickable on the button; with inactive nodes included, the
    // hidden one makes three.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u) << "derived counts as base, inactive left out";
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>()->name, "body") << "its own node is inactive";
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true)->name, "hidden");
    EXPECT_TRUE(body->Find("Hidden") == hidden);
    EXPECT_TRUE(SceneManager::FindNode("Root/Body/Hidden") == hidden);
    EXPECT_TRUE(root->FindInChildren([](const Node& n) { return n.Name().starts_with("Hid"); }) == hidden);

    Ref<Node> kept = SceneManager::CreateScene("Other")->CreateRoot("Kept");
    kept->AddComponent<Clickable>("kept");
    // Moves the node out of the scene it was made in; from here on it reports the lasting scene as
    // its own.
    SceneManager::KeepAcrossScenes(*kept);
    EXPECT_EQ(kept->GetScene()->Name(), "KeepAcrossScenes");
    const auto all = SceneManager::FindObjectsOfType<IClickable>(true);
    // The search runs across scenes: hidden, button and kept. Without the inactive ones, as in the
    // next check, hidden drops out.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<IClickable>().size(), 2u);
}

TEST_F(SceneHierarchy, SiblingOrder)
{
    Ref<Node> root = SceneManager::ActiveScene().CreateRoot("Root");
    for (const char* name : { "a", "b", "c" })
        root->CreateChild(name);
    // The children go from a b c to b c a, and moving the first to index 1 then gives c b a.
    root->Child(0)->SetAsLastSibling();
    root->Child(0)->SetSiblingIndex(1);
    std::string order;
    for (const Ref<Node>& child : root->Children())
        order += child->Name();
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(root->FindChild("a")->SiblingIndex(), 2u);
    // An index past the end gives an empty handle instead of throwing.
    EXPECT_FALSE(root->Child(7));
    // A node cannot go under its own child; the loop this would make is refused with an exception.
    EXPECT_THROW(root->SetParent(root->Child(0)), std::invalid_argument);
}

TEST_F(SceneHierarchy, SiblingMovesKeepEveryChild)
{
    Ref<Node> root = SceneManager::ActiveScene().CreateRoot("Root");
    std::vector<Ref<Node>> made;
    std::string model;
    for (char name = 'a'; name <= 'f'; ++name) {
        made.push_back(root->CreateChild(std::string(1, name)));
        model += name;
    }
    // From, to: last, first, within, nowhere, out of range.
    const std::pair<size_t, size_t> moves[] = { { 0, 5 }, { 5, 0 }, { 1, 4 }, { 4, 2 }, { 3, 3 }, { 2, 99 } };
    // The moves build on one another: abcdef, bcdefa, abcdef, acdefb, acfdeb, the same again, and
    // at last acdebf.
    for (const auto& [from, to] : moves) {
        root->Child(from)->SetSiblingIndex(to);
        const char moved = model[from];
        model.erase(from, 1);
        // The target is counted after the removal and held to the list's length, so index 99 means
        // the last place.
        model.insert(std::min(to, model.size()), 1, moved);
        std::string order;
        for (const Ref<Node>& child : root->Children())
            order += child->Name();
        EXPECT_EQ(order, model) << from << " to " << to;
    }
    for (const Ref<Node>& child : made) {
        ASSERT_TRUE(child);
        EXPECT_EQ(child->Parent(), root);
        EXPECT_EQ(child->SiblingIndex(), model.find(child->Name()));
    }
    // Each child is still held once, by its parent alone: they all go with it, memory and all.
    const size_t live = LiveObjectCount();
    root->DestroyImmediate();
    for (const Ref<Node>& child : made)
        EXPECT_FALSE(child);
    // The six children and the root itself. A child counted less would mean that a move had left a
    // second owner behind.
    EXPECT_EQ(live - LiveObjectCount(), made.size() + 1);
}

bool Near(glm::vec3 a, glm::vec3 b)
{
    // Compares each component with a tolerance, since turns by 90 degrees go through sines and
    // cosines that are not exact.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(SceneHierarchy, TransformsLocalAndWorld)
{
    Ref<Node> parent = SceneManager::ActiveScene().CreateRoot("parent");
    parent->SetLocalPosition({ 10, 0, 0 });
    parent->SetLocalEulerAngles({ 0, 0, 90 });
    parent->SetLocalScale({ 2, 2, 1 });
    Ref<Node> child = parent->CreateChild("child");
    child->SetLocalPosition({ 1, 0, 0 });
    // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved by 10 along x.
    EXPECT_TRUE(Near(child->Position(), { 10, 2, 0 }));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(child->Position()), { 1, 0, 0 }));

    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    other->SetLocalPosition({ 0, 5, 0 });
    child->SetParent(other, true);
    EXPECT_TRUE(Near(child->Position(), { 10, 2, 0 })) << "world placement kept";
    // The world place (10, 2, 0) less the new parent's (0, 5, 0). The old parent's scale and turn
    // pass into the child's local values, as the new parent has neither.
    EXPECT_TRUE(Near(child->LocalPosition(), { 10, -3, 0 }));
    EXPECT_TRUE(Near(child->LocalScale(), { 2, 2, 1 }));
    EXPECT_TRUE(Near(child->EulerAngles(), { 0, 0, 90 }));

    child->SetParent(parent, false);
    EXPECT_TRUE(Near(child->LocalPosition(), { 10, -3, 0 })) << "local placement kept";

    parent->SetLocalScale({ -1, 1, 1 });
    // Scales multiply along the chain: the parent's (-1, 1, 1) times the (2, 2, 1) which the child
    // took over when its world placement was kept.
    EXPECT_TRUE(Near(child->LossyScale(), { -2, 2, 1 }));
    // Scaling makes (1, 0, 0) into (-1, 0, 0), the turn makes that (0, -1, 0), and the parent's
    // place adds 10 along x.
    EXPECT_TRUE(Near(parent->TransformPoint({ 1, 0, 0 }), { 10, -1, 0 })) << "mirrored, then turned";

    parent->SetLocalEulerAngles({ 0, 450, 0 });
    EXPECT_TRUE(Near(parent->LocalEulerAngles(), { 0, 450, 0 })) << "what was set reads back";
    // Even an empty turn makes the angles be worked out from the rotation again, and a rotation
    // cannot tell 450 degrees from 90.
    parent->Rotate({ 0, 0, 0 });
    EXPECT_TRUE(Near(parent->LocalEulerAngles(), { 0, 90, 0 }));
    // A fourth component of 0 makes this a direction, free of the parent's place. The mirror turns
    // x into -x, and 90 degrees about Y takes that to +z.
    EXPECT_TRUE(Near(glm::vec3(parent->LocalToWorld() * glm::vec4(1, 0, 0, 0)), { 0, 0, 1 })) << "about Y";
    const uint64_t version = child->TransformVersion();
    parent->SetLocalPosition({ 0, 0, 0 });
    // The child was not touched itself; its version has to change because its world moved with the
    // parent.
    EXPECT_NE(child->TransformVersion(), version);
}

// Angles make the rotation of their three turns, about z, then x, then y, to the bit: a turn about z alone (a 2D
// part's) of either sign, past a whole turn, a half turn back, one too small to change the cosine, or of a zero of
// either sign, and one beside a turn about another axis or a negative zero there, which is no identity to the bit.
TEST_F(SceneHierarchy, EulerAnglesMakeTheRotationOfTheirThreeTurnsToTheBit)
{
    const auto turns = [](glm::vec3 degrees) {
        // Degrees to radians: 45 becomes about 0.7854. In the product that follows, the rightmost
        // factor acts first.
        const glm::vec3 r = degrees * 0.017453292519943295f;
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0))
            * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    };
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("part");
    for (const glm::vec3 degrees :
        { glm::vec3 { 0, 0, 7.5f }, glm::vec3 { 0, 0, -3 }, glm::vec3 { 0, 0, 725.25f }, glm::vec3 { 0, 0, -0.0f },
            glm::vec3 { 0, 0, 0 }, glm::vec3 { 0, 0, -180 }, glm::vec3 { 0, 0, 1e-30f }, glm::vec3 { -0.0f, 0, 12 },
            glm::vec3 { 0, -0.0f, -12 }, glm::vec3 { 0, 30, 12 }, glm::vec3 { 45, 0, -8 } }) {
        node->SetLocalEulerAngles(degrees);
        const glm::quat made = node->LocalRotation(), expected = turns(degrees);
        // Compares bytes, since == would take -0 for 0 and hide a difference in sign.
        EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0) << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

// The world matrix made from scratch, the way a node makes its own, to hold the cached one to bit for bit.
glm::mat4 FreshWorld(const Node& node)
{
    // Translation, then rotation, then scale, and below the parent's world on the left. The tests
    // compare matrices exactly, so the grouping matters too: another order of the same products
    // could differ in the last bits.
    const glm::mat4 local
        = glm::scale(glm::translate(glm::mat4(1.0f), node.LocalPosition()) * glm::mat4_cast(node.LocalRotation()),
            node.LocalScale());
    const Ref<Node> parent = node.Parent();
    return parent ? FreshWorld(*parent) * local : local;
}

// Multiplies local scales up to the root and leaves turns out of it; the tests hold LossyScale to
// this product, not to a scale taken from the world matrix.
glm::vec3 FreshScale(const Node& node)
{
    const Ref<Node> parent = node.Parent();
    return parent ? FreshScale(*parent) * node.LocalScale() : node.LocalScale();
}

TEST_F(SceneHierarchy, CachedWorldMatricesFollowEveryChangeUpTheChain)
{
    Ref<Node> root = SceneManager::ActiveScene().CreateRoot("root");
    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    Ref<Node> middle = root->CreateChild("middle");
    Ref<Node> leaf = middle->CreateChild("leaf");
    leaf->SetLocalPosition({ 3, -1, 0 });
    other->SetLocalPosition({ -7, 2, 0 });

    struct Change {
        const char* what;
        std::function<void()> apply;
        // Also true where nothing moves to the eye: writing -0 over 0 counts as a change, while
        // writing the same value again must leave the version alone.
        bool moves; // the leaf's world may change
    };
    // The rows run in order on one hierarchy. The leaf leaves middle for other in the eighth row,
    // so a move of middle must not reach it in the ninth, and a turn of other must in the tenth.
    const std::vector<Change> changes {
        { "root moved", [&] { root->SetLocalPosition({ 5, 1, 0 }); }, true },
        { "middle turned", [&] { middle->SetLocalEulerAngles({ 0, 0, 30 }); }, true },
        { "root mirrored", [&] { root->SetLocalScale({ -1, 2, 1 }); }, true },
        { "the same turn again", [&] { middle->SetLocalEulerAngles({ 0, 0, 30 }); }, false },
        { "the same place again", [&] { root->SetLocalPosition({ 5, 1, 0 }); }, false },
        { "-0 over 0", [&] { leaf->SetLocalPosition({ 3, -1, -0.0f }); }, true },
        { "a sibling moved", [&] { other->SetLocalPosition({ 0, 0, 4 }); }, false },
        { "leaf moved to other", [&] { leaf->SetParent(other, false); }, true },
        { "old parent moved", [&] { middle->SetLocalPosition({ 9, 9, 0 }); }, false },
        { "new parent turned", [&] { other->SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }, true },
        { "world place set", [&] { leaf->SetPosition({ 1, 2, 0 }); }, true },
        { "parent moved, then the world place set again",
            [&] {
                // Sets the world place the leaf already had, but under a parent that moved in
                // between. The local place has to be worked out anew; taking the call for a repeat
                // would leave the leaf shifted.
                other->SetLocalPosition({ 4, -3, 0 });
                leaf->SetPosition({ 1, 2, 0 });
            },
            true },
        { "leaf moved, then its grandparent", [&] {
             leaf->SetParent(middle, false);
             leaf->SetLocalPosition({ 6, 0, 0 });
             root->SetLocalEulerAngles({ 0, 0, 45 });
         }, true },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        const uint64_t before = leaf->TransformVersion(); // every cache warm before the change
        change.apply();
        // Read in either order: a child asked first must still see its parent's change.
        if (i % 2 == 0)
            leaf->LocalToWorld();
        EXPECT_EQ(leaf->Parent()->LocalToWorld(), FreshWorld(*leaf->Parent())) << change.what;
        EXPECT_EQ(leaf->LocalToWorld(), FreshWorld(*leaf)) << change.what;
        // The version is read after the matrices, and the one from before was read ahead of the
        // change, so the difference covers exactly this row.
        EXPECT_EQ(leaf->TransformVersion() != before, change.moves) << change.what;
    }
    // Placing in world space after the parent moved inverts the parent's new world, not the one before.
    for (const glm::vec3 parentPosition : { glm::vec3(-2, 5, 0), glm::vec3(7, 1, 0) }) {
        other->SetLocalPosition(parentPosition);
        for (Ref<Node> child : { leaf, middle }) {
            // Keeps the local placement, so the node lands somewhere else in the world; the next
            // line then has to bring it to the asked place through the parent's inverse.
            child->SetParent(other, false);
            child->SetPosition({ 1, 2, 0 });
            EXPECT_TRUE(Near(child->Position(), { 1, 2, 0 })) << child->Name();
        }
    }
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);

    // A node that goes while its move waits to be settled leaves nothing behind to settle.
    Ref<Node> gone = leaf->CreateChild("gone");
    gone->SetLocalPosition({ 1, 1, 0 });
    gone->DestroyImmediate();
    middle->SetLocalPosition({ 2, 2, 0 });
    EXPECT_EQ(leaf->LocalToWorld(), FreshWorld(*leaf));

    // A read far down a deep chain, longer than a read keeps beside it, makes every moved world above it.
    Ref<Node> deep = leaf;
    // Forty links, each one step along and turned by its own angle, so that a world skipped or
    // taken in the wrong order changes the result at the end.
    for (int i = 0; i < 40; ++i) {
        deep = deep->CreateChild("link");
        deep->SetLocalPosition({ 1, 0, 0 });
        deep->SetLocalEulerAngles({ 0, 0, float(i) });
    }
    // Makes the whole chain current first. The two changes that follow then leave stale worlds at
    // the very top and again at the first link, and the read at the bottom has to bring in both.
    deep->LocalToWorld();
    root->SetLocalPosition({ -4, 3, 0 });
    leaf->Child(0)->SetLocalScale({ 2, -1, 1 });
    EXPECT_EQ(deep->LocalToWorld(), FreshWorld(*deep));
    EXPECT_EQ(deep->Parent()->LocalToWorld(), FreshWorld(*deep->Parent()));
}

// Reads its node's world when enabled, as a pooled effect placing itself does.
class PlaceReader final : public Component {
public:
    // Starts as zeros, which no node's world can be, since its last element is 1; a callback that
    // did not run is therefore noticed.
    glm::mat4 seen { 0 };

protected:
    void OnEnable() override { seen = GetNode().LocalToWorld(); }
};

TEST_F(SceneHierarchy, InactiveSubtreesGetTheirWorldWhenReadOrActivated)
{
    Ref<Node> root = SceneManager::ActiveScene().CreateRoot("root");
    Ref<Node> unit = root->CreateChild("unit");
    Ref<Node> effect = unit->CreateChild("effect");
    Ref<Node> spark = effect->CreateChild("spark");
    Ref<PlaceReader> reader = spark->AddComponent<PlaceReader>();
    effect->SetLocalScale({ -1, 3, 1 });
    spark->SetLocalPosition({ 2, 1, 0 });
    // Hidden before the changes begin, so that effect and spark wait unmade through the moves
    // above them.
    effect->SetActive(false);
    const Owned<Node> loose = Node::Create("loose");
    loose->SetLocalPosition({ -3, 0, 0 });

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes {
        { "unit moved", [&] { unit->SetLocalPosition({ 4, 0, 0 }); } },
        { "unit moved twice", [&] {
             // The read in between makes the unit's world current, and the root's turn then makes
             // it stale again; the hidden nodes below must take in both moves.
             unit->SetLocalPosition({ 5, 0, 0 });
             unit->LocalToWorld();
             root->SetLocalEulerAngles({ 0, 0, 90 });
         } },
        { "spark moved, then the hidden effect", [&] {
             spark->SetLocalPosition({ 0, 7, 0 });
             effect->SetLocalPosition({ 1, 1, 0 });
         } },
        { "hidden effect moved, then the spark", [&] {
             effect->SetLocalPosition({ 2, 2, 0 });
             spark->SetLocalPosition({ 3, 7, 0 });
         } },
        { "spark moved under the moved unit", [&] {
             spark->SetLocalPosition({ 4, 7, 0 });
             root->SetLocalScale({ 2, 2, 1 });
         } },
        { "a detached subtree", [&] { effect->SetParent(loose.Get(), false); } },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        change.apply();
        // Read deepest first, then shallowest first: a waiting ancestor is made before the node read.
        const Ref<Node> first = i % 2 == 0 ? spark : effect;
        EXPECT_EQ(first->LocalToWorld(), FreshWorld(*first)) << change.what;
        EXPECT_EQ(spark->LocalToWorld(), FreshWorld(*spark)) << change.what;
        EXPECT_EQ(effect->LocalToWorld(), FreshWorld(*effect)) << change.what;
        EXPECT_EQ(spark->LossyScale(), FreshScale(*spark)) << change.what;

        // Moved while hidden and switched on unread: its components see where it is now.
        change.apply();
        // Applying the same change twice may alter nothing the second time, so one more step of
        // the unit makes sure that there is a move to catch up with.
        unit->SetLocalPosition(unit->LocalPosition() + glm::vec3(1, 0, 0));
        reader->seen = glm::mat4(0);
        effect->SetActive(true);
        // In the last row the effect hangs under a node outside the scene, where switching it on
        // does not make it active. Putting it back under the unit does, and that runs the reader's
        // OnEnable.
        if (!effect->IsActiveInHierarchy())
            effect->SetParent(unit, false);
        ASSERT_TRUE(effect->IsActiveInHierarchy()) << change.what;
        EXPECT_EQ(reader->seen, FreshWorld(*spark)) << change.what;
        EXPECT_EQ(spark->LossyScale(), FreshScale(*spark)) << change.what;
        effect->SetActive(false);
    }
}

// A world version taken now: every world made before this is older, every one made after newer.
uint64_t VersionNow()
{
    // The probe node goes away at once, but its world has taken a version of its own. Whoever
    // counts worlds between two calls has to subtract that one.
    return Node::Create("probe")->TransformVersion();
}

TEST_F(SceneHierarchy, SettlingTheMovesMakesEachMovedActiveWorldOnceParentsFirst)
{
    // A unit of parts under a lane, as an enemy is, a shot beside it, and a pooled effect that waits hidden.
    Ref<Node> lane = SceneManager::ActiveScene().CreateRoot("lane");
    Ref<Node> unit = lane->CreateChild("unit");
    std::vector<Ref<Node>> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(unit->CreateChild("part"));
        parts.push_back(parts.back()->CreateChild("tip"));
    }
    // With lane, unit, three parts and their three tips, the shot makes nine active nodes; pooled
    // and spark stay hidden at first.
    Ref<Node> shot = SceneManager::ActiveScene().CreateRoot("shot");
    Ref<Node> pooled = lane->CreateChild("pooled");
    Ref<Node> spark = pooled->CreateChild("spark");
    pooled->SetActive(false);
    std::vector<Ref<Node>> all { lane, unit, shot, pooled, spark };
    all.insert(all.end(), parts.begin(), parts.end());

    struct Case {
        const char* what;
        std::function<void()> moves;
        uint64_t made; // worlds the settling makes
    };
    const std::vector<Case> cases {
        { "nothing moved", [] {}, 0 },
        { "the unit moved, then its parts as an animation moves them", [&] {
             // Each part is stale twice over, from its own turn and from the unit's move, but is
             // made once: the unit and six parts and tips make 7.
             unit->SetLocalPosition({ 1, 2, 0 });
             for (const Ref<Node>& part : parts)
                 part->SetLocalEulerAngles({ 0, 0, 10 });
         }, 7 },
        { "the shot read the unit's place after it moved", [&] {
             // Reading the unit's place makes its world on the spot, so the settling makes the six
             // nodes below it and the shot, again 7.
             unit->SetLocalPosition({ 2, 2, 0 });
             shot->SetLocalPosition(unit->Position());
         }, 7 },
        { "a tip read, then its part moved again", [&] {
             // The read makes the unit, the first part and its tip. Moving that part again makes
             // two of them stale once more, and with the four others that were not read the
             // settling makes 6.
             unit->SetLocalScale({ -1, 1, 1 });
             parts[1]->LocalToWorld();
             parts[0]->SetLocalPosition({ 0, 1, 0 });
         }, 6 },
        { "a part moved, then the lane above it", [&] {
             // The part is noted as moved before the lane above it, yet parents have to be made
             // first: lane, unit and six below give 8, with the hidden effect left out.
             parts[2]->SetLocalPosition({ 1, 0, 0 });
             lane->SetLocalPosition({ 0, -3, 0 });
         }, 8 },
        { "a part moved to the shot", [&] { parts[4]->SetParent(shot, false); }, 2 },
        { "the hidden effect moved", [&] { spark->SetLocalPosition({ 5, 5, 0 }); }, 0 },
        { "the lane moved while the effect was hidden, then the effect shown", [&] {
             // Settles inside the case, so the lane's own move is done and counted before the
             // measuring starts; what remains is pooled and spark, which were hidden and are now
             // shown.
             lane->SetLocalEulerAngles({ 0, 0, 20 });
             Node::SettleMoves();
             pooled->SetActive(true);
         }, 2 },
        { "the lane moved, then the effect hidden and shown again", [&] {
             // The third part and its tip hang under the shot by now, so the lane carries the
             // unit, four nodes below it, pooled and spark, which makes 8. Hiding and showing the
             // effect must not have it made twice.
             lane->SetLocalPosition({ 0, 4, 0 });
             pooled->SetActive(false);
             pooled->SetActive(true);
         }, 8 },
        { "the effect hidden, its spark and the lane moved, the effect shown", [&] {
             // Both the spark's own move and the lane's happen while the effect is hidden. The
             // settling inside the case passes the two hidden nodes by, and showing them leaves 2
             // to make.
             pooled->SetActive(false);
             spark->SetLocalPosition({ 1, 5, 0 });
             lane->SetLocalPosition({ 0, 5, 0 });
             Node::SettleMoves();
             pooled->SetActive(true);
         }, 2 },
    };
    for (const Case& c : cases) {
        // Clears what the last case left, so that the count covers this case's moves alone.
        Node::SettleMoves();
        c.moves();
        const uint64_t before = VersionNow();
        Node::SettleMoves();
        const uint64_t after = VersionNow();
        // The one subtracted is the version that the second probe took itself.
        EXPECT_EQ(after - before - 1, c.made) << c.what;
        for (const Ref<Node>& node : all) {
            // Asked before the matrix is read, because the read would make a world that the
            // settling had left out and so hide the fault.
            if (node->IsActiveInHierarchy())
                EXPECT_LT(node->TransformVersion(), after) << c.what << ": " << node->Name() << " was left";
            EXPECT_EQ(node->LocalToWorld(), FreshWorld(*node)) << c.what << ": " << node->Name();
            EXPECT_EQ(node->LossyScale(), FreshScale(*node)) << c.what << ": " << node->Name();
            // A parent's world is older than its child's, which shows that the child was built on
            // the parent's new world and not on the one before.
            if (const Ref<Node> parent = node->Parent())
                EXPECT_LT(parent->TransformVersion(), node->TransformVersion()) << c.what << ": " << node->Name();
        }
    }
}

TEST_F(SceneHierarchy, ChildListsKeepTheirNodesOrderAndWorldsAsTheyGrowAndShrink)
{
    // A node keeps its first few children inside itself and more in an array of their own: lists that cross that
    // line both ways, by every change a hierarchy takes, keep the same nodes in the same order, and a settling makes
    // each of them, and what hangs below, from where it is now.
    Scene& scene = SceneManager::ActiveScene();
    Ref<Node> holder = scene.CreateRoot("holder");
    holder->SetLocalEulerAngles({ 0, 0, 30 });
    Ref<Node> other = scene.CreateRoot("other");
    other->SetLocalScale({ -1, 2, 1 });
    std::vector<Ref<Node>> model; // the holder's children as they must be
    int made = 0;
    const auto make = [&] {
        Ref<Node> child = holder->CreateChild("child" + std::to_string(made));
        // A different place for each number, so that two children mixed up would show in their
        // matrices.
        child->SetLocalPosition({ float(made), float(2 * made), 0 });
        child->CreateChild("tip")->SetLocalPosition({ 0, 1, 0 });
        ++made;
        return child;
    };
    const auto moveAway = [&](size_t index) {
        // Keeps the world placement, so the new local one is worked out under a parent that is
        // mirrored and stretched.
        model[index]->SetParent(other, true);
        model.erase(model.begin() + std::ptrdiff_t(index));
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps {
        { "eight made", [&] {
             for (int i = 0; i < 8; ++i)
                 model.push_back(make());
         } },
        { "the first moved last", [&] {
             model.front()->SetAsLastSibling();
             // A rotation by one to the left is the model's form of moving the first to the end;
             // the reversed iterators in the next step do the opposite.
             std::rotate(model.begin(), model.begin() + 1, model.end());
         } },
        { "the last moved first", [&] {
             model.back()->SetAsFirstSibling();
             std::rotate(model.rbegin(), model.rbegin() + 1, model.rend());
         } },
        { "three moved to another parent", [&] {
             // Goes from the highest index down, so that taking one out does not shift the ones
             // still to be taken.
             for (const size_t index : { 5, 3, 1 })
                 moveAway(index);
         } },
        { "one destroyed", [&] {
             model[2]->DestroyImmediate();
             model.erase(model.begin() + 2);
         } },
        { "one back, into the middle", [&] {
             // By now the other parent holds the children 5, 3 and 1, so this takes child 3. The
             // model goes from 0 2 6 7 to 0 3 2 6 7.
             Ref<Node> back = other->Child(1);
             back->SetParent(holder, false);
             back->SetSiblingIndex(1);
             model.insert(model.begin() + 1, back);
         } },
        { "all but one gone", [&] {
             // Leaves 6 and 7, of which the last is destroyed, so the list shrinks to a single
             // child before it grows again.
             while (model.size() > 2)
                 moveAway(0);
             model.back()->DestroyImmediate();
             model.pop_back();
         } },
        { "built up again past the inside ones", [&] {
             for (int i = 0; i < 4; ++i) {
                 // The new child is made at the end of the real list and moved first by the next
                 // line, while the model puts it in front at once.
                 model.insert(model.begin(), make());
                 model.front()->SetAsFirstSibling();
             }
         } },
        { "the holder destroyed with them", [&] {
             for (const Ref<Node>& child : model)
                 child->LocalToWorld();
             holder->DestroyImmediate();
             for (const Ref<Node>& child : model)
                 EXPECT_FALSE(child);
             // A new holder under the old name, so that the check after the step has a live and
             // empty node to look at.
             holder = scene.CreateRoot("holder");
             model.clear();
         } },
    };
    for (const Step& step : steps) {
        step.apply();
        // Moves the holder after each step, so that every child and tip below it is stale and has
        // to get a version newer than the one taken next.
        holder->SetLocalPosition(holder->LocalPosition() + glm::vec3(1, 0, 0));
        const uint64_t before = VersionNow();
        Node::SettleMoves();
        ASSERT_EQ(holder->ChildCount(), model.size()) << step.what;
        EXPECT_EQ(holder->Children(), model) << step.what;
        for (size_t i = 0; i < model.size(); ++i) {
            const Ref<Node>& child = model[i];
            EXPECT_EQ(holder->Child(i), child) << step.what << ": " << i;
            EXPECT_EQ(child->Parent(), holder) << step.what << ": " << i;
            EXPECT_EQ(child->SiblingIndex(), i) << step.what << ": " << i;
            for (const Ref<Node>& node : { child, child->Child(0) }) {
                EXPECT_GT(node->TransformVersion(), before) << step.what << ": " << i;
                EXPECT_EQ(node->LocalToWorld(), FreshWorld(*node)) << step.what << ": " << i;
            }
        }
        // The tips of those that went to the other parent are read as well: a node that changed
        // lists must not be left with a world from its old place.
        for (const Ref<Node>& moved : other->Children())
            EXPECT_EQ(moved->Child(0)->LocalToWorld(), FreshWorld(*moved->Child(0))) << step.what;
    }
    std::string roots;
    for (const Ref<Node>& root : scene.Roots())
        roots += root->Name() + " ";
    // The holder was destroyed and made again, which put it behind the other root.
    EXPECT_EQ(roots, "other holder ") << "a scene's roots are such a list too";
}

TEST_F(SceneHierarchy, AFolderOfManyPooledCopiesKeepsItsOrderAsCopiesAreTakenMovedAndGiven)
{
    // A pool's folder as a crowd of numbers fills it: each copy taken from the front of the queue of those given back
    // is switched on and moved last, so that it shows over the others; now and then one leaves for another parent and
    // comes back, is destroyed, or is moved first or into the middle. The children, their indices and the order a
    // walk (drawing, hit-testing) meets the shown ones in stay those of a plain model.
    Scene& scene = SceneManager::ActiveScene();
    Ref<Node> folder = scene.CreateRoot("folder");
    Ref<Node> elsewhere = scene.CreateRoot("elsewhere");
    // The model holds the folder's order, the queue the hidden copies in the order they will be
    // taken. They differ as soon as copies move, since going back to the queue does not move a
    // copy within the folder.
    std::vector<Ref<Node>> model, queue;
    for (int i = 0; i < 1400; ++i) {
        Ref<Node> copy = folder->CreateChild("copy" + std::to_string(i));
        copy->AddComponent<Quiet>();
        copy->SetActive(false);
        model.push_back(copy);
        queue.push_back(copy);
    }
    const auto moveInModel = [&](const Ref<Node>& node, size_t to) {
        // Takes the node out before it inserts, so the index counts places among the others, and
        // an index past the end means last.
        std::erase(model, node);
        model.insert(model.begin() + std::ptrdiff_t(std::min(to, model.size())), node);
    };
    std::vector<Ref<Node>> shown;
    const auto check = [&](int step) {
        ASSERT_EQ(folder->Children(), model) << step;
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(model[i]->SiblingIndex(), i) << step;
            EXPECT_EQ(folder->Child(i), model[i]) << step;
        }
        // Quiet sits on every copy, so collecting it walks the active children in the folder's
        // order. The folder is active, so a copy's own flag decides whether it is met.
        std::vector<Ref<Node>> walked, wanted;
        for (const Ref<Quiet>& quiet : folder->GetComponentsInChildren<Quiet>())
            walked.push_back(Ref<Node>(&quiet->GetNode()));
        for (const Ref<Node>& node : model)
            if (node->IsActiveSelf())
                wanted.push_back(node);
        ASSERT_EQ(walked, wanted) << step;
    };
    for (int step = 0; step < 3000; ++step) {
        Ref<Node> copy = queue.front();
        queue.erase(queue.begin());
        // Moved while still hidden and switched on afterwards, so both the move of an inactive
        // child and the switching in the last place are exercised.
        copy->SetAsLastSibling();
        copy->SetActive(true);
        moveInModel(copy, model.size());
        shown.push_back(copy);
        // From the 121st copy on, each step hides the oldest, so 120 stay shown and the rest wait.
        if (shown.size() > 120) {
            // The oldest number ends and goes back to the queue, in place.
            shown.front()->SetActive(false);
            queue.push_back(shown.front());
            shown.erase(shown.begin());
        }
        if (step % 97 == 0) {
            // Chosen from the shown ones, in the middle, so that it leaves a gap inside the list;
            // on its return it goes to the end, which the model repeats.
            Ref<Node> away = shown[shown.size() / 2];
            away->SetParent(elsewhere, false);
            std::erase(model, away);
            ASSERT_EQ(folder->Children(), model) << step;
            away->SetParent(folder, false);
            model.push_back(away);
        }
        if (step % 211 == 0) {
            // Taken from the queue, so the destroyed copy is a hidden one and the list of shown
            // copies never holds a dead handle.
            Ref<Node> gone = queue.back();
            queue.pop_back();
            std::erase(model, gone);
            gone->DestroyImmediate();
        }
        if (step % 131 == 0) {
            // Both are picked before either is moved, because moving the last one first shifts
            // what stands at index 3.
            const Ref<Node> last = model.back(), fourth = model[3];
            last->SetAsFirstSibling();
            moveInModel(last, 0);
            fourth->SetSiblingIndex(700);
            moveInModel(fourth, 700);
        }
        // The full comparison walks over a thousand children, so it runs at intervals; the steps
        // in between rely on an error still showing later.
        if (step % 50 == 0)
            check(step);
        if (HasFatalFailure())
            return;
    }
    check(3000);
}

TEST_F(SceneHierarchy, EveryNodeKnowsItsIndexWhereverItWasPlacedAmongManySiblings)
{
    // Nodes placed again and again in one spot between the same two neighbours, again and again first, anywhere, or
    // taken out and put back, among more siblings than a parent keeps inside itself, and the same among a scene's
    // roots: each tells the index it has in its list, and a node moved away or destroyed leaves the rest in order.
    Scene& scene = SceneManager::ActiveScene();
    const Ref<Node> away = scene.CreateRoot("away");
    std::vector<Ref<Node>> model;
    const auto moveTo = [&](const Ref<Node>& node, size_t to) {
        std::erase(model, node);
        model.insert(model.begin() + std::ptrdiff_t(std::min(to, model.size())), node);
    };
    struct List {
        const char* what;
        // The three functions let the same steps run on a node's children and on a scene's roots,
        // which are reached through different calls.
        std::function<Ref<Node>(std::string)> make; // a new node at the end of the list
        std::function<void(Node&)> back; // a node from elsewhere back at the end of the list
        std::function<std::vector<Ref<Node>>()> listed;
    };
    const Ref<Node> folder = scene.CreateRoot("folder");
    const std::vector<List> lists {
        { "children", [&](std::string name) { return folder->CreateChild(std::move(name)); },
            [&](Node& node) { node.SetParent(folder, false); }, [&] { return folder->Children(); } },
        { "roots", [&](std::string name) { return scene.CreateRoot(std::move(name)); },
            [&](Node& node) { node.SetParent(nullptr, false); }, [&] { return scene.Roots(); } },
    };
    // The order of the two rounds matters: the steps on the roots may pick the folder itself and
    // destroy it, and the round on the children needs it alive.
    for (const List& list : lists) {
        std::mt19937 random(11);
        // Starts from what is there already. The folder is empty, but the roots hold away and the
        // folder before the first new node comes.
        model = list.listed();
        const std::vector<std::pair<const char*, std::function<void()>>> steps {
            { "forty made",
                [&] {
                    for (int i = 0; i < 40; ++i)
                        model.push_back(list.make("node" + std::to_string(i)));
                } },
            { "sixty placed one by one after the tenth",
                [&] {
                    for (int i = 0; i < 60; ++i) {
                        const Ref<Node> node = list.make("between" + std::to_string(i));
                        // Always the same place, so the sixty nodes squeeze in between the tenth
                        // node and the one placed just before, with less room for each if places
                        // were kept as numbers with gaps.
                        node->SetSiblingIndex(10);
                        model.push_back(node);
                        moveTo(node, 10);
                    }
                } },
            { "sixty moved first, the last each time",
                [&] {
                    for (int i = 0; i < 60; ++i) {
                        const Ref<Node> last = model.back();
                        last->SetAsFirstSibling();
                        moveTo(last, 0);
                    }
                } },
            { "three hundred moved anywhere",
                [&] {
                    for (int i = 0; i < 300; ++i) {
                        const Ref<Node> node = model[random() % model.size()];
                        const size_t to = random() % model.size();
                        node->SetSiblingIndex(to);
                        moveTo(node, to);
                    }
                } },
            { "some moved away and back into the middle, some destroyed",
                [&] {
                    for (int i = 0; i < 30; ++i) {
                        const Ref<Node> node = model[random() % model.size()];
                        // Among the roots the pick can be the very node that serves as the other
                        // parent; it cannot go under itself, so the round is skipped.
                        if (node == away)
                            continue;
                        std::erase(model, node);
                        if (i % 3 == 0) {
                            node->DestroyImmediate();
                            continue;
                        }
                        node->SetParent(away, false);
                        // Comes back at the end of the list, and the model follows with push_back
                        // before both move the node to its random place.
                        list.back(*node);
                        model.push_back(node);
                        const size_t to = random() % model.size();
                        node->SetSiblingIndex(to);
                        moveTo(node, to);
                    }
                } },
            { "the first moved last two hundred times, as a pool takes its oldest copy",
                [&] {
                    for (int i = 0; i < 200; ++i) {
                        const Ref<Node> first = model.front();
                        first->SetAsLastSibling();
                        moveTo(first, model.size());
                    }
                } },
        };
        for (const auto& [what, apply] : steps) {
            apply();
            // Compares the order first; the indices are then checked against a model known to
            // match, so a failure there points at the index alone.
            ASSERT_EQ(list.listed(), model) << list.what << ", " << what;
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(model[i]->SiblingIndex(), i) << list.what << ", " << what << ": " << i;
        }
    }
}

TEST_F(SceneHierarchy, ReadsRightAfterSettlingSeeWhatWasShownOrMovedSince)
{
    // Right after the list is settled a read of an active node takes its world as made: whatever changes a world
    // from then on, a move or a hidden subtree shown, must still be seen.
    Ref<Node> lane = SceneManager::ActiveScene().CreateRoot("lane");
    Ref<Node> still = lane->CreateChild("still");
    Ref<Node> pooled = lane->CreateChild("pooled");
    Ref<Node> spark = pooled->CreateChild("spark");
    Ref<PlaceReader> reader = spark->AddComponent<PlaceReader>();
    pooled->SetActive(false);
    struct Case {
        const char* what;
        std::function<void()> before; // ahead of the settling
        std::function<void()> after;
    };
    const std::vector<Case> cases {
        { "nothing", [] {}, [] {} },
        { "the lane moved while the effect was hidden, the effect shown", [&] {
             lane->SetLocalPosition({ 3, 1, 0 });
         }, [&] { pooled->SetActive(true); } },
        { "the hidden spark moved, the effect shown", [&] { spark->SetLocalPosition({ 0, 2, 0 }); },
            [&] { pooled->SetActive(true); } },
        { "the lane moved after", [] {}, [&] { lane->SetLocalEulerAngles({ 0, 0, 30 }); } },
        { "the still node put under the spark", [] {}, [&] {
             // Shows the effect and then hangs a node that was settled as active under the spark,
             // whose own world may just have been made. A read must not take the old world for
             // current.
             pooled->SetActive(true);
             still->SetParent(spark, false);
         } },
    };
    for (const Case& c : cases) {
        // Hides the effect again and settles after the preparation, so each case starts with the
        // hidden worlds waiting and the active ones made.
        pooled->SetActive(false);
        c.before();
        Node::SettleMoves();
        reader->seen = glm::mat4(0);
        c.after();
        for (const Ref<Node>& node : { lane, still, pooled, spark })
            EXPECT_EQ(node->LocalToWorld(), FreshWorld(*node)) << c.what << ": " << node->Name();
        // Looked at only where the case showed the effect; otherwise OnEnable did not run and the
        // matrix is still zero.
        if (pooled->IsActiveInHierarchy())
            EXPECT_EQ(reader->seen, FreshWorld(*spark)) << c.what;
    }
}

TEST_F(SceneHierarchy, WorldsOfNodesThatOnlyMovedFollowEveryTurnScaleAndParentAboveThem)
{
    // A node that only moved keeps its world's axes: whatever changes the axes above it since it was made (a turn, a
    // scale, a mirror, a new parent, none at all, a spell hidden) must still reach it, through the settle and through
    // reads alike. Two units of parts and a loose shot, changed at random over many frames.
    std::vector<Ref<Node>> nodes;
    // Each unit gives eight nodes: itself, a body, three parts and three tips. With the shot that
    // makes 17 nodes to choose from.
    for (int unit = 0; unit < 2; ++unit) {
        nodes.push_back(SceneManager::ActiveScene().CreateRoot("unit"));
        const Ref<Node> body = nodes.back()->CreateChild("body");
        nodes.push_back(body);
        for (int part = 0; part < 3; ++part) {
            nodes.push_back(body->CreateChild("part"));
            nodes.push_back(nodes.back()->CreateChild("tip"));
        }
    }
    nodes.push_back(SceneManager::ActiveScene().CreateRoot("shot"));
    std::mt19937 random(7);
    const auto pick = [&] { return nodes[random() % nodes.size()]; };
    for (int frame = 0; frame < 400; ++frame) {
        for (int change = 0; change < 4; ++change) {
            const Ref<Node> node = pick();
            // A whole number from -4 to 4. The conversion to int comes before the subtraction,
            // since unsigned numbers would wrap round below zero.
            const auto step = float(int(random() % 9) - 4);
            // Five of the eight values have a case of their own; the other three fall to the
            // default, so plain moves are the most frequent change.
            switch (random() % 8) {
            case 0:
                node->SetLocalEulerAngles({ 0, 0, 15 * step });
                break;
            case 1:
                // A step of 0 becomes -1, which keeps the x axis from collapsing and brings in a
                // mirror.
                node->SetLocalScale({ step == 0 ? -1 : step, 0.5f, 1 });
                break;
            case 2:
                // Under another node, or at the root, keeping its local placement; never under itself.
                if (const Ref<Node> parent = pick(); parent != node && !parent->IsChildOf(*node))
                    node->SetParent(random() % 4 == 0 ? Ref<Node>() : parent, false);
                break;
            case 3:
                node->SetActive(!node->IsActiveSelf());
                break;
            case 4:
                // A read in the middle of the changes makes some worlds early, so later changes in
                // the same frame meet a mix of fresh and stale ones.
                node->LocalToWorld();
                break;
            default:
                node->SetLocalPosition(node->LocalPosition() + glm::vec3(step, 1, 0));
            }
        }
        // One frame in three is left unsettled, so there the reads below have to bring the worlds
        // up to date on their own.
        if (frame % 3 != 0)
            Node::SettleMoves();
        // Hidden nodes are read now and then only, so that some wait unmade through several changes above them.
        for (const Ref<Node>& node : nodes) {
            if (!node->IsActiveInHierarchy() && frame % 4 != 3)
                continue;
            ASSERT_EQ(node->LocalToWorld(), FreshWorld(*node)) << "frame " << frame;
            ASSERT_EQ(node->LossyScale(), FreshScale(*node)) << "frame " << frame;
        }
    }
}

TEST_F(SceneHierarchy, ANodeCarriesItsChildrenAsTheyComeAndGoFromItsList)
{
    // A settling reads a node's list of children only where the node has any: a leaf that takes a child, loses its
    // last and takes one again carries what it holds at each of its moves.
    Scene& scene = SceneManager::ActiveScene();
    Ref<Node> holder = scene.CreateRoot("holder");
    Ref<Node> other = scene.CreateRoot("other");
    Ref<Node> first = other->CreateChild("first");
    Ref<Node> second = other->CreateChild("second");
    struct Step {
        const char* what;
        std::function<void()> apply;
        size_t held;
    };
    const std::vector<Step> steps {
        { "a leaf", [] {}, 0 },
        { "its first child", [&] { first->SetParent(holder, false); }, 1 },
        { "a second made", [&] { holder->CreateChild("made")->SetLocalPosition({ 0, 1, 0 }); }, 2 },
        { "the made one destroyed", [&] { holder->Child(1)->DestroyImmediate(); }, 1 },
        { "the first moved away", [&] { first->SetParent(other, false); }, 0 },
        { "another taken", [&] { second->SetParent(holder, true); }, 1 },
    };
    for (const Step& step : steps) {
        step.apply();
        // Settles the step itself first; after that the holder's move is the one thing left, so a
        // child with a newer version can only have been carried by it.
        Node::SettleMoves();
        holder->SetLocalPosition(holder->LocalPosition() + glm::vec3(1, 2, 0));
        const uint64_t before = VersionNow();
        Node::SettleMoves();
        // Checked before the loop, because an empty list of children would let the loop pass
        // without testing anything.
        ASSERT_EQ(holder->ChildCount(), step.held) << step.what;
        for (const Ref<Node>& child : holder->Children()) {
            EXPECT_GT(child->TransformVersion(), before) << step.what << ": " << child->Name();
            EXPECT_EQ(child->LocalToWorld(), FreshWorld(*child)) << step.what << ": " << child->Name();
        }
    }
}

// Switches another node on or off when its own node goes off: the counts hold through a change made in a callback.
class SwitchOnDisable final : public Component {
public:
    // May be empty or already gone when the callback runs, so it is tested before use.
    Ref<Node> target;
    bool to = false;

protected:
    void OnDisable() override
    {
        if (target)
            target->SetActive(to);
    }
};

// The walks over what is active skip the children of a node that has no active one without reading their list: each
// node keeps the count of its active children through every step that adds, removes or switches a child or its holder.
TEST_F(SceneHierarchy, ANodeCountsItsActiveChildrenThroughEveryChange)
{
    Scene& scene = SceneManager::ActiveScene();
    Ref<Node> left = scene.CreateRoot("left");
    Ref<Node> right = scene.CreateRoot("right");
    Ref<Node> folder = left->CreateChild("folder");
    Ref<Node> a = folder->CreateChild("a");
    Ref<Node> b = folder->CreateChild("b");
    Ref<Node> leaf = a->CreateChild("leaf");
    Ref<Node> detached;
    // Recounts by hand for every node of the scene, inactive ones too. A node that is off has to
    // count none, since a child under it is not active in the hierarchy whatever its own flag
    // says.
    const auto countsHold = [&](const char* what) {
        for (const Ref<Node>& root : scene.Roots())
            root->Walk(true, [&](const Node& node) {
                size_t active = 0;
                for (size_t i = 0; i < node.ChildCount(); ++i)
                    active += node.Child(i)->IsActiveInHierarchy() ? 1 : 0;
                EXPECT_EQ(node.ActiveChildCount(), active) << what << ": " << node.Name();
                return true;
            });
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps {
        { "made", [] {} },
        { "a child switched off", [&] { b->SetActive(false); } },
        { "it switched on", [&] { b->SetActive(true); } },
        { "the folder switched off", [&] { folder->SetActive(false); } },
        { "a child of the inactive folder switched off", [&] { a->SetActive(false); } },
        { "the folder switched on", [&] { folder->SetActive(true); } },
        { "a child switched off moved", [&] { a->SetParent(right, false); } },
        { "an active child moved", [&] { b->SetParent(right, false); } },
        { "moved under a node that is off", [&] { b->SetParent(a, false); } },
        { "that node switched on", [&] { a->SetActive(true); } },
        { "a node made outside the scene placed",
            [&] {
                Owned<Node> made = Node::Create("made");
                made->CreateChild("inside");
                // The folder owns the node once it is placed and the local handle ends with this
                // step, so a plain reference is kept for the callback to aim at.
                detached = made.Get();
                made->SetParent(folder.Get(), false);
            } },
        { "a child switched off by a callback while its sibling goes",
            [&] {
                // The leaf hangs under another root than the target, so the callback changes a
                // count elsewhere while the leaf's own holder is in the middle of changing its
                // own.
                Ref<SwitchOnDisable> switcher = leaf->AddComponent<SwitchOnDisable>();
                switcher->target = detached;
                leaf->SetActive(false);
            } },
        { "a child destroyed now", [&] { b->DestroyImmediate(); } },
        { "a folder destroyed at the end of the frame",
            [&] {
                a->Destroy();
                // Carries out the waiting destruction now, without a tick, so the counts can be
                // checked right after it.
                Object::DestroyPending();
            } },
        { "a root destroyed", [&] { right->DestroyImmediate(); } },
    };
    for (const Step& step : steps) {
        step.apply();
        countsHold(step.what);
    }
    // The made node is the folder's one remaining child, as a and b moved away earlier.
    EXPECT_EQ(folder->ActiveChildCount(), 0u) << "the made node was switched off by the callback";
}

TEST_F(SceneHierarchy, MovesThatAreOnlyReadNeverSettleAllStayCorrect)
{
    // With nothing to settle the list (no drawing, no physics), every move leaves an entry and every read of a node
    // without children takes its own away: the holes must neither pile up nor mislead.
    Ref<Node> holder = SceneManager::ActiveScene().CreateRoot("holder");
    std::vector<Ref<Node>> shots;
    for (int i = 0; i < 50; ++i)
        shots.push_back(holder->CreateChild("shot"));
    for (int frame = 0; frame < 100; ++frame) {
        for (size_t i = 0; i < shots.size(); ++i) {
            shots[i]->SetLocalPosition({ float(frame), float(i), 0 });
            // Every third shot is moved but not read in its frame, so moves that wait and moves
            // already made stand mixed in the list.
            if (i % 3 != 0)
                shots[i]->LocalToWorld();
        }
        if (frame % 10 == 0)
            holder->SetLocalPosition({ 0, float(frame), 0 });
    }
    const uint64_t before = VersionNow();
    Node::SettleMoves();
    const uint64_t after = VersionNow();
    for (const Ref<Node>& shot : shots) {
        EXPECT_LT(shot->TransformVersion(), after);
        EXPECT_EQ(shot->LocalToWorld(), FreshWorld(*shot));
    }
    // The numbers 0, 3, up to 48 are the 17 shots left unread in the last frame. The holder last
    // moved in frame 90 and was made by the reads that followed, so it adds nothing.
    EXPECT_EQ(after - before - 1, 17u) << "the shots read last, never more";
}

TEST_F(SceneHierarchy, NodesMadeAndFreedByTheThousandKeepTheirOwnPlacements)
{
    // More nodes than one block of node memory holds, half of them freed and made again: no two share memory.
    Ref<Node> holder = SceneManager::ActiveScene().CreateRoot("holder");
    std::vector<Ref<Node>> nodes;
    const auto place = [&] {
        // Gives each node a place with its own index in it, so two nodes sharing memory would show
        // the same place. The holder stands at the origin unturned, which is why the positions can
        // be compared exactly.
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->SetLocalPosition({ float(i), float(i % 7), 1 });
        Node::SettleMoves();
        for (size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_EQ(nodes[i]->Name(), "n" + std::to_string(i));
            ASSERT_EQ(nodes[i]->LocalToWorld(), FreshWorld(*nodes[i])) << i;
            ASSERT_EQ(nodes[i]->Position(), glm::vec3(float(i), float(i % 7), 1)) << i;
        }
    };
    for (size_t i = 0; i < 15000; ++i)
        nodes.push_back(holder->CreateChild("n" + std::to_string(i)));
    place();
    // Frees the even ones, so the holes lie scattered between live nodes and are not one stretch
    // at the end.
    for (size_t i = 0; i < nodes.size(); i += 2)
        nodes[i]->DestroyImmediate();
    for (size_t i = 0; i < nodes.size(); i += 2) {
        EXPECT_FALSE(nodes[i]);
        // The new node goes to the end of the holder's children but takes its old place in the
        // vector, so name, index and placement still belong together in the second check.
        nodes[i] = holder->CreateChild("n" + std::to_string(i));
    }
    place();
    EXPECT_EQ(holder->ChildCount(), 15000u);
}

TEST_F(SceneHierarchy, TheComponentsVersionMovesWithTheComponentList)
{
    Ref<Node> node = SceneManager::ActiveScene().CreateRoot("node");
    Ref<Node> other = SceneManager::ActiveScene().CreateRoot("other");
    EXPECT_NE(node->ComponentsVersion(), other->ComponentsVersion()) << "unique in the process";
    uint64_t version = node->ComponentsVersion();
    // Remembers the version it has just seen, so each question covers the time since the last one.
    const auto moved = [&] {
        const bool changed = node->ComponentsVersion() != version;
        version = node->ComponentsVersion();
        return changed;
    };
    Ref<Recorder> recorder = node->AddComponent<Recorder>("a");
    EXPECT_TRUE(moved()) << "added";
    node->SetActive(false);
    recorder->SetEnabled(false);
    node->SetActive(true);
    node->SetLocalPosition({ 1, 0, 0 });
    EXPECT_FALSE(moved()) << "activity and placement are not the list";
    recorder->DestroyImmediate();
    EXPECT_TRUE(moved()) << "destroyed";
}

// A component whose state depends on its node's ancestors, as a canvas's does.
class AncestryWatcher final : public Component {
public:
    // Declared in the constructor, before the component sits on a node, so the placing itself can
    // already be counted.
    AncestryWatcher() { DependOnAncestry(); }
};

// What depends on a node's ancestors (whether a canvas lies under another) is kept while the count of moves stands: it
// moves with every move of a subtree that holds such a component, however deep, and with nothing else, so that pooled
// copies taking a new parent every tick leave those answers standing.
TEST_F(SceneHierarchy, OnlyMovesThatCarryAComponentWhichDependsOnItsAncestryAreCounted)
{
    Scene& scene = SceneManager::ActiveScene();
    const Ref<Node> left = scene.CreateRoot("left");
    const Ref<Node> right = scene.CreateRoot("right");
    const Ref<Node> holder = left->CreateChild("holder");
    const Ref<Node> deep = holder->CreateChild("mid")->CreateChild("deep");
    const Ref<Node> plain = left->CreateChild("plain");
    uint64_t moves = HierarchyMoves();
    // Compares and moves its mark along, so a change is reported once.
    const auto counted = [&] {
        const bool changed = HierarchyMoves() != moves;
        moves = HierarchyMoves();
        return changed;
    };
    holder->SetParent(right);
    plain->SetParent(right);
    EXPECT_FALSE(counted()) << "nothing that depends on its ancestry moved";

    const Ref<AncestryWatcher> first = deep->AddComponent<AncestryWatcher>();
    // No node moved here: gaining such a component counts as a change in itself, since its answers
    // depend on the ancestors it has just got.
    EXPECT_TRUE(counted()) << "placed on a node";
    holder->SetParent(left);
    EXPECT_TRUE(counted()) << "carried two levels down";
    left->SetParent(right);
    EXPECT_TRUE(counted()) << "carried by an ancestor further up";
    scene.AddRoot(*left);
    EXPECT_TRUE(counted()) << "among the scene's roots";
    // The watcher sits under holder, below left. These three moves take nodes without one beneath
    // it and out again, and a whole root elsewhere, so no watcher gets a new ancestor.
    plain->SetParent(holder);
    plain->SetParent(left);
    right->SetParent(plain);
    EXPECT_FALSE(counted()) << "nodes without one moved about it";

    const Ref<Node> second = holder->CreateChild("second");
    second->AddComponent<AncestryWatcher>();
    first->DestroyImmediate();
    // Drops the changes made by adding and destroying, so that the next answer is about the move
    // alone.
    counted();
    holder->SetParent(right);
    EXPECT_TRUE(counted()) << "one of two left";
    second->DestroyImmediate();
    // With both watchers gone, one by itself and one along with its node, the holder must no
    // longer be taken for a carrier.
    holder->SetParent(left);
    EXPECT_FALSE(counted()) << "the last one's node destroyed";
    deep->AddComponent<AncestryWatcher>();
    counted();
    scene.AddRoot(*holder);
    EXPECT_TRUE(counted()) << "a new one counts again";
}

using Scenes = JournalledScenes;

Task<> BuildLevel(Ref<Scene> scene)
{
    // Waits a frame before it builds, so the loading cannot finish inside the call that starts it.
    // The scene handle is a parameter by value, because the routine uses it after that wait.
    co_await NextFrame();
    scene->CreateRoot("level")->AddComponent<Recorder>("level");
    // Written after the component was added: had its callbacks run at once, their lines would
    // stand before this one.
    Journal().push_back("built");
}

Task<> BuildBroken(Ref<Scene> scene)
{
    // Adds a component before the failure, so that there is something half built to be cleaned up.
    scene->CreateRoot("half")->AddComponent<Recorder>("half");
    co_await NextFrame();
    throw std::runtime_error("broken scene");
}

TEST_F(Scenes, LoadAdditivelyWhileTheOldSceneLives)
{
    SceneManager::RegisterScene("Level", [](Ref<Scene> scene) { return BuildLevel(scene); });
    Ref<Node> old = SceneManager::CreateScene("Base")->CreateRoot("base");
    old->AddComponent<Recorder>("base");
    Tick();
    Take();

    Task<Ref<Scene>> loading = SceneManager::LoadAsync("Level");
    // The scene does not count as loaded while its builder is still running.
    EXPECT_FALSE(SceneManager::IsLoaded("Level"));
    Ticks(3);
    ASSERT_TRUE(loading.IsSucceeded());
    EXPECT_TRUE(SceneManager::IsLoaded("Level"));
    // Loading beside the old scene leaves the old one as the active scene.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Base");
    const Lines lines = Take();
    const auto built = std::find(lines.begin(), lines.end(), "built");
    ASSERT_NE(built, lines.end());
    EXPECT_EQ(*(built + 1), "level.Create") << "callbacks wait for the whole scene";
    EXPECT_GE(std::count(lines.begin(), lines.end(), "base.Update"), 2) << "the old scene ran on";

    Task<> unloading = SceneManager::UnloadAsync(loading.Result());
    // The callbacks run inside the call to unload, before a tick; the task is looked at one tick
    // later.
    EXPECT_EQ(Take(), (Lines { "level.Disable", "level.Destroy" }));
    Tick();
    EXPECT_TRUE(unloading.IsSucceeded());
    EXPECT_FALSE(SceneManager::IsLoaded("Level"));
}

TEST_F(Scenes, SingleModeKeepsOnlyTheNewAndTheKeptScene)
{
    SceneManager::RegisterScene("Level", [](Ref<Scene> scene) { return BuildLevel(scene); });
    SceneManager::CreateScene("Title")->CreateRoot("title");
    Ref<Node> keeper = SceneManager::KeepAcrossScenes().CreateRoot("keeper");
    Task<Ref<Scene>> loading = SceneManager::LoadAsync("Level", LoadMode::Single);
    Ticks(3);
    ASSERT_TRUE(loading.IsSucceeded());
    // The scene that was loaded before is gone, and the new one has become the active scene.
    EXPECT_FALSE(SceneManager::IsLoaded("Title"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level");
    EXPECT_TRUE(keeper);
    // The new scene and the one kept across scenes.
    EXPECT_EQ(SceneManager::Scenes().size(), 2u);
}

TEST_F(Scenes, FailuresLeaveNoHalfScene)
{
    Task<Ref<Scene>> unknown = SceneManager::LoadAsync("Nowhere");
    // An unknown name fails inside the call, without a tick, and the error arrives through the
    // task instead of being thrown by LoadAsync.
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_THROW(unknown.Result(), std::runtime_error);

    SceneManager::RegisterScene("Broken", [](Ref<Scene> scene) { return BuildBroken(scene); });
    Task<Ref<Scene>> broken = SceneManager::LoadAsync("Broken");
    Ticks(3);
    EXPECT_THROW(broken.Result(), std::runtime_error);
    EXPECT_FALSE(SceneManager::IsLoaded("Broken"));
    // Not even a Destroy line: the component was never created in the sense of its callbacks, so
    // taking the scene away has nothing to announce.
    EXPECT_TRUE(Take().empty()) << "nothing of the half-built scene ran";
}

struct Settings final : DataAsset {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST_F(Scenes, DataAssetsAndTheRegistry)
{
    Owned<Settings> settings = New<Settings>();
    settings->Enable();
    // Enabling twice calls the hook once, and destroying an enabled asset calls OnDisable once.
    settings->Enable();
    settings->DestroyImmediate();
    // The owning handle still holds the memory after the destruction, so the counters can be read.
    EXPECT_EQ(settings->enables, 1);
    EXPECT_EQ(settings->disables, 1);

    Owned<Component> made = ComponentRegistry::Create("Clickable");
    ASSERT_TRUE(made);
    EXPECT_TRUE(dynamic_cast<Clickable*>(made.Get()));
    // An unknown name gives an empty handle and no exception.
    EXPECT_FALSE(ComponentRegistry::Create("Nothing"));
    EXPECT_EQ(ComponentRegistry::NameOf(typeid(Clickable)), "Clickable");
}

} // namespace Engine::Testing

// Under a sanitizer its allocator makes the nodes, and the node blocks are not there to test.
#if defined(__linux__) && !MORVANE_SANITIZER_ALLOCATOR
// The memory of a node that begins a slab is there already: the kernel's first touch of a large page, which can take
// milliseconds, happened on the thread that makes slabs ahead, not in the frame that makes the node.
TEST(NodeMemory, ABlockThatBeginsASlabIsMadeAhead)
{
    // Counts the minor page faults of the calling thread alone, so the touches made by the thread
    // that prepares slabs do not enter the sum.
    const auto threadFaults = [] {
        rusage usage {};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    constexpr size_t SlabBytes = size_t(2) << 20;
    const auto alignment = std::align_val_t(alignof(Engine::Node));
    // Whole nodes that fit into 2 MiB. Taking three times as many blocks and one more makes the
    // loop cross into new slabs, which is where a first touch would show.
    const size_t perSlab = SlabBytes / sizeof(Engine::Node);
    // Filled in beforehand, so that only the blocks' memory is touched the first time while faults are counted.
    std::vector<void*> blocks(3 * perSlab + 1);
    // Nodes made before may have left no slab yet: the first one is made by its first block.
    blocks[0] = Engine::Node::operator new(sizeof(Engine::Node), alignment);
    long faults = 0;
    // Works in batches of 128 with the pause ahead of the counter's start, so that sleeping is not
    // part of what is measured.
    for (size_t taken = 1; taken < blocks.size(); taken += 128) {
        // Time for the thread to make the next slab, as a frame leaves it while the one in use fills.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const long before = threadFaults();
        for (size_t i = taken; i < std::min(taken + 128, blocks.size()); ++i) {
            blocks[i] = Engine::Node::operator new(sizeof(Engine::Node), alignment);
            // The write goes through a volatile pointer, so the compiler cannot drop it and the
            // block's memory is really touched.
            static_cast<volatile char*>(blocks[i])[0] = 1;
        }
        faults += threadFaults() - before;
    }
    // Frees after the measuring has ended, with the same alignment the blocks were asked for.
    for (void* block : blocks)
        Engine::Node::operator delete(block, alignment);
    EXPECT_EQ(faults, 0);
}
#endif
