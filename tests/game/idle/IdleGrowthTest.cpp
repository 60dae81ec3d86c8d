/*
 * Tests card growth and the summons that feed it, against small sheets whose sums can be checked
 * by hand. Cards added to the growth service raise levels, and an item that needs no more cards
 * drops out of the gacha table, which changes the odds, the number of draws made and the price
 * paid. The sheets are replaced through Rows, and the services pick them up at their next use. The
 * last tests turn to the shipped sheet, relic stats and hero ownership in a match.
 */
#include "IdleFixture.h"
#include "engine/base/Random.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/idle/IdleSheetError.h"
#include "game/tables/idle/SpecData_IdleGacha.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include <tuple>

namespace Morvane::Template {
namespace {

using Category = EIdleGachaCategory;
using Draw = EIdleGachaDrawType;
using Result = EIdleGrowthResult;

// HeroForm is a form of Hero: growth asked for or added under 20201 is kept under 20200.
constexpr int Hero = 20200, HeroForm = 20201, Spell = 100001;
// The same four items that FourRelics puts in the summon sheet, in ascending order.
constexpr int RelicA = 31001, RelicB = 31002, RelicC = 31003, RelicD = 31004;

/// Counts the growth entries written, to see that a level-up of many steps is one write.
class WriteCounter final : public Engine::Object {
public:
    // One entry per notice, in order of arrival; a test clears the list before the step it
    // measures.
    void Changed(const EIdleGachaCategory& category, const int& idx) { writes.emplace_back(category, idx); }
    std::vector<std::pair<EIdleGachaCategory, int>> writes;
};

class IdleGrowthTest : public Testing::IdleFixture {
public:
    // A row's NeedCount is the price of leaving its Level: a hero pays 2, then 4, then 6, and
    // level 4, having no row, is the top. Relics get no rows, which leaves their top at 1.
    void SetUp() override
    {
        IdleFixture::SetUp();
        // Heroes and spells rise from 1 to 4.
        Rows<SpecData_IdleUpgrade>(R"([
            {"Idx": 1, "UpgradeCategory": "Hero", "Level": 1, "NeedCount": 2},
            {"Idx": 2, "UpgradeCategory": "Hero", "Level": 2, "NeedCount": 4},
            {"Idx": 3, "UpgradeCategory": "Hero", "Level": 3, "NeedCount": 6},
            {"Idx": 4, "UpgradeCategory": "Spell", "Level": 1, "NeedCount": 1},
            {"Idx": 5, "UpgradeCategory": "Spell", "Level": 2, "NeedCount": 1},
            {"Idx": 6, "UpgradeCategory": "Spell", "Level": 3, "NeedCount": 1}])");
        growth->OnItemChanged().Subscribe(counter.Get(), &WriteCounter::Changed);
    }
    void FourRelics(int itemValue = 1)
    {
        // The Normal weights add up to 100, so a weight is also its percentage while nothing is
        // excluded. With SpecialWeight at 0, a Special draw finds no target. The doubled braces
        // are fmt escapes for JSON's own.
        Rows<SpecData_IdleGacha>(fmt::format(R"([
            {{"Idx": 1, "ItemIdx": 31001, "ItemValue": {0}, "NormalWeight": 10, "SpecialWeight": 0}},
            {{"Idx": 2, "ItemIdx": 31002, "ItemValue": {0}, "NormalWeight": 20, "SpecialWeight": 0}},
            {{"Idx": 3, "ItemIdx": 31003, "ItemValue": {0}, "NormalWeight": 30, "SpecialWeight": 0}},
            {{"Idx": 4, "ItemIdx": 31004, "ItemValue": {0}, "NormalWeight": 40, "SpecialWeight": 0}}])",
            itemValue)
                                     .c_str());
    }

    Engine::Owned<WriteCounter> counter = Engine::New<WriteCounter>();
};

