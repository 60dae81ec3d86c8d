/*
 * Checks that an aggro reward is paid once per index and day, however many slots show it. Three
 * slots, two of them sharing an index, are clicked, and the currency balance and the claimed look
 * of each are compared before and after a daily reset of the purchase model.
 */
#include "PlayerDataFixture.h"
#include "engine/ui/Selectable.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/stage/SpecData_AggroReward.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using AggroRewardSlotTest = PlayerDataFixture;

TEST_F(AggroRewardSlotTest, AClaimGrantsOnceAndGreysEverySlotOfTheSameIndexUntilTheDailyReset)
{
    const auto row = tables->Manager()->GetSpecData<SpecData_AggroReward>()->GetDataByAggroIndex(1);
    ASSERT_TRUE(row);
    const auto root = Build(R"(<RectTransform>
        <AggroRewardSlot id="one" index="1"/><AggroRewardSlot id="twin" index="1"/><AggroRewardSlot id="other" index="2"/>
      </RectTransform>)");
    Tick();
    const auto button = [&](const char* slot) {
        return root->Find(std::string(slot) + "/claimButton")->GetComponent<Engine::UI::Button>();
    };
    // The reward is measured as a difference, so the test holds whatever balance the player starts
    // with.
    const int64_t before = currency->GetCurrencyAmount(row->RewardIndex);
    button("one")->Click();
    // Three clicks reach index 1, two on one slot and one on its twin, yet the balance may rise by
    // a single RewardAmount.
    button("one")->Click();
    button("twin")->Click();
    EXPECT_EQ(currency->GetCurrencyAmount(row->RewardIndex), before + row->RewardAmount) << "granted once";
    EXPECT_FALSE(button("twin")->IsInteractable());
    EXPECT_TRUE(root->Find("twin/claimedPanel")->IsActiveSelf());
    EXPECT_TRUE(button("other")->IsInteractable());

    // The latest possible time counts as a new day whenever the last reset was.
    data->UserIapPurchaseModel()->PerformDailyResetIfNeeded(Engine::DateTime::MaxValue());
    EXPECT_TRUE(button("one")->IsInteractable()) << "the day's reset frees the slots without reopening";
    EXPECT_FALSE(root->Find("one/claimedPanel")->IsActiveSelf());
}

} // namespace
} // namespace Morvane::Template::Testing
