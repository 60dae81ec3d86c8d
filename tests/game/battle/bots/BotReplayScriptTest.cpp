/*
 * Tests the replay script as a queue of recorded actions, and the mapping of the recorded player's
 * data into the profile a bot reads. The script is passed the wave and second on each query, so
 * due times, staleness and skipping are played out with plain numbers. For the owner tests,
 * Owner() builds a sample response, BotReplayOwnerMapper turns it into data, and
 * BotReplayOwnerProfile answers level questions from that data and the hero table.
 */
#include "game/battle/bots/replay/BotReplayScript.h"

#include "game/battle/bots/BotScriptItems.h"
#include "game/battle/bots/replay/BotReplayOwnerMapper.h"
#include "game/battle/bots/replay/BotReplayOwnerProfile.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Item = CX::StageGetBotScriptResponse_CommandsItem;
using Type = EBattleActionType;
using Testing::At;

TEST(BotReplayScriptTest, AnEntryFallsDueAtItsSecondOrOnceTheMatchLeftItsWave)
{
    // The wave 3 entry of second 200 is not due at 150 in wave 3, but is in wave 4. The next entry
    // belongs to wave 4 itself, so its time decides: 209 is too early and 210 is due.
    BotReplayScript script({ At(Type::SpellSummon, 3, 200, { 11, 1, 2 }), At(Type::SpellSell, 4, 210) });
    EXPECT_FALSE(script.TryPeekDue(3, 150.0f));
    const auto due = script.TryPeekDue(4, 150.0f);
    ASSERT_TRUE(due) << "an action of a wave already left is due whatever its time";
    EXPECT_EQ(due->V0, 11);
    EXPECT_EQ(due->ValueCount, 3);
    script.ConsumeHead();
    EXPECT_FALSE(script.TryPeekDue(4, 209.0f));
    EXPECT_TRUE(script.TryPeekDue(4, 210.0f));
}

TEST(BotReplayScriptTest, AHeadDueLongerThanFifteenSecondsIsDroppedAndTheNextTestedAtOnce)
{
    BotReplayScript script({ At(Type::HeroMove, 1, 10), At(Type::HeroMove, 1, 12), At(Type::GameSpeed, 1, 40) });
    EXPECT_TRUE(script.TryPeekDue(1, 10.0f)); // due since 10
    EXPECT_TRUE(script.TryPeekDue(1, 25.0f)); // waited 15: still kept
    // The first entry has waited 25.5 - 10 = 15.5 s and is dropped inside this call. The entry of
    // second 12 becomes the head, and its own wait starts now, at 25.5.
    const auto next = script.TryPeekDue(1, 25.5f);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->TimeSec, 12.0f) << "the next entry is due in the same call";
    EXPECT_EQ(script.RemainingCount(), 2);
    script.DeferHead(); // restarts its wait
    // After the deferral this peek starts the wait at 39. Otherwise the wait at 41 would be 41 -
    // 25.5 = 15.5 s, and the entry would be dropped in favour of GameSpeed, due since 40.
    EXPECT_TRUE(script.TryPeekDue(1, 39.0f));
    EXPECT_EQ(script.TryPeekDue(1, 41.0f)->ActionType, Type::HeroMove) << "deferred at 39, not stale at 41";
}

TEST(BotReplayScriptTest, SkippingConsumesTheLeadingDueEntriesOnly)
{
    BotReplayScript script({ At(Type::SpellSummon, 1, 5), At(Type::SpellSummon, 2, 90), At(Type::SpellSummon, 3, 60),
        At(Type::Upgrade, 3, 300) });
    // Waves 1 and 2 are already left, so second 90 does not save the second entry, and the third
    // is past its second 60. Skipping stops at the entry of second 300.
    EXPECT_EQ(script.SkipPassed(3, 70.0f), 3);
    EXPECT_EQ(script.TryPeekHead()->ActionType, Type::Upgrade);
    EXPECT_EQ(script.SkipPassed(3, 70.0f), 0);
    script.ConsumeHead();
    EXPECT_TRUE(script.IsExhausted());
    EXPECT_FALSE(script.TryPeekHead());
    script.ConsumeHead(); // nothing left to consume
    EXPECT_EQ(script.RemainingCount(), 0);
}

TEST(BotReplayScriptTest, EntriesKeepTheLowBitsAndFourValuesAndHeroesAreCollectedOnce)
{
    // The higher bit is cut off the action, so 0x104 becomes 0x04, HeroSummon. Five values are
    // sent and only V0 to V3 kept, yet ValueCount still says 5.
    const std::vector<Item> items { At(static_cast<Type>(0x104), 1, 1, { 20100, 1, 2, 3, 99 }),
        At(Type::HeroInteraction, 1, 2, { 20300, 4 }), At(Type::HeroSummon, 1, 3, { 20100 }),
        At(Type::HeroSummon, 1, 4) };
    BotReplayScript script(items);
    const auto head = script.TryPeekHead();
    EXPECT_EQ(head->ActionType, Type::HeroSummon);
    EXPECT_EQ(head->V3, 3);
    EXPECT_EQ(head->ValueCount, 5);
    std::set<int> heroes { 20300 };
    // The result counts heroes newly added: 20300 is in the set already and 20100 appears twice,
    // which makes 1. The entry without values adds nothing.
    EXPECT_EQ(BotReplayScript::CollectHeroIndices(items, heroes), 1);
    EXPECT_EQ(heroes, (std::set<int> { 20100, 20300 }));
}

