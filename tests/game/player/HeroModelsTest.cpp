/*
 * Covers the saved models of heroes, the captain and their skins, together with the evaluators
 * that decide on notice marks and visibility. The tests build small tables from JSON, change a
 * model, and compare the raised events, the version and the saved text. Hero records and hero
 * skins are kept under the base hero, which the hero table supplies; the captain has a single
 * record and wears one skin at a time. The evaluators hold on to the model, tables or clock and
 * are asked again after each change, so their answers must follow the current state.
 */
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/ModelTesting.h"
#include "game/player/hero/CommanderSkinNoticeEvaluator.h"
#include "game/player/hero/CommanderSkinVisibilityEvaluator.h"
#include "game/player/hero/HeroSkinNoticeEvaluator.h"
#include "game/player/hero/HeroSkinVisibilityEvaluator.h"
#include "game/player/hero/UserCommanderModel.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/tables/skin/SpecData_HeroSkin.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Strings = std::vector<std::string>;

/// A base hero 20200 with its form 20201.
std::shared_ptr<SpecData_HeroDef> HeroTable()
{
    auto table = std::make_shared<SpecData_HeroDef>();
    // Only the second row names a parent. Calls made with 20201 are therefore redirected to 20200,
    // which has no parent and stands for itself.
    ApplyTableJson(*table, R"([{"Idx":1,"HeroIdx":20200},{"Idx":2,"HeroIdx":20201,"ParentIdx":20200}])");
    return table;
}

using HeroModelsTest = Testing::PlayerModelTest;

TEST_F(HeroModelsTest, AFormAndItsBaseHeroShareOneRecordAndReadsCreateNothing)
{
    auto heroes = Make<UserHeroModel>();
    heroes->SpecHeroDef = HeroTable();
    events.Watch(heroes->OnHeroUnlock, "Unlock");
    events.Watch(heroes->OnHeroLevelChanged, "Level");
    events.Watch(heroes->OnHeroPurchased, "Purchased");

    // Reading a hero without a record answers with defaults: level 1, no experience, locked. The
    // text stays an empty list, so looking at a hero never writes to the save.
    EXPECT_EQ(heroes->GetHeroLevel(20201), 1);
    EXPECT_EQ(heroes->GetHeroExp(20201), 0);
    EXPECT_FALSE(heroes->IsUnlockHero(20201));
    EXPECT_EQ(heroes->ToString(), "[]");
    const int version = heroes->ChangeVersion();

    heroes->SetHeroLevel(20201, 4); // creates the base record, then stores
    EXPECT_EQ(heroes->ChangeVersion(), version + 2);
    heroes->UnlockHero(20200);
    heroes->UnlockHero(20201);
    heroes->PurchaseHero(20201);
    heroes->PurchaseHero(20200);
    heroes->AddHeroLevel(20200, 1);
    // Every event carries the base index, whichever index the call used. A repeated unlock is
    // announced again, while the second purchase is silent. The level ends at 4 + 1 = 5.
    EXPECT_EQ(events.Take(),
        (Strings { "Level(20200)", "Unlock(20200)", "Unlock(20200)", "Purchased(20200)", "Level(20200)" }));
    EXPECT_TRUE(heroes->HasHero(20200));
    EXPECT_FALSE(heroes->HasHero(20201)); // exactly that index
    EXPECT_EQ(
        heroes->ToString(), R"([{"_heroIndex":20200,"_heroLevel":5,"_heroExp":0,"_unlock":true,"_isPurchased":true}])");

    heroes->AddHero(777); // without the table's knowledge an index is its own base
    std::vector<int> indices, levels;
    heroes->CollectHeroLevels(indices, levels);
    // Hero 777 has a record but was neither unlocked nor bought, so the collected lists and the
    // level sum leave it out.
    EXPECT_EQ(indices, std::vector<int> { 20200 });
    EXPECT_EQ(levels, std::vector<int> { 5 });
    EXPECT_EQ(heroes->GetPurchasedHeroLevelSum(), 5);
    EXPECT_EQ(heroes->GetUnlockHeros(), std::vector<int> { 20200 });
    // This accessor does create a missing record, unlike the reads above. That makes three in the
    // list: 20200, 777 and 31337.
    EXPECT_EQ(heroes->GetHeroData(31337)._heroLevel, 1);
    EXPECT_EQ(heroes->GetHeroDataList().size(), 3u);
}

