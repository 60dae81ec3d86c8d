/*
 * Checks the red-dot graph itself, the badges that show its nodes, and the rules for heroes,
 * spells, relics, skins and gacha. A switch rule defined here gives an answer the test controls,
 * so links, content gates and badges can be tried without game data. The other tests change
 * balances, models or table rows and then ask the node again. Several cut a table down to a few
 * rows first, so that no other row can light the dot.
 */
#include "RedDotFixture.h"
#include "engine/base/DateTime.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_RelicGroup.h"
#include "game/tables/stat/SpecData_RelicLevel.h"
#include "game/ui/toolkit/reddot/RedDotChecker.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotController.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// A rule whose answer the test sets; it counts its evaluations.
class RedDotData_TestSwitch final : public RedDotData_Base {
public:
    // Listing _answer lets the graph text set it through "values", so a node can start out lit.
    FIELDS(RedDotData_TestSwitch, _answer)
    void Set(bool answer)
    {
        // Notifies even when the answer stays the same, which is how a test sees that equal
        // answers are pushed too.
        _answer = answer;
        SetDirtyAndNotify();
    }
    // Goes up once per IsHit call, so a test can tell whether the condition was asked at all.
    int evaluations = 0;

protected:
    // There is nothing to listen to: the answer changes through Set alone.
    void SubscribeEvents() override { }
    void UnsubscribeEvents() override { }
    bool IsHit() override
    {
        ++evaluations;
        return _answer;
    }

private:
    bool _answer = false;
};
// Makes the class name usable as a "type" in graph text; a name without a registered class is
// reported as a problem by Check.
REGISTER_RED_DOT(RedDotData_TestSwitch);

namespace {

class RedDotTest : public RedDotFixture { };

TEST(RedDotGraphTest, ABrokenGraphIsRefusedWithItsLines)
{
    const auto problems = RedDotGraph::Check(R"([
{"name": "A", "type": "RedDotData_Empty", "values": {"_LinkedRedDotList": ["B"]}},
{"name": "B", "type": "RedDotData_Empty", "values": {"_LinkedRedDotList": ["A", "Missing"]}},
{"name": "C", "type": "RedDotData_Nothing"}
])");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_NE(problems[0].what.find("no red-dot class RedDotData_Nothing"), std::string::npos);
    EXPECT_NE(problems[1].what.find("no node named Missing"), std::string::npos);
    EXPECT_NE(problems[2].what.find("closes a cycle"), std::string::npos);
    // A node that links to itself is the shortest cycle. Check returns the problems as a list,
    // while Load throws.
    EXPECT_THROW(
        RedDotGraph::Load(R"([{"name": "A", "type": "RedDotData_Empty", "values": {"_LinkedRedDotList": ["A"]}}])"),
        std::runtime_error);
    // An enum field is given by its name, here Gold.
    EXPECT_TRUE(RedDotGraph::Check(
        R"([{"name": "A", "type": "RedDotData_CurrencyOwned", "values": {"_currencyType": "Gold"}}])")
                    .empty());
}

TEST_F(RedDotTest, AChangeTravelsToEveryParentAndEveryUpdateReachesTheBadge)
{
    LoadGraph(R"([
{"name": "Leaf", "type": "RedDotData_TestSwitch"},
{"name": "Left", "type": "RedDotData_Empty", "values": {"_LinkedRedDotList": ["Leaf"]}},
{"name": "Right", "type": "RedDotData_Empty", "values": {"_LinkedRedDotList": ["Leaf"]}},
{"name": "Lonely", "type": "RedDotData_Empty"}
])");
    const auto listener = Engine::New<BadgeListener>();
    Node("Right").OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    // Asked before the change, so that an old answer kept by Left would show up below.
    EXPECT_FALSE(Node("Left").IsNotice());
    Node<RedDotData_TestSwitch>("Leaf").Set(true);
    EXPECT_TRUE(Node("Left").IsNotice());
    EXPECT_TRUE(Node("Right").IsNotice());
    // Setting the same answer again still sends a push to the parent's badge. The clock-driven
    // rules differ: there, a second without a change sends nothing.
    Node<RedDotData_TestSwitch>("Leaf").Set(true);
    EXPECT_EQ(listener->heard, (std::vector<bool> { true, true })) << "no change suppression";
    EXPECT_FALSE(Node("Lonely").IsNotice());
}

