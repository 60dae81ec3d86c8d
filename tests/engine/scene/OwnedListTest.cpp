/*
 * Makes the same changes to an OwnedList and to a plain vector of handles, and compares the two
 * after each step. A workload is a table row: a starting length, a step function and a number of
 * steps, with random choices from a generator of fixed seed, so that a failure repeats. The count
 * of live objects is taken around each workload and shows whether the list lets go of its items
 * when cleared and when destroyed.
 */
#include "engine/scene/OwnedList.h"

#include "engine/base/BaseFixture.h"
#include "engine/base/ObjectCount.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

class Item final : public Object {
public:
    explicit Item(int id)
        : id(id)
    {
    }
    // Given once in the order of making, so equal ids mean the same item.
    const int id;
};

using List = OwnedList<Item, 3>;

class OwnedListTest : public BaseFixture {
protected:
    /// Checks the list against the model, item for item, each held once by the list and once by the model.
    void ExpectSame(const List& list, const std::vector<Owned<Item>>& model, const std::string& what)
    {
        std::vector<int> walked, indexed, wanted; // ids
        for (const Owned<Item>& item : list)
            walked.push_back(item->id);
        for (size_t i = 0; i < list.size(); ++i)
            indexed.push_back(list[i]->id);
        for (const Owned<Item>& item : model)
            wanted.push_back(item->id);
        // An ASSERT leaves this helper alone, not the test, so the workload loop asks
        // HasFatalFailure before going on.
        ASSERT_EQ(walked, wanted) << what;
        ASSERT_EQ(indexed, wanted) << what;
    }

    int made = 0;
    Owned<Item> Make() { return New<Item>(made++); }
};

TEST_F(OwnedListTest, KeepsTheOrderOfAModelThroughEveryChangeWhicheverSideSlides)
{
    // Lists short and long, changed near the front, the back and the middle, so that each change slides either side
    // of the array, finds it full at either end and moves into a larger one or back to its front.
    struct Case {
        const char* what;
        size_t start; // items pushed first
        std::function<void(std::mt19937&, List&, std::vector<Owned<Item>>&)> step;
        int steps;
    };
    const auto insertAt = [this](List& list, std::vector<Owned<Item>>& model, size_t index) {
        Owned<Item> item = Make();
        // The model copies the handle first; the list then takes it by move, after which the local
        // one must not be used.
        model.insert(model.begin() + std::ptrdiff_t(index), item);
        list.insert(list.begin() + index, std::move(item));
    };
    const auto eraseAt = [](List& list, std::vector<Owned<Item>>& model, size_t index) {
        model.erase(model.begin() + std::ptrdiff_t(index));
        list.erase(list.begin() + index);
    };
    const auto moveFromTo = [](List& list, std::vector<Owned<Item>>& model, size_t from, size_t to) {
        // Keeps the item alive between the two model changes. The target index counts places after
        // the removal: moving 0 to 2 in a b c d gives b c a d.
        Owned<Item> moving = model[from];
        model.erase(model.begin() + std::ptrdiff_t(from));
        model.insert(model.begin() + std::ptrdiff_t(to), moving);
        list.move(from, to);
    };
    const std::vector<Case> cases {
        { "the first moved last, as a pool takes its oldest copy", 1400,
            [&](std::mt19937&, List& list, auto& model) { moveFromTo(list, model, 0, model.size() - 1); }, 5000 },
        { "one near the front moved last", 300,
            [&](std::mt19937& random, List& list, auto& model) {
                moveFromTo(list, model, random() % 8, model.size() - 1);
            },
            2000 },
        { "the last moved first", 200,
            [&](std::mt19937&, List& list, auto& model) { moveFromTo(list, model, model.size() - 1, 0); }, 700 },
        { "moves anywhere", 50,
            [&](std::mt19937& random, List& list, auto& model) {
                moveFromTo(list, model, random() % model.size(), random() % model.size());
            },
            3000 },
        { "taken from the front, put at the back", 40,
            [&](std::mt19937& random, List& list, auto& model) {
                // An even coin lets the length wander around its start; an empty list takes an
                // item whatever the coin says.
                if (random() % 2 && !model.empty())
                    eraseAt(list, model, 0);
                else
                    insertAt(list, model, model.size());
            },
            3000 },
        { "put at the front, taken from the back", 40,
            [&](std::mt19937& random, List& list, auto& model) {
                if (random() % 2 && !model.empty())
                    eraseAt(list, model, model.size() - 1);
                else
                    insertAt(list, model, 0);
            },
            3000 },
        { "put and taken anywhere, around the inside ones", 0,
            [&](std::mt19937& random, List& list, auto& model) {
                // Two steps in five erase, and inserting stops at six items, so the length stays
                // between 0 and 6 and crosses the list's inside capacity of 3 in both directions.
                if (random() % 5 < 2 && !model.empty())
                    eraseAt(list, model, random() % model.size());
                else if (random() % 4 == 0 && model.size() > 1)
                    moveFromTo(list, model, random() % model.size(), random() % model.size());
                else if (model.size() < 6)
                    insertAt(list, model, random() % (model.size() + 1));
            },
            3000 },
        { "grown and emptied again", 0,
            [&](std::mt19937& random, List& list, auto& model) {
                // Sixty-five steps grow the list and the next one empties it, so 600 steps make
                // nine full rounds of 66 and leave six items.
                if (model.size() > 64) {
                    while (!model.empty())
                        eraseAt(list, model, random() % model.size());
                } else {
                    insertAt(list, model, random() % (model.size() + 1));
                }
            },
            600 },
    };
    for (const Case& test : cases) {
        // A fresh generator for each workload keeps its steps the same when other rows are added
        // or removed.
        std::mt19937 random(7);
        const size_t live = LiveObjectCount();
        std::vector<Owned<Item>> model;
        {
            List list;
            for (size_t i = 0; i < test.start; ++i)
                insertAt(list, model, model.size());
            ExpectSame(list, model, test.what);
            for (int step = 0; step < test.steps; ++step) {
                test.step(random, list, model);
                ExpectSame(list, model, std::string(test.what) + ", step " + std::to_string(step));
                if (HasFatalFailure())
                    return;
            }
            // Held once by the list: cleared, it lets go of each, and the model's handles are the last.
            list.clear();
            ExpectSame(list, {}, test.what);
            EXPECT_EQ(LiveObjectCount() - live, model.size()) << test.what;
            model.clear();
            EXPECT_EQ(LiveObjectCount(), live) << test.what << ": every item freed";
            // And used again from the start of its array.
            for (size_t i = 0; i < 5; ++i)
                insertAt(list, model, i % 2 ? 0 : model.size());
            ExpectSame(list, model, std::string(test.what) + ", used again");
        }
        // The list went first, at the end of its scope, while the model still held the items.
        model.clear();
        EXPECT_EQ(LiveObjectCount(), live) << test.what << ": a list gone lets go of its items";
    }
}

} // namespace
} // namespace Engine::Testing