TEST_F(HeroModelsTest, AHeroSkinIsWornInPlaceOfItsHerosOthersOnlyAndNothingWornIsNoList)
{
    auto skins = Make<UserHeroSkinModel>();
    skins->SpecHeroDef = HeroTable();
    events.Watch(skins->OnSkinObtained, "Obtained");
    events.Watch(skins->OnEquippedChanged, "Equipped");
    events.Watch(skins->OnSkinNewMarkChanged, "Seen");

    // Nothing worn is reported as no list at all, whereas nothing owned is an empty list; callers
    // have to tell the two apart.
    EXPECT_EQ(skins->CollectEquippedSkinIndices(), std::nullopt);
    EXPECT_EQ(skins->CollectOwnedSkinIndices(), std::vector<int> {});
    skins->ObtainSkin(20201, 501); // stored under the base hero
    skins->ObtainSkin(20200, 502);
    skins->ObtainSkin(20300, 601);
    // Skin 501 already belongs to hero 20200, and ownership is looked up by the skin alone, so
    // obtaining it again for another hero neither adds a record nor moves it.
    skins->ObtainSkin(20300, 501); // owned: nothing
    EXPECT_FALSE(skins->TryEquip(999));
    EXPECT_TRUE(skins->TryEquip(501));
    EXPECT_TRUE(skins->TryEquip(601));
    EXPECT_TRUE(skins->TryEquip(502)); // takes 501 off, leaves 601
    EXPECT_TRUE(skins->TryEquip(502)); // worn: no event
    EXPECT_EQ(skins->GetEquippedSkinIdx(20201), 502);
    EXPECT_EQ(skins->CollectEquippedSkinIndices(), (std::vector<int> { 502, 601 }));
    skins->Unequip(20201);
    const int version = skins->ChangeVersion();
    skins->Unequip(20201); // nothing worn: no event, no save
    EXPECT_EQ(skins->ChangeVersion(), version);
    skins->MarkNewAcquiredSeen(501);
    skins->MarkNewAcquiredSeen(501);
    // Taking 501 off in favour of 502 raises just one event, for the skin put on. An explicit
    // removal is reported with skin 0. Obtaining an owned skin and marking a seen one again leave
    // no trace.
    EXPECT_EQ(events.Take(),
        (Strings { "Obtained(501)", "Obtained(502)", "Obtained(601)", "Equipped(20200,501)", "Equipped(20300,601)",
            "Equipped(20200,502)", "Equipped(20200,0)", "Seen(501)" }));

    const HeroSkinNoticeEvaluator notice(Engine::Ref<UserHeroSkinModel>(skins), HeroTable());
    EXPECT_FALSE(notice.IsNotice(501));
    // Skin 502 was worn and taken off but still counts as new: only MarkNewAcquiredSeen removes
    // the mark. The form 20201 shares the notice of its base hero.
    EXPECT_TRUE(notice.IsNotice(502));
    EXPECT_TRUE(notice.HasNotice(20201));
    EXPECT_FALSE(notice.IsNotice(999));
    EXPECT_TRUE(notice.HasAnyNotice());
    EXPECT_EQ(skins->ToString(),
        R"([{"_heroIdx":20200,"_skinIdx":501,"_isEquipped":false,"_isNewAcquired":false},)"
        R"({"_heroIdx":20200,"_skinIdx":502,"_isEquipped":false,"_isNewAcquired":true},)"
        R"({"_heroIdx":20300,"_skinIdx":601,"_isEquipped":true,"_isNewAcquired":true}])");
    // A parsed record keeps the record's default, not the obtained one.
    skins->FromString(R"([{"_heroIdx":20300,"_skinIdx":601}])");
    EXPECT_FALSE(skins->IsNewAcquired(601));
    // The evaluator was built before the model was loaded anew, yet it answers from the new
    // content, because it reads the model on each call.
    EXPECT_FALSE(notice.HasAnyNotice());
}

TEST_F(HeroModelsTest, TheCaptainsRankStartsItsSlotsOverAndSlotsOutsideTheRecordAreIgnored)
{
    auto commander = Make<UserCommanderModel>();
    events.Watch(commander->OnCommanderLevelChanged, "Level");
    events.Watch(commander->OnUpgradeRankChanged, "Rank");
    events.Watch(commander->OnUpgradeSlotChanged, "Slot");
    EXPECT_EQ(commander->ToString(),
        R"({"_commanderLevel":0,"_commanderExp":0,"_upgradeRank":1,"_upgradeSlotLevel":[0,0,0]})");

    const int version = commander->ChangeVersion();
    commander->SetCommanderLevel(0);
    EXPECT_EQ(commander->ChangeVersion(), version);
    commander->AddUpgradeSlotLevel(1);
    commander->AddUpgradeSlotLevel(1);
    // The record has three slots, 0 to 2. Writes to any other slot are dropped without an event,
    // and reading one gives 0.
    for (const int slot : { 3, -1, 100 })
        commander->SetUpgradeSlotLevel(slot, 9);
    EXPECT_EQ(commander->GetUpgradeSlotLevel(-1), 0);
    EXPECT_EQ(commander->GetUpgradeSlotLevel(1), 2);
    // Going up a rank sets all slots back to 0 and reports the rank first and then every slot, so
    // a listener can refresh each of them.
    commander->AddUpgradeRank(1);
    EXPECT_EQ(events.Take(), (Strings { "Slot(1)", "Slot(1)", "Rank(2)", "Slot(0)", "Slot(1)", "Slot(2)" }));
    EXPECT_EQ(commander->CollectUpgradeSlotLevels(), (std::vector<int> { 0, 0, 0 }));

    commander->FromString(R"({"_commanderLevel":7,"_upgradeSlotLevel":[4]})"); // an older, shorter slot list
    commander->OnDataLoaded();
    // The loaded list has one slot and is not filled up to three. Slot 2 therefore lies outside
    // the record, and the write raises no event, as the list below shows.
    commander->SetUpgradeSlotLevel(2, 1);
    EXPECT_EQ(commander->GetUpgradeSlotLevel(0), 4);
    // Loading announces the level and the rank, with the rank falling back to 1 because the text
    // leaves it out. Slots are not announced one by one.
    EXPECT_EQ(events.Take(), (Strings { "Level(7)", "Rank(1)" }));
    commander->ResetData();
    EXPECT_EQ(events.Take(), (Strings { "Level(0)", "Rank(1)" }));
}

