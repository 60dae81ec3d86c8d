/*
 * Runs the catalogue over a small folder tree that is written afresh for each test. Recipes load
 * through the fixture's own MakeRecipe, which counts its calls and then fails, completes at once
 * or stays pending until Finish is called. The tests can therefore choose the order in which loads
 * arrive and tell a shared or cached answer from a new load by the call counts. Failures are
 * checked through the errors gathered by the base fixture.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/CompletionSource.h"

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace {

using namespace Engine;

/// A kind of asset whose loads the test finishes by hand.
struct Recipe {
    std::string key;
};

// Records each progress event as a (current, total) pair, so that a test can compare the whole
// sequence and not just the last value.
struct ProgressLog final : Object {
    std::vector<std::pair<int, int>> seen;
    void Seen(int current, int total) { seen.emplace_back(current, total); }
};

class Assets : public Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // Seed and test name keep the tests' folders apart. The same pair gives the same path in a
        // later run, so anything left there is removed before the files are written.
        _root = std::filesystem::temp_directory_path()
            / ("morvane-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        Write("recipes/Fire Ball.recipe");
        Write("recipes/ice-lance.recipe");
        Write("recipes/broken one.recipe");
        Write("recipes/broken two.recipe");
        Write("recipes/nested/Thunder - Big.recipe");
        Write("recipes/notes.txt");
        Write("texts/UI Popup - Shop.xml", "<Popup/>");
        Write("texts/Shop.json", "{}");
        Write("texts/Shop.xml", "<Other/>");

        // Created after the files are written, so that they are there to be indexed. The kinds are
        // added before any lookup, since they decide which folder and extensions belong to a
        // label.
        catalogue = New<AssetCatalogue>(_root, "AddressableManager");
        catalogue->AddKind<Recipe>("Recipe", "recipes", { ".recipe" },
            [this](AssetLocation location) { return MakeRecipe(std::move(location)); });
        catalogue->AddTextKind("Template", "texts", { ".xml", ".json" });
    }
    void TearDown() override
    {
        // The catalogue goes first: its recipe loader holds a pointer to this fixture, and its
        // files are about to be deleted.
        catalogue = {};
        BaseFixture::TearDown();
        std::filesystem::remove_all(_root);
    }

    void Write(const std::string& relative, const std::string& text = "x")
    {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // Write returns.
        std::ofstream(path) << text;
    }

    // Not a coroutine: for a "broken" key the exception leaves the call itself instead of arriving
    // through a task. The call is counted before that, so failed attempts show in `calls` too.
    Task<std::shared_ptr<const Recipe>> MakeRecipe(AssetLocation location)
    {
        ++calls[location.key];
        if (location.key.starts_with("broken"))
            throw std::runtime_error("no such recipe");
        // The source stays in the map, so a second load of the same key gets the same source, and
        // its answer at once if it was completed before.
        auto& source = pending[location.key];
        if (!held)
            source.TrySetResult(std::make_shared<const Recipe>(Recipe { location.key }));
        return source.Task();
    }

    // Completes a held load by hand. This overload would hide the base fixture's Finish, which
    // takes a task and gives its result, so the using-declaration below brings that one back.
    void Finish(const std::string& key) { pending[key].TrySetResult(std::make_shared<const Recipe>(Recipe { key })); }

    using BaseFixture::Finish;

    Owned<AssetCatalogue> catalogue;
    std::map<std::string, int> calls;
    std::map<std::string, CompletionSource<std::shared_ptr<const Recipe>>> pending;
    // While true, new loads stay pending until Finish(key); keys that start with "broken" throw
    // either way.
    bool held = false;

private:
    std::filesystem::path _root;
};

TEST_F(Assets, IndexesKeysWithSpacesDashesAndFoldersByLabel)
{
    std::vector<std::string> keys;
    for (const auto& location : catalogue->LocationsOf("Recipe"))
        keys.push_back(location.key);
    // Keys sort by character code, so the capital F comes before the small b. A file in a
    // subfolder keeps the folder in its key, and the extension is dropped.
    EXPECT_EQ(keys,
        (std::vector<std::string> { "Fire Ball", "broken one", "broken two", "ice-lance", "nested/Thunder - Big" }));
    EXPECT_EQ(catalogue->Labels(), (std::vector<std::string> { "Recipe", "Template" }));
    ASSERT_NE(catalogue->Find("UI Popup - Shop"), nullptr);
    EXPECT_EQ(catalogue->Find("UI Popup - Shop")->label, "Template");
    EXPECT_EQ(catalogue->Find("notes"), nullptr);
    // From the recipes folder this path would lead to a real file, but only indexed keys are
    // found.
    EXPECT_EQ(catalogue->Find("../texts/Shop"), nullptr);
    // Shop.json and Shop.xml share a key: the first in order keeps it, the other is reported.
    ASSERT_EQ(catalogue->Problems().size(), 1u);
    EXPECT_NE(catalogue->Problems()[0].find("\"Shop\""), std::string::npos);
    // A label asked for with the wrong asset type gives no locations, while void accepts whatever
    // type the label has.
    EXPECT_TRUE(catalogue->LoadLocationsAsync<TextAsset>("Recipe").Result().empty());
    EXPECT_EQ(catalogue->LoadLocationsAsync<void>("Recipe").Result().size(), 5u);
}

TEST_F(Assets, LoadsTextOnAWorkerAndTypedKindsByKey)
{
    auto text = Finish(catalogue->LoadAsync<TextAsset>("UI Popup - Shop"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "<Popup/>");
    auto recipe = Finish(catalogue->LoadAsync<Recipe>("nested/Thunder - Big"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->key, "nested/Thunder - Big");
    EXPECT_EQ(catalogue->GetLoaded<Recipe>("nested/Thunder - Big"), recipe);
    // An empty key gives null at once and logs nothing, as the check on the errors shows.
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("").Result(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Assets, SimultaneousRequestsShareOneLoad)
{
    held = true;
    auto first = catalogue->LoadAsync<Recipe>("Fire Ball");
    auto second = catalogue->LoadAsync<Recipe>("Fire Ball");
    // Asks for the same key as another type while the first load is still pending; it joins that
    // load and starts none of its own.
    auto otherType = catalogue->LoadAsync<TextAsset>("Fire Ball");
    EXPECT_FALSE(first.IsDone());
    Finish("Fire Ball");
    ASSERT_TRUE(first.IsDone() && second.IsDone() && otherType.IsDone());
    EXPECT_EQ(calls["Fire Ball"], 1);
    EXPECT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(otherType.Result(), nullptr); // a key loaded as one type gives nothing as another
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("Fire Ball").Result(), first.Result());
    EXPECT_EQ(calls["Fire Ball"], 1);

    // Release drops the loaded asset, so the next request calls the loader again and the count
    // goes from 1 to 2.
    catalogue->Release("Fire Ball");
    held = false;
    EXPECT_NE(catalogue->LoadAsync<Recipe>("Fire Ball").Result(), nullptr);
    EXPECT_EQ(calls["Fire Ball"], 2);
}

TEST_F(Assets, FailedKeyIsLoggedOnceAndRefusedForThirtySeconds)
{
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("broken one").Result(), nullptr);
    ASSERT_EQ(errors, std::vector<std::string> { "Load failed : broken one" });
    // Ten of the thirty seconds have passed: the request is refused without calling the loader or
    // logging again.
    Ticks(10, 1.0);
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("broken one").Result(), nullptr);
    EXPECT_EQ(calls["broken one"], 1);
    EXPECT_EQ(errors.size(), 1u);

    // With the ten before, this makes thirty seconds, so the loader is called a second time and
    // its failure is logged anew.
    Ticks(20, 1.0);
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("broken one").Result(), nullptr);
    EXPECT_EQ(calls["broken one"], 2);
    EXPECT_EQ(errors.size(), 2u);

    // An unknown key is a failure too; clearing forgets failures, so it is tried again at once.
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("missing").Result(), nullptr);
    EXPECT_EQ(errors.size(), 3u);
    catalogue->ClearAll();
    EXPECT_EQ(catalogue->LoadAsync<Recipe>("broken one").Result(), nullptr);
    EXPECT_EQ(calls["broken one"], 3);
}

TEST_F(Assets, BulkLoadKeepsWhatLoadedAndReportsEachAsset)
{
    auto progress = New<ProgressLog>();
    catalogue->LoadProgress.Subscribe(progress.Get(), &ProgressLog::Seen);

    // An empty list is done at once and raises no progress event.
    EXPECT_TRUE(catalogue->LoadByLocationsAsync<Recipe>("Recipe", {}).Result().empty());
    EXPECT_TRUE(progress->seen.empty());

    held = true;
    // Listing locations loads no asset, so it completes although loads are held.
    auto locations = catalogue->LoadLocationsAsync<Recipe>("Recipe").Result();
    ASSERT_EQ(locations.size(), 5u);
    // Sets the total that the events report. The two broken recipes never count as delivered, so
    // the sequence ends at 3 of 5.
    catalogue->ResetProgress(static_cast<int>(locations.size()));
    auto bulk = catalogue->LoadByLocationsAsync<Recipe>("Recipe", locations);
    // The second bulk request shares the pending loads: each recipe is still made once, and the
    // progress events aren't doubled.
    auto joined = catalogue->LoadByLocationsAsync<Recipe>("Recipe", locations);
    // They arrive out of order; progress counts deliveries, the result keeps location order.
    Finish("nested/Thunder - Big");
    Finish("Fire Ball");
    EXPECT_FALSE(bulk.IsDone());
    Finish("ice-lance");
    ASSERT_TRUE(bulk.IsDone());
    std::vector<std::string> keys;
    for (const auto& recipe : bulk.Result())
        keys.push_back(recipe->key);
    EXPECT_EQ(keys, (std::vector<std::string> { "Fire Ball", "ice-lance", "nested/Thunder - Big" }));
    EXPECT_EQ(progress->seen, (std::vector<std::pair<int, int>> { { 1, 5 }, { 2, 5 }, { 3, 5 } }));
    ASSERT_TRUE(joined.IsDone());
    EXPECT_EQ(joined.Result().size(), 3u);
    EXPECT_EQ(calls["Fire Ball"], 1);
    EXPECT_TRUE(errors.empty()); // a bulk load's failures are simply missing

    EXPECT_NE(catalogue->GetLoaded<Recipe>("ice-lance"), nullptr);
    EXPECT_EQ(catalogue->GetLoaded<TextAsset>("ice-lance"), nullptr);
    // Release forgets this one key; "Fire Ball" stays loaded until ClearAll.
    catalogue->Release("ice-lance");
    EXPECT_EQ(catalogue->GetLoaded<Recipe>("ice-lance"), nullptr);
    catalogue->ClearAll();
    EXPECT_EQ(catalogue->GetLoaded<Recipe>("Fire Ball"), nullptr);
}

} // namespace
