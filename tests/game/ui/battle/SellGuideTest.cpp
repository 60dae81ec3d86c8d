#include "HudFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/SpellBoardSellFtueGuide.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The HUD's spell board with its first-play guide, over the shipped tables and a new player's models.
class SellGuideTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        stats = StartStatCalculator();
        hud = Build("ui/battle/BattleHud");
        Tick();
        guide = Find(*hud, "sellGuide")->GetComponent<SpellBoardSellFtueGuide>();
        model = userData->UserInGameModel();
    }
    bool FingerShown() const { return Shown(*hud, "sellGuideFingerImage"); }
    using Target = SpellBoardFtueTargeting::Target;

    Engine::Owned<StatCalculator> stats;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<SpellBoardSellFtueGuide> guide;
    Engine::Ref<UserInGameModel> model;
};

TEST_F(SellGuideTest, AFullBoardPointsAtASpellToMergeElseAtTheLowestToSell)
{
    // Not full: no guidance.
    model->AddSpell(100001, true); // a common fire spell
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Idle);
    EXPECT_FALSE(FingerShown());

    model->SetSpellCount(stats->GetInGameMaxSpellCount(-1));
    model->AddSpell(100007, true); // a common water spell: water comes first within a grade
    EXPECT_EQ(guide->CurrentTarget(), (Target { ESpellElement::Water, 0 }));
    EXPECT_FALSE(guide->IsMergeMode());
    EXPECT_TRUE(FingerShown());

    // Three fire copies can merge: the guide points there instead, and the second tap is the same slot.
    model->AddSpell(100001, true);
    model->AddSpell(100001, true);
    EXPECT_EQ(guide->CurrentTarget(), (Target { ESpellElement::Fire, 0 }));
    EXPECT_TRUE(guide->IsMergeMode());
    guide->HandleSlotClicked(ESpellElement::Water, 0); // elsewhere: nothing changes
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Slot);
    guide->HandleSlotClicked(ESpellElement::Fire, 0);
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Second);
    guide->HandleSlotClicked(ESpellElement::Water, 0); // the focus moved away: back to the slot
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Slot);

    // Room on the board: the finger hides.
    model->SetSpellCount(3);
    model->AddSpell(100007, true);
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Idle);
    EXPECT_FALSE(FingerShown());
}

TEST_F(SellGuideTest, OnlyMythicSinglesOrThreeTriesGiveNoGuidance)
{
    model->SetSpellCount(stats->GetInGameMaxSpellCount(-1));
    model->AddSpell(100006, true); // a mythic fire spell, alone
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Idle);

    const auto unlocks = userData->UserContentUnlockModel();
    for (int i = 0; i < SpellBoardSellFtueGuide::StageTryCountExclusive; ++i)
        unlocks->IncreaseStageTryCount();
    EXPECT_FALSE(guide->IsEligible());
    model->AddSpell(100001, true);
    guide->Evaluate();
    EXPECT_EQ(guide->CurrentPhase(), SpellBoardSellFtueGuide::Phase::Idle);
}

} // namespace
} // namespace Morvane::Template