TEST_F(HeroModelsTest, TheDefaultCaptainSkinIsOwnedSeenAndWornOnlyWhenNothingElseIs)
{
    auto skins = Make<UserCommanderSkinModel>();
    events.Watch(skins->OnEquippedChanged, "Equipped");
    events.Watch(skins->OnSkinLevelChanged, "Level");
    // Index 0 means that there is no default skin, and no record is made for it.
    skins->EnsureDefaultOwned(0);
    EXPECT_EQ(skins->ToString(), "[]");
    skins->SetLevel(600002, 3); // not owned: nothing
    skins->ObtainSkin(600002);
    EXPECT_TRUE(skins->TryEquip(600002));
    // Another skin is worn already, so the default is only added: owned, not marked as new, and
    // not put on.
    skins->EnsureDefaultOwned(600001);
    EXPECT_TRUE(skins->IsOwned(600001));
    EXPECT_FALSE(skins->IsNewAcquired(600001));
    EXPECT_EQ(skins->GetEquippedSkinIdx(), 600002);
    EXPECT_TRUE(skins->TryEquip(600001)); // takes every other off
    EXPECT_FALSE(skins->IsEquipped(600002));
    skins->AddLevel(600002, 2);
    // The captain wears one skin, so equipping the default takes off 600002, but only the skin put
    // on is reported. The level change for the skin not yet owned is missing here, and 1 + 2 gives
    // level 3.
    EXPECT_EQ(events.Take(), (Strings { "Equipped(600002)", "Equipped(600001)", "Level(600002)" }));
    std::vector<int> indices, levels;
    skins->CollectSkinLevels(indices, levels);
    EXPECT_EQ(indices, (std::vector<int> { 600002, 600001 }));
    EXPECT_EQ(levels, (std::vector<int> { 3, 1 }));

    auto fresh = Make<UserCommanderSkinModel>();
    // With nothing worn, the same call also puts the default on.
    fresh->EnsureDefaultOwned(600001);
    EXPECT_EQ(fresh->ToString(),
        R"([{"_skinIdx":600001,"_level":1,"_cardCount":0,"_isEquipped":true,"_isNewAcquired":false}])");
}

TEST_F(HeroModelsTest, ACaptainSkinIsUpgradableOnlyBetweenLevelZeroAndItsMaximumWithTheCards)
{
    auto table = std::make_shared<SpecData_CommanderSkin>();
    ApplyTableJson(*table,
        R"([{"Idx":1,"CommanderSkinIdx":1,"MaxLevel":3,"IsShow":true},{"Idx":2,"CommanderSkinIdx":2,"MaxLevel":3}])");
    auto upgrade = std::make_shared<SpecData_CommanderSkinUpgrade>();
    // A row's level is the one the skin has now: going from 1 to 2 takes two cards, from 2 to 3
    // five. There is no row for the maximum, 3.
    ApplyTableJson(*upgrade, R"([{"Idx":1,"Level":1,"NeedCount":2},{"Idx":2,"Level":2,"NeedCount":5}])");
    auto skins = Make<UserCommanderSkinModel>();
    const CommanderSkinNoticeEvaluator notice(Engine::Ref<UserCommanderSkinModel>(skins), table, upgrade);

    skins->ObtainSkin(1);
    skins->ObtainSkin(2);
    EXPECT_TRUE(notice.IsNotice(1)); // new
    EXPECT_FALSE(notice.IsNotice(2)); // hidden
    // Clears the mark of skin 1 so that in the loop its notice can come only from an upgrade. Skin
    // 2 is still new, but being hidden it must not count towards HasAnyNotice.
    skins->MarkNewAcquiredSeen(1);
    struct Case {
        int level;
        int cards;
        bool upgradable;
    };
    // The cases sit on both sides of each limit: one card is too few at level 1 and two are
    // enough, four are too few at level 2 and five are enough. At level 0 and at the maximum even
    // 99 cards do not help.
    for (const Case c : { Case { 0, 99, false }, Case { 1, 1, false }, Case { 1, 2, true }, Case { 2, 4, false },
             Case { 2, 5, true }, Case { 3, 99, false } }) {
        skins->SetLevel(1, c.level);
        skins->SetCardCount(1, c.cards);
        EXPECT_EQ(notice.CanUpgrade(1), c.upgradable) << c.level << " " << c.cards;
        EXPECT_EQ(notice.HasAnyNotice(), c.upgradable);
    }
    EXPECT_FALSE(notice.CanUpgrade(3)); // not owned, no row
}