TEST_F(IdleGrowthTest, ARelicIsOwnedByItsFirstCardAndIsThenAtItsTop)
{
    EXPECT_FALSE(growth->IsOwned(Category::Relic, RelicA));
    EXPECT_EQ(growth->GetMaxLevel(Category::Relic), 1);
    EXPECT_EQ(growth->TryLevelUp(Category::Relic, RelicA), Result::NotOwned);
    EXPECT_FALSE(growth->IsDrawExcluded(Category::Relic, RelicA)) << "an unowned item can always be drawn";

    // The result tells whether this call made the item owned, hence true here and false for the
    // next three cards.
    EXPECT_TRUE(growth->AddCards(Category::Relic, RelicA, 3));
    EXPECT_EQ(growth->GetLevel(Category::Relic, RelicA), 1);
    EXPECT_EQ(growth->GetCardCount(Category::Relic, RelicA), 2) << "the first card is used up to own it";
    EXPECT_FALSE(growth->AddCards(Category::Relic, RelicA, 3));
    // Cards still pile up at the top level, where nothing can spend them: 2 + 3 = 5.
    EXPECT_EQ(growth->GetCardCount(Category::Relic, RelicA), 5);
    EXPECT_TRUE(growth->IsMax(Category::Relic, RelicA));
    EXPECT_TRUE(growth->IsDrawExcluded(Category::Relic, RelicA));
    EXPECT_EQ(growth->TryLevelUp(Category::Relic, RelicA), Result::MaxLevel);
    EXPECT_EQ(growth->GetNeedCount(Category::Relic, RelicA), 0);
}

TEST_F(IdleGrowthTest, AHeroFormGrowsItsBaseHero)
{
    EXPECT_EQ(growth->GetLevel(Category::Hero, HeroForm), 1) << "heroes start owned";
    // False because the hero is owned from the start, so neither card is used up and both count
    // towards level 2.
    EXPECT_FALSE(growth->AddCards(Category::Hero, HeroForm, 2));
    EXPECT_EQ(growth->GetCardCount(Category::Hero, Hero), 2);
    // Listeners hear the base hero's index, even though the cards were added under the form.
    EXPECT_EQ(counter->writes.back(), std::pair(Category::Hero, Hero));
    EXPECT_TRUE(growth->CanLevelUp(Category::Hero, Hero));
    EXPECT_EQ(growth->TryLevelUp(Category::Hero, HeroForm), Result::Success);
    EXPECT_EQ(growth->GetLevel(Category::Hero, Hero), 2);
    // The step from level 1 cost both cards; the next one costs 4, whichever of the two indices
    // asks.
    EXPECT_EQ(growth->GetCardCount(Category::Hero, HeroForm), 0);
    EXPECT_EQ(growth->TryLevelUp(Category::Hero, Hero), Result::NotEnoughCards);
    EXPECT_EQ(growth->GetNeedCount(Category::Hero, HeroForm), 4);
    EXPECT_EQ(std::ranges::count(growth->GetPool(Category::Hero), HeroForm), 0) << "the pool holds base heroes only";
}

TEST_F(IdleGrowthTest, LevelUpAllSpendsEveryLevelTheCardsPayInOneWrite)
{
    growth->AddCards(Category::Hero, Hero, 13); // 2 + 4 + 6 and one over
    // This card could pay a spell level, so the check below that spells stay at level 1 means
    // something.
    growth->AddCards(Category::Spell, Spell, 1);
    EXPECT_TRUE(growth->HasAnyLevelUp(Category::Hero));
    // Drops the notices of the two AddCards calls, leaving those of the level-up alone.
    counter->writes.clear();

    // The result counts levels gained, not items: one hero rising from 1 to 4 gives 3.
    EXPECT_EQ(growth->LevelUpAll(Category::Hero), 3);
    EXPECT_EQ(counter->writes, (std::vector { std::pair(Category::Hero, Hero) }));
    EXPECT_EQ(growth->GetLevel(Category::Hero, Hero), 4);
    EXPECT_EQ(growth->GetCardCount(Category::Hero, Hero), 1);
    EXPECT_TRUE(growth->IsMax(Category::Hero, Hero));
    EXPECT_FALSE(growth->HasAnyLevelUp(Category::Hero));
    EXPECT_EQ(growth->GetLevel(Category::Spell, Spell), 1) << "another category is untouched";
    EXPECT_EQ(growth->LevelUpAll(Category::Hero), 0);
}

TEST_F(IdleGrowthTest, AnItemWhoseCardsPayEveryLevelLeftIsNoLongerDrawn)
{
    // The three spell levels cost 1 card each, so 2 cards leave one level unpaid.
    growth->AddCards(Category::Spell, Spell, 2);
    EXPECT_FALSE(growth->IsDrawExcluded(Category::Spell, Spell)) << "two of the three levels are paid";
    growth->AddCards(Category::Spell, Spell, 1);
    // Exclusion looks ahead at what the stored cards could buy. The spell is still at level 1,
    // which is why IsMax stays false.
    EXPECT_TRUE(growth->IsDrawExcluded(Category::Spell, Spell));
    EXPECT_FALSE(growth->IsMax(Category::Spell, Spell));
}

