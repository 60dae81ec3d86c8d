/*
 * Checks that the store keeps a value under its type's short name or under a given string key, and
 * returns it only when asked for as the type it was saved as. The single test runs one store from
 * fresh through saving, replacing and deleting, so each expectation depends on the calls before
 * it.
 */
#include "game/services/SaveManager.h"

#include "engine/base/BaseFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Template::SaveManagerTesting {

/// Two types of one short name, in two namespaces.
struct HeroDefData {
    FIELDS(HeroDefData, Idx)
    int Idx = 0;
};

namespace Other {
struct HeroDefData {
    FIELDS(HeroDefData, Idx)
    int Idx = 0;
};
} // namespace Other

} // namespace Morvane::Template::SaveManagerTesting

namespace Morvane::Template {
namespace {

using SaveManagerTesting::HeroDefData;
namespace Other = SaveManagerTesting::Other;

class SaveManagerTest : public Engine::Testing::BaseFixture {
protected:
    Engine::Owned<SaveManager> store = Engine::New<SaveManager>();
    ISaveService& saves = *store;
};

TEST_F(SaveManagerTest, AValueIsKeptByItsTypeOrItsKeyAndReadOnlyAsThatType)
{
    EXPECT_TRUE(saves.Initialize().IsSucceeded());
    EXPECT_FALSE(saves.Load<std::string>("UserHeroModel")) << "a model finds nothing on a fresh store";

    saves.Save(HeroDefData { 7 });
    ASSERT_TRUE(saves.Exists<HeroDefData>());
    EXPECT_EQ(saves.Load<HeroDefData>()->Idx, 7);
    // The stored Idx is 7, so reading 1 proves that the fallback came back and the other type's
    // data was not reinterpreted.
    EXPECT_EQ(saves.Load<Other::HeroDefData>(Other::HeroDefData { 1 }).Idx, 1) << "one key, another type";
    saves.Save(Other::HeroDefData { 9 });
    EXPECT_FALSE(saves.Load<HeroDefData>()) << "types of one short name share their key";
    saves.Delete<Other::HeroDefData>();
    EXPECT_FALSE(saves.Exists("HeroDefData"));

    saves.Save<std::string>("UserHeroModel", "{}");
    saves.Save("UserHeroModel", std::string("{\"a\":1}"));
    EXPECT_EQ(saves.Load<std::string>("UserHeroModel"), "{\"a\":1}");
    EXPECT_EQ(saves.Load<int>("UserHeroModel", 5), 5);
    saves.Delete("UserHeroModel");
    // Deleting a key that is already gone must be harmless, so the call is repeated.
    saves.Delete("UserHeroModel");
    EXPECT_FALSE(saves.Exists("UserHeroModel"));
    saves.Sync();
}

} // namespace
} // namespace Morvane::Template
