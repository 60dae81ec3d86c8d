/*
 * Checks that a bot's persona and its bonuses come out the same whenever the inputs are the same,
 * and that odd inputs are handled. Bonuses are generated from a level curve, a fixed persona and a
 * seeded generator, and the tests compare results across seeds and curves. Other tests cover
 * picking a persona by slot and seed, the events raised by VIP marks, and reading skill values
 * into interaction entries. The VIP marks live in shared session state, which the fixture clears
 * after each test.
 */
#include "game/battle/bots/BotBonusGenerator.h"
#include "game/battle/bots/BotInteractionSkillCache.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotRandom.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::TableFrom;

/// Personas and their generated bonuses, over small tables of the tests.
class BotPersonaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        specs = std::make_shared<SpecDataManager>();
        specs->SpecDataList({ relics, traits });
    }
    void TearDown() override { BotMatchSession::Clear(); }
    // Two heroes matter here: trait slots are filled per hero, five each, which gives the limit of
    // 10 checked below.
    static BotProfileData Persona()
    {
        BotProfileData persona;
        persona._nickname = "Mossbell";
        persona._heroLevels = { { 20100, 3 }, { 20200, 1 } };
        return persona;
    }
    // Starts a new generator from the seed on each call, so two calls differ only if the curve or
    // the seed does. No state carries over between them.
    SlotBonusSnapshot Generate(const LevelRangeEntry& curve, int32_t seed) const
    {
        const BotProfileData persona = Persona();
        BotRandom random(seed);
        return BotBonusGenerator::Generate(curve, &persona, specs, random);
    }

    std::shared_ptr<SpecData_Relic> relics
        = TableFrom<SpecData_Relic>(R"([{"Idx": 1, "RelicIdx": 501}, {"Idx": 2, "RelicIdx": 502},
            {"Idx": 3, "RelicIdx": 503}, {"Idx": 4, "RelicIdx": 504}])");
    // No row has the grade UnCommon, so a slot that draws it finds no trait. Trait 73 belongs to
    // hero 20200 alone.
    std::shared_ptr<SpecData_Trait> traits = TableFrom<SpecData_Trait>(R"([{"Idx": 71, "Grade": "Common"},
        {"Idx": 72, "Grade": "Rare"}, {"Idx": 73, "Grade": "Common", "ExclusiveHeroIndex": 20200}])");
    std::shared_ptr<SpecDataManager> specs;
};

TEST_F(BotPersonaTest, ANicknameAlwaysGivesTheSameBonusWithinItsRanges)
{
    LevelRangeEntry curve;
    // The range includes 0, which means the bot does not own the relic. Such relics are dropped
    // from the result, so the levels that remain are at least 1.
    curve.RelicLevelMin = 0;
    curve.RelicLevelMax = 3;
    curve.TraitGradeMin = ETraitGrade::Common;
    curve.TraitGradeMax = ETraitGrade::Rare;
    // The curve asks for 0 to 20 on purpose. The results must still lie within 1 to 15, the limits
    // checked below.
    curve.TraitLevelMin = 0;
    curve.TraitLevelMax = 20;
    curve.AwakeningCMax = 2;
    curve.AwakeningCMin = 1;
    const int32_t seed = BotMatchSession::HashNickname("Mossbell");
    const SlotBonusSnapshot first = Generate(curve, seed);
    EXPECT_EQ(first.Hash(), Generate(curve, seed).Hash());

    ASSERT_TRUE(first.RelicLevels);
    for (const int level : *first.RelicLevels)
        EXPECT_GE(level, 1);
    bool someLeftOut = false;
    // One seed might happen to draw no 0, so twenty are tried and a single missing relic is
    // enough.
    for (int32_t other = 1; other <= 20; ++other)
        someLeftOut |= !Generate(curve, other).RelicLevels || Generate(curve, other).RelicLevels->size() < 4u;
    EXPECT_TRUE(someLeftOut) << "relics drawn at 0 are left out";
    ASSERT_TRUE(first.TraitSlotLevels);
    // Five slots for each of two heroes; a slot whose drawn grade has no trait (UnCommon here) stays empty.
    EXPECT_LE(first.TraitSlotLevels->size(), 10u);
    EXPECT_GE(first.TraitSlotLevels->size(), 1u);
    // Levels, trait indices and hero indices are parallel lists: entry i of each describes the
    // same slot.
    for (size_t i = 0; i < first.TraitSlotLevels->size(); ++i) {
        EXPECT_GE((*first.TraitSlotLevels)[i], 1);
        EXPECT_LE((*first.TraitSlotLevels)[i], 15);
        if ((*first.TraitIndices)[i] == 73)
            EXPECT_EQ((*first.TraitHeroIndices)[i], 20200) << "an exclusive trait goes to its own hero only";
    }
    ASSERT_TRUE(first.AwakeningTypes);
    // Only type C has a range here, and it appears as type 3.
    EXPECT_EQ(*first.AwakeningTypes, std::vector<int32_t> { 3 }) << "types with a maximum of 0 draw nothing";
    EXPECT_FALSE(first.CommanderSkinIndices);
}

TEST_F(BotPersonaTest, AnAwakeningWithoutRangeDrawsNothingSoLaterDrawsDoNotShift)
{
    LevelRangeEntry withA;
    withA.AwakeningAMax = 0;
    withA.AwakeningBMin = 1;
    withA.AwakeningBMax = 9;
    // Both curves use seed 42 and the same range for B. A draw spent on A because of its minimum
    // would hand B a different number and change its level.
    LevelRangeEntry withoutA = withA;
    withoutA.AwakeningAMin = 5; // a minimum alone is no range
    EXPECT_EQ(Generate(withA, 42).AwakeningLevels, Generate(withoutA, 42).AwakeningLevels);
}