TEST_F(RedDotTest, AContentGateOpensOnlyOnItsOwnUnlockAndNeverForAContentOutOfService)
{
    auto& content = tables->Manager()->GetSpecData<SpecData_Content>()->datas;
    // Edits a copy of all rows and puts it back whole. The table needs at least three rows, for
    // the open, the closed and the unrelated content.
    std::vector<ContentData> rows(content.begin(), content.end());
    rows[1].NotUse = true;
    const int open = rows[0].ContentIndex, closed = rows[1].ContentIndex, other = rows[2].ContentIndex;
    content.Replace(rows);
    // Both nodes start with the answer true, so a dark dot can only come from the gate.
    LoadGraph(R"([
{"name": "Gated", "type": "RedDotData_TestSwitch", "values": {"_answer": true, "_contentIndex": )"
        + std::to_string(open) + R"(}},
{"name": "OutOfService", "type": "RedDotData_TestSwitch", "values": {"_answer": true, "_contentIndex": )"
        + std::to_string(closed) + R"(}}
])");
    auto& gated = Node<RedDotData_TestSwitch>("Gated");
    EXPECT_FALSE(gated.IsNotice());
    EXPECT_EQ(gated.evaluations, 0) << "a closed gate asks no condition";
    data->UserContentUnlockModel()->AddUnlocked(other);
    EXPECT_FALSE(gated.IsNotice());
    data->UserContentUnlockModel()->AddUnlocked(open);
    EXPECT_TRUE(gated.IsNotice());
    data->UserContentUnlockModel()->AddUnlocked(closed);
    // Marked dirty so that the false below comes from a new evaluation made after the unlock, not
    // from an earlier answer.
    Node("OutOfService").SetDirty();
    EXPECT_FALSE(Node("OutOfService").IsNotice());
}

TEST_F(RedDotTest, BadgesFollowTheirNodeWhileEnabledAndCheckersRecheckAfterTheClick)
{
    LoadGraph(R"([{"name": "Switch", "type": "RedDotData_TestSwitch"}])");
    auto& node = Node<RedDotData_TestSwitch>("Switch");
    const auto root = Build(R"(<RectTransform>
        <RectTransform id="live" with="RedDotController" redDotData="Switch" redDotObject="#liveDot"><Image id="liveDot" active="false"/></RectTransform>
        <RectTransform id="once" with="RedDotController" redDotData="Switch" redDotObject="#onceDot" checkEnable="false"><Image id="onceDot" active="false"/></RectTransform>
        <Button id="claim" with="RedDotChecker" redDotType="Switch" clickCheck="true" frameDelay="true"/>
      </RectTransform>)");
    Tick();
    const auto liveDot = root->Find("live/liveDot");
    node.Set(true);
    EXPECT_TRUE(liveDot->IsActiveSelf());
    // While this controller is inactive it misses the change to false. With checkEnable="false" it
    // does not ask again when enabled, so its dot still shows the true from before.
    root->Find("once")->SetActive(false);
    node.Set(false);
    root->Find("once")->SetActive(true);
    EXPECT_TRUE(root->Find("once/onceDot")->IsActiveSelf()) << "without check-on-enable it does not catch up";

    const int before = node.evaluations;
    // With frameDelay="true" the click itself evaluates nothing; the next tick does so exactly
    // once.
    root->Find("claim")->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_EQ(node.evaluations, before);
    Tick();
    EXPECT_EQ(node.evaluations, before + 1);
}

TEST_F(RedDotTest, TheHeroTabLightsForAnAffordableBaseHeroOnly)
{
    auto& heroes = tables->Manager()->GetSpecData<SpecData_HeroDef>()->datas;
    // Both rows are copied out because Replace below rewrites the table they come from. The table
    // must hold a hero with ParentIdx 0 and one with another parent, as the results are
    // dereferenced unchecked.
    const HeroDefData base = *heroes.First([](const HeroDefData& row) { return row.ParentIdx == 0; });
    const HeroDefData form = *heroes.First([](const HeroDefData& row) { return row.ParentIdx != 0; });
    heroes.Replace(std::vector<HeroDefData> { form, base });
    const auto price = tables->Manager()->GetSpecData<SpecData_HeroPurchase>()->GetPurchaseData(base.HeroIdx);
    LoadGraph(R"([{"name": "HeroTab", "type": "RedDotData_HeroUpgrade"}])");
    auto& tab = Node("HeroTab");
    EXPECT_FALSE(tab.IsNotice());
    // Give sets the balance and does not add to it: one short of the price is dark, the exact
    // price is lit.
    Give(price->CurrencyIndex, price->Cost - 1);
    EXPECT_FALSE(tab.IsNotice());
    Give(price->CurrencyIndex, price->Cost);
    EXPECT_TRUE(tab.IsNotice()) << "a currency change re-evaluates the tab";

    // Once the hero is owned, the tab no longer looks at the price but at the upgrade. Emptying
    // the balance removes whatever the purchase left over.
    data->UserHeroModel()->PurchaseHero(base.HeroIdx);
    Give(price->CurrencyIndex, 0);
    EXPECT_FALSE(tab.IsNotice()) << "level 1 wants gold and stones";
    Give(Gold, 100000);
    Give(HeroStone, 100000);
    EXPECT_TRUE(tab.IsNotice());
}

TEST_F(RedDotTest, TheSpellTabLightsForAnOwnedSpellBelowItsGradesMaximum)
{
    LoadGraph(R"([{"name": "SpellTab", "type": "RedDotData_LobbySpell"}])");
    auto& tab = Node("SpellTab");
    const auto spells = data->UserSpellModel();
    // Has to be a spell of the Common grade, since the maximum level below is looked up for that
    // grade.
    const int spell = 100001;
    spells->AddSpell(spell);
    Give(Gold, 1000000);
    // With gold and cards to spare, the level is the one thing left that can put the dot out.
    spells->SetCardCount(spell, 1000);
    EXPECT_TRUE(tab.IsNotice());
    const auto upgrades = tables->Manager()->GetSpecData<SpecData_SpellUpgrade>();
    spells->SetSpellLevel(spell, upgrades->GetMaxLevel(ESpellGrade::Common));
    EXPECT_FALSE(tab.IsNotice());
}

TEST_F(RedDotTest, RelicsLightWhenNewOrWhenALeaderLagsBehindItsMembers)
{
    auto& relics = tables->Manager()->GetSpecData<SpecData_Relic>()->datas;
    const auto groups = tables->Manager()->GetSpecData<SpecData_RelicGroup>();
    ASSERT_FALSE(groups->datas.empty());
    const RelicGroupData group = groups->datas[0];
    ASSERT_FALSE(group.MembersIdx.empty());
    RelicData leader = *relics.First([&](const RelicData& row) { return row.RelicIdx == group.LeaderIdx; });
    // With the leader as the only row, members cannot light the dot themselves, while their levels
    // still count through the model.
    relics.Replace(std::vector<RelicData> { leader });
    LoadGraph(R"([{"name": "Relics", "type": "RedDotData_RelicUpgrade"}])");
    auto& node = Node("Relics");
    const auto model = data->UserRelicModel();
    for (const int member : group.MembersIdx)
        model->SetLevel(member, 2);
    model->SetLevel(leader.RelicIdx, 2);
    Give(Gold, 1000000);
    EXPECT_FALSE(node.IsNotice()) << "a leader at its members' lowest level cannot be raised";
    // The leader at 1 is below its members' lowest level of 2, so it can be raised and the gold is
    // there to pay for it.
    model->SetLevel(leader.RelicIdx, 1);
    EXPECT_TRUE(node.IsNotice());
    Give(Gold, 0);
    model->SetLevel(leader.RelicIdx, 2);
    EXPECT_FALSE(node.IsNotice());
    model->UnlockRelic(group.MembersIdx[0] + 100000); // a relic the table does not list changes nothing
    EXPECT_FALSE(node.IsNotice());
}

TEST_F(RedDotTest, SkinDotsLightForANewSkinOfTheirKindAndTheCaptainsAlsoForAnUpgradeItsCardsAllow)
{
    const auto skins = tables->Manager()->GetSpecData<SpecData_CommanderSkin>();
    const auto upgrades = tables->Manager()->GetSpecData<SpecData_CommanderSkinUpgrade>();
    const auto captainSkins = data->UserCommanderSkinModel();
    // Each condition serves a later step: the skin must be shown and not yet owned to count as
    // new, and must have a second level to allow an upgrade.
    const auto shown = skins->datas.First([&](const CommanderSkinData& row) {
        return row.IsShow && row.MaxLevel > 1 && !captainSkins->IsOwned(row.CommanderSkinIdx);
    });
    ASSERT_TRUE(shown);
    const int captainSkin = shown->CommanderSkinIdx;
    const int need = upgrades->GetNeedCount(1);
    // A need of 0 would already allow the upgrade without cards and keep the dot lit after the
    // skin was seen.
    ASSERT_GT(need, 0);
    LoadGraph(R"([{"name": "HeroSkin", "type": "RedDotData_HeroSkinNew"},
                  {"name": "CaptainSkin", "type": "RedDotData_SkinNew"}])");
    auto& heroDot = Node("HeroSkin");
    auto& captainDot = Node("CaptainSkin");
    const auto heroSkins = data->UserHeroSkinModel();

    heroSkins->ObtainSkin(1, 1001);
    EXPECT_TRUE(heroDot.IsNotice());
    EXPECT_FALSE(captainDot.IsNotice()) << "a hero skin is not the captain's";
    // Clears the mark of a new skin; nothing here takes the skin away again.
    heroSkins->MarkNewAcquiredSeen(1001);
    EXPECT_FALSE(heroDot.IsNotice());

    captainSkins->ObtainSkin(captainSkin);
    EXPECT_TRUE(captainDot.IsNotice());
    EXPECT_FALSE(heroDot.IsNotice());
    captainSkins->MarkNewAcquiredSeen(captainSkin);
    EXPECT_FALSE(captainDot.IsNotice());
    captainSkins->SetCardCount(captainSkin, need);
    EXPECT_TRUE(captainDot.IsNotice()) << "enough cards for the next level";
    captainSkins->SetLevel(captainSkin, shown->MaxLevel);
    EXPECT_FALSE(captainDot.IsNotice()) << "a skin at its maximum level has nothing to upgrade";
}

