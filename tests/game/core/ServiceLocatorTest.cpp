/*
 * Checks a registry that finds a service by the type it was registered under, and named scopes
 * that tag registrations so that a whole group can be removed at once. The registry is one static
 * instance shared by the tests, so the fixture empties it after each. One class with two
 * interfaces lets the same object stand under several types.
 */
#include "engine/base/Object.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class IRewards {
public:
    virtual ~IRewards() = default;
};
class IEnergy {
public:
    virtual ~IEnergy() = default;
};
class RewardsAndEnergy final : public Engine::Object, public IRewards, public IEnergy { };
// Implements the interface without being an Engine::Object, which makes it the case that Register
// must refuse.
class Plain final : public IRewards { };

class ServiceLocatorTest : public ::testing::Test {
protected:
    void SetUp() override { SceneServiceLocator::Initialize(); }
    void TearDown() override
    {
        // Clear leaves an open scope open, so the scope is ended separately; otherwise it would
        // tag the next test's registrations.
        Locator().EndScope();
        Locator().Clear();
    }
    static SceneServiceLocator& Locator() { return *SceneServiceLocator::Instance(); }
};

TEST_F(ServiceLocatorTest, AServiceIsFoundOnlyByTheTypeItWasRegisteredUnder)
{
    auto manager = Engine::New<RewardsAndEnergy>();
    Locator().Register<IRewards>(manager.Get());
    // Compared as IRewards pointers, because with several bases the address of one base can differ
    // from that of the object.
    EXPECT_EQ(Locator().Get<IRewards>().TryGet(), static_cast<IRewards*>(manager.Get()));
    EXPECT_FALSE(Locator().Get<RewardsAndEnergy>());
    EXPECT_FALSE(Locator().Get<IEnergy>());

    // The same object under a second type is a registration of its own.
    Locator().Register<IEnergy>(manager.Get());
    EXPECT_TRUE(Locator().Unregister<IRewards>());
    EXPECT_TRUE(Locator().Get<IEnergy>());
}

TEST_F(ServiceLocatorTest, RegisteringAgainReplacesAndUnregisterSaysWhetherItRemoved)
{
    auto first = Engine::New<RewardsAndEnergy>();
    auto second = Engine::New<RewardsAndEnergy>();
    Locator().Register<RewardsAndEnergy>(first);
    // A type has one entry, so the second object takes the place of the first, and one Unregister
    // is enough to empty it.
    Locator().Register<RewardsAndEnergy>(second);
    EXPECT_EQ(Locator().Get<RewardsAndEnergy>().TryGet(), second.Get());
    EXPECT_TRUE(Locator().Unregister<RewardsAndEnergy>());
    EXPECT_FALSE(Locator().Unregister<RewardsAndEnergy>());
}

TEST_F(ServiceLocatorTest, ANullRegistrationExistsButYieldsNothing)
{
    Locator().Register<IRewards>(static_cast<IRewards*>(nullptr));
    // Has asks whether there is an entry, Get whether there is an object behind it; a null
    // registration answers yes and no.
    EXPECT_TRUE(Locator().Has<IRewards>());
    EXPECT_FALSE(Locator().Get<IRewards>());
}

TEST_F(ServiceLocatorTest, ARegistryHoldsItsServicesWeakly)
{
    auto manager = Engine::New<RewardsAndEnergy>();
    Locator().Register<IRewards>(manager.Get());
    // The entry stays behind when its object is destroyed, but Get gives nothing instead of a
    // dangling pointer.
    manager->DestroyImmediate();
    EXPECT_TRUE(Locator().Has<IRewards>());
    EXPECT_FALSE(Locator().Get<IRewards>());
}

TEST_F(ServiceLocatorTest, AServiceMustBeAnObject)
{
    Plain plain;
    // This compiles, since Plain is an IRewards; the missing Engine::Object base is found only at
    // run time.
    EXPECT_THROW(Locator().Register<IRewards>(&plain), std::invalid_argument);
}

TEST_F(ServiceLocatorTest, ClearingAScopeRemovesWhatWasRegisteredInsideIt)
{
    auto a = Engine::New<RewardsAndEnergy>();
    Locator().BeginScope("2_Lobby");
    Locator().Register<IRewards>(a.Get());
    Locator().Register<IEnergy>(a.Get());
    Locator().EndScope();
    // Registered after the scope ended, so it carries no tag and outlives ClearScope, although the
    // same object's two other entries go.
    Locator().Register<RewardsAndEnergy>(a);

    // No registration carries this name, so nothing is removed.
    Locator().ClearScope("3_Game");
    EXPECT_TRUE(Locator().Has<IRewards>());
    Locator().ClearScope("2_Lobby");
    EXPECT_FALSE(Locator().Has<IRewards>());
    EXPECT_FALSE(Locator().Has<IEnergy>());
    EXPECT_TRUE(Locator().Has<RewardsAndEnergy>());
}

TEST_F(ServiceLocatorTest, RegisteringAgainOutsideAScopeKeepsTheOldTag)
{
    auto a = Engine::New<RewardsAndEnergy>();
    Locator().BeginScope("3_Game");
    Locator().Register<IRewards>(a.Get());
    Locator().EndScope();
    // With no scope open the entry keeps its earlier tag, so clearing "3_Game" removes this newer
    // registration too.
    Locator().Register<IRewards>(a.Get());
    Locator().ClearScope("3_Game");
    EXPECT_FALSE(Locator().Has<IRewards>());
}

TEST_F(ServiceLocatorTest, ClearKeepsTheOpenScope)
{
    auto a = Engine::New<RewardsAndEnergy>();
    Locator().BeginScope("3_Game");
    Locator().Register<IRewards>(a.Get());
    Locator().Clear();
    EXPECT_FALSE(Locator().Has<IRewards>());
    // The scope begun before Clear is still open and tags this entry, which is why the later
    // ClearScope removes it.
    Locator().Register<IEnergy>(a.Get());
    Locator().EndScope();
    Locator().ClearScope("3_Game");
    EXPECT_FALSE(Locator().Has<IEnergy>());
}

TEST(GlobalServiceLocatorTest, IsOneInstanceForTheProcess)
{
    EXPECT_EQ(&GlobalServiceLocator::Instance(), &GlobalServiceLocator::Instance());
    // The comma makes Initialize run before the pointer is read. The second call must keep that
    // instance, or pointers already handed out would go stale.
    const SceneServiceLocator* scene = (SceneServiceLocator::Initialize(), SceneServiceLocator::Instance());
    SceneServiceLocator::Initialize();
    EXPECT_EQ(SceneServiceLocator::Instance(), scene);
}

} // namespace
} // namespace Morvane::Template
