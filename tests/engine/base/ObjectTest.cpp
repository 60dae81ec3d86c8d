/*
 * Exercises the life cycle of engine objects: an Owned keeps the memory, a Ref only observes, and
 * destruction is an event apart from freeing. The tests make objects with New, end them by
 * Destroy, DestroyImmediate or the loss of the last Owned, and then look at the Ref, the
 * DestroyToken or the counters in Greeter. Destroy takes effect when the fixture's Tick runs a
 * frame, so checks before and after a Tick differ.
 */
#include "engine/base/Object.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/ObjectCount.h"
#include "engine/base/Ref.h"

namespace {

using namespace Engine;
using Engine::Testing::BaseFixture;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

// Has two unrelated bases, so a Ref to the interface must reach across them. Teardown counts the
// destruction and the destructor counts the freeing, which lets a test tell the two moments apart.
class Greeter final : public Object, public IGreeter {
public:
    explicit Greeter(int* freed = nullptr)
        : _freed(freed)
    {
    }
    ~Greeter() override
    {
        if (_freed)
            ++*_freed;
    }
    int Greet() override { return 7; }

    int tornDown = 0;

protected:
    void Teardown() override { ++tornDown; }

private:
    // Belongs to the test and must outlive the object; null means that nobody counts.
    int* _freed;
};

using ObjectLifetime = BaseFixture;

TEST_F(ObjectLifetime, DestroyIsDeferredToTheEndOfTheFrame)
{
    Owned<Greeter> owner = New<Greeter>();
    Ref<Greeter> ref = owner;
    CancellationToken token = owner->DestroyToken();

    owner->Destroy();
    // Asking twice still gives one destruction: tornDown ends at 1.
    owner->Destroy();
    EXPECT_TRUE(ref);
    EXPECT_FALSE(token.IsCancellationRequested());

    Tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(owner->IsDestroyed());
    EXPECT_EQ(owner->tornDown, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(owner->DestroyToken().IsCancellationRequested());
}

TEST_F(ObjectLifetime, DeadRefThrowsAndKeepsNothingAlive)
{
    int freed = 0;
    Owned<Greeter> owner = New<Greeter>(&freed);
    Ref<IGreeter> greeter = Ref<Greeter>(owner);
    EXPECT_EQ(greeter->Greet(), 7);

    owner->DestroyImmediate();
    EXPECT_FALSE(greeter);
    EXPECT_EQ(freed, 0) << "the owner still holds the memory";
    EXPECT_THROW(greeter->Greet(), DeadObjectError);
    EXPECT_THROW(greeter.Get(), DeadObjectError);
    EXPECT_EQ(greeter.TryGet(), nullptr);

    owner.Reset();
    EXPECT_EQ(freed, 1) << "a Ref never keeps an object alive";
    EXPECT_THROW(*greeter, DeadObjectError);
    EXPECT_THROW(Ref<Greeter>()->Greet(), DeadObjectError);
}

TEST_F(ObjectLifetime, LastOwnerGoingDestroysAndFrees)
{
    int freed = 0;
    Ref<Greeter> ref;
    CancellationToken token;
    {
        Owned<Greeter> owner = New<Greeter>(&freed);
        ref = owner;
        token = owner->DestroyToken();
        // Ownership is shared across static types: once owner is reset, second alone keeps the
        // object, and freed reaches 1 when the block ends.
        Owned<Object> second = owner;
        owner.Reset();
        EXPECT_TRUE(ref);
    }
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(ObjectLifetime, CallThroughARefSurvivesDroppingTheLastOwner)
{
    struct SelfOwned final : Object {
        Owned<SelfOwned> self;
        int DropSelf()
        {
            self.Reset(); // would free `this` mid-call without the pin
            return IsDestroyed() ? 1 : 2;
        }
    };
    Owned<SelfOwned> made = New<SelfOwned>();
    Ref<SelfOwned> ref = made;
    // The object now owns itself, so after made is reset its last owner sits inside it.
    made->self = made;
    made.Reset();
    // A 2 means that the object was not yet destroyed while its method still ran; when the call
    // ends the pin goes, and the Ref turns empty.
    EXPECT_EQ(ref->DropSelf(), 2);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectLifetime, RefCastFollowsTheDynamicType)
{
    Owned<Greeter> owner = New<Greeter>();
    Ref<Object> plain = owner;
    EXPECT_TRUE(RefCast<IGreeter>(plain));
    EXPECT_EQ(RefCast<IGreeter>(plain)->Greet(), 7);
    // Greeter is no fixture, so the cast gives an empty Ref and does not throw.
    EXPECT_FALSE(RefCast<ObjectLifetime>(owner.Get()));
    EXPECT_TRUE(RefCast<Greeter>(plain) == plain);
    owner->DestroyImmediate();
    EXPECT_FALSE(RefCast<IGreeter>(plain));
    EXPECT_TRUE(plain == nullptr);
}

TEST_F(ObjectLifetime, DestructionAskedForDuringDestructionHappensTheSameFrame)
{
    struct Chain final : Object {
        Ref<Object> next;
        void Teardown() override
        {
            if (next)
                next->Destroy();
        }
    };
    Owned<Chain> first = New<Chain>();
    Owned<Chain> second = New<Chain>();
    // The first object's Teardown asks for the second while the frame's destructions are under
    // way; a single Tick must handle both and leave nothing pending.
    first->next = second;
    first->Destroy();
    Tick();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Object::PendingDestroyCount(), 0u);
}

TEST_F(ObjectLifetime, InstanceIdsAreUnique)
{
    Owned<Greeter> a = New<Greeter>();
    Owned<Greeter> b = New<Greeter>();
    Greeter onStack;
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    EXPECT_NE(b->InstanceId(), onStack.InstanceId());
    Ref<Greeter> stackRef = &onStack;
    EXPECT_EQ(stackRef->Greet(), 7) << "pinning an object that New did not make never frees it";
}

} // namespace

TEST_F(ObjectLifetime, LiveCountFollowsMemoryNotDestruction)
{
    // Later counts are compared with this one, so objects alive beforehand do not matter.
    const size_t before = LiveObjectCount();
    Owned<Greeter> owner = New<Greeter>();
    Owned<Greeter> other = New<Greeter>();
    EXPECT_EQ(LiveObjectCount(), before + 2);

    // Destroyed but still owned: its memory is still held, so it still counts.
    owner->Destroy();
    Tick();
    EXPECT_EQ(LiveObjectCount(), before + 2);

    owner = nullptr;
    other = nullptr;
    EXPECT_EQ(LiveObjectCount(), before);
}