TEST_F(IdleGrowthTest, WrongArgumentsAreRefused)
{
    EXPECT_THROW(growth->AddCards(Category::Spell, Spell, 0), std::out_of_range);
    EXPECT_THROW(growth->GetPool(Category::None), std::out_of_range);
    EXPECT_THROW(gacha->GetCost(Draw::Normal, 0), std::out_of_range);
    EXPECT_THROW(IdleGachaEntry {}.GetWeight(Draw::None), std::out_of_range);
    // Here the count is valid, and Draw::None fails as an IdleSheetError instead of an
    // out_of_range.
    EXPECT_THROW(gacha->GetCost(Draw::None, 1), IdleSheetError);
}

TEST_F(IdleGrowthTest, ADrawStopsWhenNothingIsLeftAndPaysOnlyTheDrawsMade)
{
    FourRelics();
    // Exactly ten draws at 1000 each: the price of the full request must be there even if fewer
    // draws follow.
    wallet->Add(Coin, 10'000, "Test");
    // Starts with a leftover entry, so the size check below also shows that TryDraw empties the
    // list first.
    std::vector<IdleGachaResultItem> results { {} };

    EXPECT_EQ(gacha->TryDraw(Draw::Normal, 10, results), Result::Success);
    ASSERT_EQ(results.size(), 4u);
    std::vector<int> drawn;
    for (const IdleGachaResultItem& item : results) {
        EXPECT_EQ(item.Category, Category::Relic);
        EXPECT_TRUE(item.IsNew);
        EXPECT_EQ(item.CardCount, 1);
        drawn.push_back(item.Idx);
    }
    // The order of the draws is random; what is fixed is that no relic comes twice, as its first
    // card takes it out of the draw.
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector { RelicA, RelicB, RelicC, RelicD }));
    EXPECT_EQ(wallet->Get(Coin), 10'000 - 4 * 1000);
    // The label carries the number of draws made, x4, not the 10 asked for.
    EXPECT_EQ(Spent("IdleSummon_Normal_x4", Coin), 4000);

    EXPECT_FALSE(gacha->HasAnyDrawable());
    EXPECT_EQ(gacha->TryDraw(Draw::Normal, 1, results), Result::NoDrawTarget);
    EXPECT_TRUE(results.empty());
}