TEST_F(RedDotTest, TheFreeRelicDrawLightsAgainOnTheSecondTheCooldownEnds)
{
    LoadGraph(R"([{"name": "Free", "type": "RedDotData_RelicGachaFree", "values": {"_adsCooldownHours": 12}}])");
    auto& node = Node("Free");
    EXPECT_TRUE(node.IsNotice()) << "never watched";
    const auto clock = hub->GetEvent<TimeEventChannel>();
    clock->SetClock(*Engine::DateTime::ParseIso("2026-12-28T12:00:00Z"));
    const Engine::DateTime now = clock->GetNow();
    // 11 of the 12 hours have passed, so an hour is left and the dot is dark.
    data->UserShopPurchaseModel()->SetRelicGachaAdsWatchTime(now.AddHours(-11));
    EXPECT_FALSE(node.IsNotice());
    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    clock->OnSecondChanged.Raise(now);
    EXPECT_TRUE(listener->heard.empty()) << "no change, no notice";
    // Exactly 12 hours ago counts as over, because the limit itself is included.
    data->UserShopPurchaseModel()->SetRelicGachaAdsWatchTime(now.AddHours(-12));
    // Setting the watch time has already pushed an answer. The list is emptied so that the next
    // check sees just what the second event sends.
    listener->heard.clear();
    clock->OnSecondChanged.Raise(now);
    EXPECT_TRUE(listener->heard.empty()) << "the watch-time event already re-evaluated it";
    EXPECT_TRUE(node.IsNotice());
}

TEST_F(RedDotTest, AGachaButtonWantsItsMultipleOfTheSingleCost)
{
    LoadGraph(R"([
{"name": "One", "type": "RedDotData_GachaButton"},
{"name": "Ten", "type": "RedDotData_GachaButton", "values": {"_multiplier": 10}},
{"name": "None", "type": "RedDotData_GachaButton", "values": {"_multiplier": 0}}
])");
    // Ten stays dark at 9 and lights at 10, so a single draw costs 1 here and ten cost 10 x 1. One
    // uses the default multiplier.
    Give(90005, 9);
    EXPECT_TRUE(Node("One").IsNotice());
    EXPECT_FALSE(Node("Ten").IsNotice());
    Give(90005, 10);
    EXPECT_TRUE(Node("Ten").IsNotice());
    // A multiplier of 0 does not mean free: the node stays dark although any balance would cover a
    // cost of 0.
    EXPECT_FALSE(Node("None").IsNotice());
}

} // namespace

} // namespace Morvane::Template::Testing
