#include "engine/base/CachedCast.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Testing {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Talks {
    virtual ~Talks() = default;
    virtual int Talk() const = 0;
};
struct Walks {
    virtual ~Walks() = default;
    int steps = 0;
};
struct Dog final : Base, Walks, Talks {
    int Talk() const override { return 1; }
};
struct Fish final : Base {
};
struct Parrot final : Base, Talks {
    int Talk() const override { return 2; }
};
/// Two `Base` parts, so a cast's answer depends on which part it starts from.
struct LeftBase : Base {
};
struct RightBase : Base {
};
struct Twice final : LeftBase, RightBase, Talks {
    int Talk() const override { return 3; }
};

/// A virtual base sits at a different place in each class that derives from it, and, while a part is being built,
/// where that part's own layout puts it.
struct Shown : virtual Base {
    Shown();
    Walks* walksWhileBuilt = nullptr;
    Shown* shownWhileBuilt = nullptr;
};
struct Gauge : virtual Base, Walks {
    int fill = 0;
};
struct ShownGauge final : Gauge, Shown {
};

Shown::Shown()
{
    // Built inside a ShownGauge, this part does not know yet that it is one: no Walks, and Base where a ShownGauge
    // puts it, not where a Shown alone has it.
    Base* base = this;
    walksWhileBuilt = CachedCast<Walks>(base);
    shownWhileBuilt = CachedCast<Shown>(base);
}

// Each cast runs twice: the first asks dynamic_cast and remembers, the second answers from the table, and both must
// agree with dynamic_cast, for hits, misses and parts at different places in the object.
TEST(CachedCast, AnswersAsDynamicCastDoesForEveryKindAndEveryPart)
{
    Dog dog;
    Fish fish;
    Parrot parrot;
    Twice twice;
    ShownGauge shownGauge;
    Shown shown;
    Base* parts[] = { &dog, &fish, &parrot, static_cast<LeftBase*>(&twice), static_cast<RightBase*>(&twice),
        static_cast<Base*>(&shownGauge), static_cast<Base*>(&shown) };
    for (int round = 0; round < 2; ++round)
        for (Base* part : parts) {
            EXPECT_EQ(CachedCast<Talks>(part), dynamic_cast<Talks*>(part));
            EXPECT_EQ(CachedCast<Walks>(part), dynamic_cast<Walks*>(part));
            EXPECT_EQ(CachedCast<const Dog>(static_cast<const Base*>(part)), dynamic_cast<const Dog*>(part));
            EXPECT_EQ(CachedCast<RightBase>(part), dynamic_cast<RightBase*>(part));
            EXPECT_EQ(CachedCast<Shown>(part), dynamic_cast<Shown*>(part));
            EXPECT_EQ(CachedCast<Gauge>(part), dynamic_cast<Gauge*>(part));
        }
    EXPECT_EQ(CachedCast<Talks>(static_cast<Base*>(&parrot))->Talk(), 2);
    EXPECT_EQ(CachedCast<Talks>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(CachedCast<Base>(static_cast<Base*>(&fish)), &fish) << "an up-cast needs no look-up";
    EXPECT_EQ(CachedCast<Walks>(static_cast<Walks*>(&shownGauge)), static_cast<Walks*>(&shownGauge));
    EXPECT_EQ(CachedCast<Shown>(static_cast<Walks*>(&shownGauge)), static_cast<Shown*>(&shownGauge));
}

// A standalone Shown is built first, so the table holds its answers when the part inside a ShownGauge is built, and
// the other way round: neither may take the other's.
TEST(CachedCast, AnswersForAPartUnderConstructionAsForThatPartAlone)
{
    for (int round = 0; round < 2; ++round) {
        const auto alone = std::make_unique<Shown>();
        const auto inside = std::make_unique<ShownGauge>();
        EXPECT_EQ(alone->walksWhileBuilt, nullptr);
        EXPECT_EQ(inside->walksWhileBuilt, nullptr) << "a Walks part is not there while the Shown part is built";
        EXPECT_EQ(alone->shownWhileBuilt, alone.get());
        EXPECT_EQ(inside->shownWhileBuilt, static_cast<Shown*>(inside.get()));
        EXPECT_EQ(CachedCast<Walks>(static_cast<Base*>(inside.get())), static_cast<Walks*>(inside.get()));
    }
}

/// Many kinds, so that pairs of (kind, target) share slots of the table and threads overwrite each other's answers.
template <int N> struct Kind final : Base, Talks {
    int Talk() const override { return N; }
    std::array<char, N % 7 * 8> padding {};
};

template <int... N> std::vector<std::unique_ptr<Base>> MakeKinds(std::integer_sequence<int, N...>)
{
    std::vector<std::unique_ptr<Base>> kinds;
    (kinds.push_back(std::make_unique<Kind<N>>()), ...);
    return kinds;
}

TEST(CachedCast, ThreadsThatShareTheTableEachGetDynamicCastsAnswer)
{
    const std::vector<std::unique_ptr<Base>> kinds = MakeKinds(std::make_integer_sequence<int, 240>());
    std::vector<std::thread> threads;
    std::array<int, 4> wrong {};
    for (size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&kinds, &wrong, t] {
            for (int round = 0; round < 200; ++round)
                for (size_t i = 0; i < kinds.size(); ++i) {
                    Base* part = kinds[(i * 7 + t * 31 + size_t(round)) % kinds.size()].get();
                    const Talks* talks = CachedCast<Talks>(part);
                    if (talks != dynamic_cast<Talks*>(part) || CachedCast<Walks>(part) != nullptr
                        || CachedCast<Fish>(part) != nullptr)
                        ++wrong[t];
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, (std::array<int, 4> {}));
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(CachedCast<Talks>(kinds[i].get())->Talk(), int(i));
}

} // namespace
} // namespace Engine::Testing