TEST_F(HeroModelsTest, ScheduledSkinsShowFromTheirFirstSeasonAndNeverWithoutAClock)
{
    // Skin 501 has two seasons, with the later one listed first, to show that row order does not
    // matter. Skin 502 has a readable start but an end that is not a date.
    auto passes = std::make_shared<SpecData_EventHeroSkinPassSchedule>();
    ApplyTableJson(*passes,
        R"([{"SeasonIdx":1,"SkinIdx":501,"StartDate":"2026-05-01T00:00:00+09:00","EndDate":"2026-05-15"},)"
        R"({"SeasonIdx":2,"SkinIdx":501,"StartDate":"2026-04-01","EndDate":"2026-04-15"},)"
        R"({"SeasonIdx":3,"SkinIdx":502,"StartDate":"2026-04-01","EndDate":"soon"}])");
    auto seasons = std::make_shared<SpecData_EventSeasonSkinSchedule>();
    ApplyTableJson(*seasons,
        R"([{"SeasonIdx":1,"SkinIdx":600002,"StartDate":"not a date","EndDate":"2026-05-15"},)"
        R"({"SeasonIdx":2,"SkinIdx":600002,"StartDate":"2026-06-01","EndDate":"2026-06-15"}])");
    auto captainSkins = std::make_shared<SpecData_CommanderSkin>();
    ApplyTableJson(*captainSkins,
        R"([{"Idx":1,"CommanderSkinIdx":600001,"IsShow":true},{"Idx":2,"CommanderSkinIdx":600002,"IsShow":true},)"
        R"({"Idx":3,"CommanderSkinIdx":600003}])");
    // The channel is created without a time on purpose; both evaluators keep this same object and
    // see the clock as soon as it is set.
    auto clock = Engine::New<TimeEventChannel>();
    const HeroSkinVisibilityEvaluator heroes(passes, Engine::Ref<TimeEventChannel>(clock));
    const CommanderSkinVisibilityEvaluator captains(captainSkins, seasons, Engine::Ref<TimeEventChannel>(clock));
    std::vector<SpecRow<CommanderSkinData>> visible;

    // No clock yet: only the skins of no season show.
    EXPECT_TRUE(heroes.IsReleased(777));
    EXPECT_FALSE(heroes.IsReleased(501));
    EXPECT_FALSE(captains.IsVisible(600002));
    EXPECT_FALSE(captains.IsVisible(600003)); // hidden in its table
    captains.GetVisibleDatas(visible);
    // Only 600001 is left: it is shown in its table and has no season, so it needs no clock.
    ASSERT_EQ(visible.size(), 1u);

    // The clock stands at the very start of the April season, which already counts as released.
    clock->SetClock(Engine::DateTime::FromParts(2026, 4, 1));
    EXPECT_TRUE(heroes.IsReleased(501)); // the earlier season counts, whatever the row order
    // Release by season is not enough: the skin's own row must also have IsShow set, which is
    // false when left out.
    EXPECT_TRUE(heroes.IsVisible(HeroSkinData { .HeroSkinIdx = 501, .IsShow = true }));
    EXPECT_FALSE(heroes.IsVisible(HeroSkinData { .HeroSkinIdx = 501 }));
    EXPECT_FALSE(heroes.IsReleased(502)); // a season that does not read keeps its skin back for good
    EXPECT_FALSE(captains.IsReleased(600002)); // its unreadable season is passed over
    // On this day the readable season of 600002 begins and the skin joins the list.
    clock->SetClock(Engine::DateTime::FromParts(2026, 6, 1));
    captains.GetVisibleDatas(visible);
    // Two and not three: the result vector is filled afresh, without keeping the entry from the
    // first call, and 600003 stays hidden by its table.
    EXPECT_EQ(visible.size(), 2u);
}

} // namespace
} // namespace Morvane::Template