TEST_F(BotPersonaTest, APvpLanesPersonaIsTheSameForEverySlotAndSeedEvenNegativeOnes)
{
    BotProfileResolver resolver;
    for (const char* name : { "A", "B", "C", "D" }) {
        BotProfileData persona;
        persona._nickname = name;
        resolver._pvpProfileCollection._profiles.push_back(persona);
    }
    struct Case {
        int slot;
        int32_t seed;
        const char* expected;
    };
    // The index is slot plus seed, wrapped into 0 to 3 even when negative: 2 + 3 = 5 gives 1, B,
    // and -1 gives 3, D. The last case adds 3 to the largest int32, and 2147483650 modulo 4 is 2,
    // C.
    for (const Case& c : { Case { 0, 0, "A" }, Case { 1, 0, "B" }, Case { 2, 3, "B" }, Case { -1, 0, "D" },
             Case { 0, -5, "D" }, Case { 3, std::numeric_limits<int32_t>::max(), "C" } })
        EXPECT_EQ(resolver.GetPvpProfileDataForSlot(c.slot, c.seed)->_nickname, c.expected) << c.slot << " " << c.seed;
    // With no personas there is nothing to wrap around, so the resolver returns an empty result.
    EXPECT_FALSE(BotProfileResolver {}.GetPvpProfileDataForSlot(0, 0));
}

/// Counts the VIP events.
class VipCounter final : public Engine::Object {
public:
    void Changed(const int&, const bool&) { ++count; }
    int count = 0;
};

TEST_F(BotPersonaTest, MarkingAVipSlotAgainRaisesNoEventAndSetupClearsTheMarksSilently)
{
    VipCounter counter;
    BotMatchSession::OnBotVipChanged.Subscribe(&counter, &VipCounter::Changed);
    BotMatchSession::SetBotVip(1, true);
    // Events are raised on a change only. Setting the same mark twice counts once, and unmarking
    // slot 2, which was never marked, counts nothing.
    BotMatchSession::SetBotVip(1, true);
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(BotMatchSession::IsBotVip(1));
    BotMatchSession::SetBotVip(2, false);
    EXPECT_EQ(counter.count, 1);
    // Setup removes the mark of slot 1 without telling subscribers, so the count stays at 1.
    BotMatchSession::SetActive(std::nullopt, false);
    EXPECT_FALSE(BotMatchSession::IsAnyBotVip());
    EXPECT_EQ(counter.count, 1);
    // The event is static and the counter lives on the stack, so it must unsubscribe before the
    // test returns.
    BotMatchSession::OnBotVipChanged.Unsubscribe(&counter, &VipCounter::Changed);
}

TEST(BotInteractionEntryTest, EachSkillClassReadsItsValuesOrOffersNothing)
{
    auto skill = [](std::vector<float> values) {
        SkillData row;
        row.SkillIndex = 7;
        row.Value = std::move(values);
        return row;
    };
    // The first value is a percentage and the third the target hero: 35 becomes 0.35, and 150 is
    // capped at 1.
    const BotInteractionEntry overclock = BotInteractionSkillCache::BuildOverclock(skill({ 35, 0, 2041 }));
    EXPECT_EQ(overclock.Type, EHeroInteractionType::Overclock);
    EXPECT_EQ(overclock.TargetHeroIdx, 2041);
    EXPECT_FLOAT_EQ(overclock.SuccessChance, 0.35f);
    EXPECT_FLOAT_EQ(BotInteractionSkillCache::BuildOverclock(skill({ 150, 0, 2041 })).SuccessChance, 1.0f);
    EXPECT_EQ(BotInteractionSkillCache::BuildOverclock(skill({ 35, 0 })).Type, EHeroInteractionType::None);
    // The target is read as a whole number. 0.9 does not reach 1 and names no hero, so the entry
    // offers nothing.
    EXPECT_EQ(BotInteractionSkillCache::BuildOverclock(skill({ 35, 0, 0.9f })).Type, EHeroInteractionType::None);

    const BotInteractionEntry ironMan = BotInteractionSkillCache::BuildIronMan(skill({ 40, 2101 }));
    EXPECT_EQ(ironMan.MagicStoneCost, 40);
    EXPECT_EQ(ironMan.TargetHeroIdx, 2101);
    // A hammer skill without values or a second argument still allows one level, unlike the other
    // classes, where missing values give type None.
    EXPECT_EQ(BotInteractionSkillCache::BuildHammerEnhance(skill({}), nullptr).MaxLevel, 1);
    // The second value is the maximum level. With the fourth value missing, the whole entry is
    // rejected.
    EXPECT_EQ(BotInteractionSkillCache::BuildFlameUpgrade(skill({ 0, 5, 0, 12 })).MaxLevel, 5);
    EXPECT_EQ(BotInteractionSkillCache::BuildFlameUpgrade(skill({ 0, 5, 0 })).Type, EHeroInteractionType::None);
    const BotInteractionEntry sacrifice = BotInteractionSkillCache::BuildSpellSacrifice(skill({ 100008 }));
    // Values are stored as floats. An index such as 100008 survives that exactly, since a float
    // holds whole numbers up to 16777216 without loss.
    EXPECT_EQ(sacrifice.MaterialSpellIndex, 100008);
    EXPECT_EQ(sacrifice.MaxLevel, BotInteractionEntry::Unlimited);
    EXPECT_EQ(BotInteractionSkillCache::BuildSodaZoneChange(skill({ 3 })).MagicStoneCost, 3);
    EXPECT_EQ(BotInteractionSkillCache::BuildSodaZoneChange(skill({})).Type, EHeroInteractionType::None);
}

} // namespace
} // namespace Morvane::Template