CX::StageGetBotScriptResponse_Owner Owner()
{
    CX::StageGetBotScriptResponse_Owner owner;
    owner.nick_name = "Rin";
    owner.level = (int64_t(1) << 32) + 12; // the low bits count
    owner.skin = 3;
    owner.hero_levels = { { 20100, 0 }, { 20300, 7 } };
    owner.spell_levels = std::vector<CX::StageGetBotScriptResponse_Owner_SpellLevelsItem> {};
    owner.hero_skins = { { 41, false }, { 42, true } };
    owner.relic_levels = { { 5, 2 } };
    return owner;
}

TEST(BotReplayOwnerTest, TheOwnerKeepsListsAsSentAndAbsentListsAbsent)
{
    auto owner = Owner();
    const auto data = BotReplayOwnerMapper::FromStage(owner);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Level, 12);
    EXPECT_EQ(data->Bonus->EquippedCommanderSkinIdx, 3);
    EXPECT_EQ(data->HeroIndices, (std::vector<int32_t> { 20100, 20300 }));
    // A list sent empty gives a present, empty value, and a list not sent gives none, so a reader
    // has to test for presence first.
    ASSERT_TRUE(data->SpellIndices);
    EXPECT_TRUE(data->SpellIndices->empty());
    EXPECT_EQ(data->Bonus->OwnedHeroSkinIndices, (std::vector<int32_t> { 41, 42 })) << "worn or not";
    EXPECT_FALSE(data->Bonus->TraitHeroIndices.has_value());
    EXPECT_FALSE(data->Bonus->AwakeningTypes.has_value());
    EXPECT_FALSE(data->Bonus->DailyBuffIndices.has_value());
    EXPECT_EQ(data->Bonus->RelicLevels, (std::vector<int32_t> { 2 }));
    owner.hero_traits = std::vector<CX::StageGetBotScriptResponse_Owner_HeroTraitsItem> {};
    const auto withTraits = BotReplayOwnerMapper::FromPvp(owner);
    ASSERT_TRUE(withTraits->Bonus->TraitSlotLevels);
    EXPECT_TRUE(withTraits->Bonus->TraitSlotLevels->empty());
    // The log prints the level as sent, Lv0; raising it to 1 is left to the profile.
    EXPECT_NE(data->ToDetailLog().find("owner='Rin' Lv.12\n영웅레벨(2): 20100:Lv0, 20300:Lv7"), std::string::npos);

    owner.nick_name.clear();
    EXPECT_FALSE(BotReplayOwnerMapper::FromPvpLookup(owner)) << "no nickname, no owner";
    EXPECT_FALSE(BotReplayOwnerMapper::FromStage(std::nullopt));
}

TEST(BotReplayOwnerTest, LevelsAreAtLeastOneAndFormsReadTheirRootHero)
{
    const auto heroes = Testing::TableFrom<SpecData_HeroDef>(
        R"([{"HeroIdx": 20100}, {"HeroIdx": 20101, "ParentIdx": 20100}, {"HeroIdx": 20300}])");
    const auto data = BotReplayOwnerMapper::FromStage(Owner());
    const auto profile = Engine::New<BotReplayOwnerProfile>(*data, heroes);
    EXPECT_EQ(profile->GetHeroLevel(20100), 1) << "a level of 0 reads 1";
    EXPECT_EQ(profile->GetHeroLevel(20300), 7);
    // Only 20100 has a level here. Its form 20101 reads 9 through ParentIdx, while 20900, in
    // neither the table nor the list, reads 1, as does a spell when the spell list is empty.
    const auto rooted = Engine::New<BotReplayOwnerProfile>(*BotReplayOwnerMapper::FromStage([] {
        auto owner = Owner();
        owner.hero_levels = { { 20100, 9 } };
        return owner;
    }()),
        heroes);
    EXPECT_EQ(rooted->GetHeroLevel(20101), 9);
    EXPECT_EQ(rooted->GetHeroLevel(20900), 1);
    EXPECT_EQ(rooted->GetSpellLevel(11), 1);
    EXPECT_EQ(rooted->Nickname(), "Rin");
    EXPECT_EQ(rooted->BonusSnapshot()->EquippedCommanderSkinIdx, 3);
}

} // namespace
} // namespace Morvane::Template