TEST_F(IdleGrowthTest, ADrawThatCannotBePaidInFullIsRefused)
{
    FourRelics();
    // One short of the 10,000 for ten draws, though plenty for the 4000 that four would cost.
    wallet->Add(Coin, 9'999, "Test");
    std::vector<IdleGachaResultItem> results;
    EXPECT_EQ(gacha->TryDraw(Draw::Normal, 10, results), Result::NotEnoughCurrency)
        << "even though only four draws would have been made";
    EXPECT_TRUE(results.empty());
    // The refusal comes before anything is drawn: no cards, no results, no charge.
    EXPECT_FALSE(growth->IsOwned(Category::Relic, RelicA));
    EXPECT_EQ(wallet->Get(Coin), 9'999);
    EXPECT_EQ(gacha->TryDraw(Draw::Special, 1, results), Result::NoDrawTarget) << "no Special weight at all";
}

TEST_F(IdleGrowthTest, OddsAreOverTheDrawableEntriesAndThePickWalksThem)
{
    FourRelics();
    const std::vector<IdleGachaEntry>& entries = gachaTable->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(gachaTable->GetTotalWeight(Draw::Normal), 100);
    EXPECT_FLOAT_EQ(gachaTable->GetPercent(entries[0], Draw::Normal, 100), 10.0f);

    // One card owns RelicB and puts it at its top, so its weight of 20 leaves the total: 100 - 20
    // = 80.
    growth->AddCards(Category::Relic, RelicB, 1);
    const int total = gachaTable->GetTotalWeight(Draw::Normal);
    EXPECT_EQ(total, 80);
    EXPECT_EQ(gachaTable->GetPercent(entries[1], Draw::Normal, total), 0.0f);
    // 40 of the 80 left, up from 40 of 100.
    EXPECT_FLOAT_EQ(gachaTable->GetPercent(entries[3], Draw::Normal, total), 50.0f);
    // A total of 0 answers 0 and does not divide by it.
    EXPECT_EQ(gachaTable->GetPercent(entries[0], Draw::Normal, 0), 0.0f);

    // Rolls 0..9 fall on A, 10..39 on C (B is skipped), 40..79 on D.
    for (const uint64_t seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        Engine::Random::Shared().Seed(seed);
        // Rolls on a copy of the shared generator, so the shared one stays where the seed put it
        // and TryPick gets the same number. This holds as long as TryPick takes its roll as the
        // first Range(0, total) after seeding.
        const int roll = Engine::Random(Engine::Random::Shared()).Range(0, total);
        const std::optional<IdleGachaEntry> picked = gachaTable->TryPick(Draw::Normal);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->Idx, roll < 10 ? RelicA : roll < 40 ? RelicC : RelicD) << roll;
    }
}

TEST_F(IdleGrowthTest, ABrokenSummonSheetIsNamedAndTriedAgainOnTheNextUse)
{
    const std::vector<std::tuple<const char*, const char*>> cases {
        { R"([{"Idx": 7, "ItemIdx": 31001, "ItemValue": 0, "NormalWeight": 1}])",
            "Idle_Gacha Idx 7: ItemValue는 1 이상" },
        { R"([{"Idx": 1, "ItemIdx": 90038, "ItemValue": 1, "NormalWeight": 1}])",
            "Idle_Gacha ItemIdx 90038: 소환 대상이 아닌 보상 종류 Currency" },
        { R"([{"Idx": 1, "ItemIdx": 30001, "ItemValue": 1, "NormalWeight": 1}])",
            "Idle_Gacha ItemIdx 30001: Relic 성장 목록에 없는 대상" },
        { "[]", "Idle_Gacha 시트가 비어 있음" },
    };
    for (const auto& [rows, message] : cases) {
        Rows<SpecData_IdleGacha>(rows);
        try {
            // The table is built on use, so the error surfaces here and not when the rows are set.
            gachaTable->Entries();
            ADD_FAILURE() << rows;
        } catch (const std::logic_error& error) {
            // The full text is compared, so rewording a message in the table means changing it
            // here too.
            EXPECT_STREQ(error.what(), message);
        }
    }
    // The same table object recovers once the sheet is good: a failed build leaves nothing behind
    // that blocks the next.
    FourRelics();
    EXPECT_EQ(gachaTable->Entries().size(), 4u);
}

TEST_F(IdleGrowthTest, TheShippedSummonSheetBuildsAndEveryOwnedRelicCountsOnce)
{
    EXPECT_FALSE(gachaTable->Entries().empty());
    EXPECT_TRUE(gacha->HasAnyDrawable());
    EXPECT_EQ(gacha->GetCost(Draw::Normal, 10).CurrencyIdx, Coin);
    EXPECT_EQ(gacha->GetCost(Draw::Special, 10).CurrencyIdx, Gem);

    // Compared as a difference, so the test does not depend on what the stat held before.
    const float before = relics->GetRawValue(EStatType::HeroAttack, 0);
    // One card owns the relic and four are stored; the gain of 6 would come out larger if stored
    // cards counted as well.
    growth->AddCards(Category::Relic, 31006, 5);
    EXPECT_FLOAT_EQ(relics->GetRawValue(EStatType::HeroAttack, 0), before + 6.0f);
    EXPECT_EQ(relics->GetRawValue(EStatType::HeroAttack, 1), 0.0f) << "no second value";
}

TEST_F(IdleGrowthTest, InAnIdleMatchTheSeasonsGrowthDecidesWhichHeroesThePlayerHas)
{
    // The ownership object below is not handed the growth service, so it has to find it through
    // the locator.
    GlobalServiceLocator::Instance().Register<IIdleGrowthService>(growth.Get());
    const InGameHeroOwnership ownership(data->UserHeroModel(), nullptr);
    // Makes sure that a later `true` comes from idle growth and not from a purchase.
    ASSERT_FALSE(data->UserHeroModel()->IsPurchasedHero(HeroForm));
    EXPECT_FALSE(ownership.IsOwned(HeroForm));
    // The session is looked at on each question: the same ownership object now answers
    // differently.
    IdleMatchSession::SetActive();
    EXPECT_TRUE(ownership.IsOwned(HeroForm)) << "idle heroes start the season owned";
    // Written straight into the season model at level 0, on the base hero, and the form loses its
    // ownership with it.
    Season().SetGrowthItem(Category::Hero, Hero, 0, 0);
    EXPECT_FALSE(ownership.IsOwned(HeroForm));
    // The session state is static; left active, it would make later tests run as idle matches.
    IdleMatchSession::Clear();
}

} // namespace
} // namespace Morvane::Template
