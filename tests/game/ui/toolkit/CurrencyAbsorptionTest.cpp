/*
 * Tests the icons that fly from a reward to its currency counter. Request sends an index, an
 * amount and a start position over the channel; the manager takes icons from the pool and flies
 * them to the target registered for that index, and each landing raises OnCurrencyArrived. Targets
 * come and go with the active state of their nodes, and a request without a target waits about a
 * second for one.
 */
#include "ToolkitFixture.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/ui/toolkit/absorption/CurrencyAbsorptionManager.h"
#include "game/ui/toolkit/absorption/CurrencyAbsorptionTarget.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using Engine::Ref;

constexpr const char* Key = CurrencyAbsorptionManager::POOL_KEY;

class Arrivals final : public Engine::Object {
public:
    // Adds one entry for each icon that lands, so the size of the list is the number of landings.
    void Take(const int32_t& index, const ERewardType&) { indices.push_back(index); }
    std::vector<int32_t> indices;
};

/// The absorption layer from the content on the overlay canvas, and targets made from a one-line template.
class CurrencyAbsorptionTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        channel = hub->GetEvent<CurrencyAbsorptionEventChannel>();
        const Engine::TemplateInstance layer
            = Engine::TemplateLibrary::Instantiate("ui/toolkit/CurrencyAbsorption", &canvas->GetNode());
        manager = layer.root->GetComponent<CurrencyAbsorptionManager>();
        ASSERT_TRUE(manager);
        channel->OnCurrencyArrived.Subscribe(arrivals.Get(), &Arrivals::Take);
        // The index is a template parameter with a default of 1; MakeTarget overrides it, so one
        // template serves targets of different rewards.
        Engine::TemplateLibrary::Add("test/Target", "test/Target.xml",
            R"(<RectTransform params="index=1" with="CurrencyAbsorptionTarget" rewardIndex="${index}" targetTransform="" sizeDelta="60, 60"/>)");
    }
    Ref<CurrencyAbsorptionTarget> MakeTarget(int index, glm::vec2 at)
    {
        Engine::InstantiateOptions options;
        options.parameters["index"] = std::to_string(index);
        Engine::TemplateInstance made
            = Engine::TemplateLibrary::Instantiate("test/Target", &canvas->GetNode(), options);
        const auto target = made.root->GetComponent<CurrencyAbsorptionTarget>();
        made.root->SetPosition({ at.x, at.y, 0 });
        return target;
    }
    void Request(int index, int64_t amount) { channel->RequestAbsorption({ index, amount, { 540, 960, 0 } }); }

    Ref<CurrencyAbsorptionEventChannel> channel;
    Ref<CurrencyAbsorptionManager> manager;
    Engine::Owned<Arrivals> arrivals = Engine::New<Arrivals>();
};

TEST_F(CurrencyAbsorptionTest, TheIconCountGrowsWithTheAmountUpToItsCap)
{
    // Zero and negative amounts still give the least count of 3. The steps are uneven: 999 gives
    // 13 but 1'000 gives 18, and from 5'000 on the count stays at 20.
    const std::vector<std::pair<int64_t, int>> cases { { -5, 3 }, { 0, 3 }, { 1, 3 }, { 2, 3 }, { 9, 5 }, { 10, 7 },
        { 50, 9 }, { 100, 11 }, { 999, 13 }, { 1'000, 18 }, { 5'000, 20 }, { 9'999, 20 }, { 10'000, 20 } };
    for (const auto& [amount, count] : cases)
        EXPECT_EQ(manager->CalculateIconCount(amount), count) << amount;
}

TEST_F(CurrencyAbsorptionTest, IconsBurstOutHoverAndLandOnTheirCounterOnePopEach)
{
    const auto target = MakeTarget(1, { 100, 1800 });
    Request(1, 5);
    Tick();
    EXPECT_EQ(pool->GetActiveCount(Key), 5);
    // 0.15 + 0.2 + 0.5 + 0.5 s, the last icon 4 × 0.02 s later.
    Ticks(80);
    // At 60 frames a second the first icon's 1.35 s are 81 frames, so none has landed 80 frames
    // after they appeared. Six more bring in the first, and the last, 0.08 s or about 5 frames
    // behind it, is down within the next ten.
    EXPECT_TRUE(arrivals->indices.empty());
    Ticks(6);
    EXPECT_FALSE(arrivals->indices.empty());
    Ticks(10);
    EXPECT_EQ(arrivals->indices, std::vector<int32_t>(5, 1));
    EXPECT_EQ(pool->GetActiveCount(Key), 0);
    EXPECT_GT(target->GetNode().LocalScale().x, 1.0f); // popping
}

TEST_F(CurrencyAbsorptionTest, ARequestWaitsUpToASecondForItsTarget)
{
    Request(2, 1);
    Ticks(30);
    EXPECT_EQ(manager->WaitingCount(), 1u);
    // The new target takes the waiting request at once, before a frame has run; the icons appear
    // in the next one.
    MakeTarget(2, { 100, 100 });
    EXPECT_EQ(manager->WaitingCount(), 0u);
    Tick();
    EXPECT_EQ(pool->GetActiveCount(Key), 3);

    Request(3, 1);
    Ticks(66); // past the deadline and the next check
    EXPECT_EQ(manager->WaitingCount(), 0u);
    MakeTarget(3, { 100, 100 });
    // Longer than a whole flight of three icons, about 84 frames, so a request that had outlived
    // its deadline would be seen landing.
    Ticks(120);
    EXPECT_EQ(std::count(arrivals->indices.begin(), arrivals->indices.end(), 3), 0);
}

TEST_F(CurrencyAbsorptionTest, TheLastTargetOfAnIndexTakesTheIconsAndBothPop)
{
    const auto first = MakeTarget(4, { 100, 100 });
    const auto second = MakeTarget(4, { 900, 1800 });
    first->GetNode().SetActive(false); // unregistering the earlier one leaves the later in place
    first->GetNode().SetActive(true);
    // Switching a node off and on registers its target again, so second is now the latest.
    // Switching first off afterwards must not take second's place away.
    second->GetNode().SetActive(false);
    second->GetNode().SetActive(true);
    first->GetNode().SetActive(false);
    Request(4, 1);
    Tick();
    EXPECT_EQ(pool->GetActiveCount(Key), 3);
    Ticks(84);
    EXPECT_GT(second->GetNode().LocalScale().x, 1.0f);
    Ticks(20);
    EXPECT_EQ(arrivals->indices.size(), 3u);
}

} // namespace
} // namespace Morvane::Template::Testing
