#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/BotScriptItems.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileCollection.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/bots/config/CrisisDecisionParameters.h"
#include "game/battle/bots/config/SummonHeroDecisionParameters.h"
#include "game/battle/bots/config/SummonSpellDecisionParameters.h"
#include "game/battle/bots/config/UpgradeStatDecisionParameters.h"
#include "game/battle/bots/config/UpgradeSummonChanceDecisionParameters.h"
#include "game/battle/bots/decisions/BotProfileApplier.h"
#include "game/battle/bots/decisions/MergeSpellDecision.h"
#include "game/battle/bots/decisions/SummonHeroDecision.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace Morvane::Template {
namespace {

const std::filesystem::path Content = MorvaneSourceDir() / "content";

/// The parameters of the profile's first enabled decision of the kind `Parameters`, or null.
template <class Parameters> std::shared_ptr<Parameters> FirstEnabled(const BotBehaviorProfile& profile)
{
    for (const BotBehaviorProfile::DecisionEntry& entry : profile.EnabledDecisions()) {
        auto parameters = std::dynamic_pointer_cast<Parameters>(entry.Parameters());
        if (parameters && entry.IsEnabled())
            return parameters;
    }
    return nullptr;
}

/// The shipped bot assets load, and the rules that keep a bot from deadlocking hold in every profile.
TEST(BotContentTest, EveryShippedProfileLoadsAndMergesAtThreeCopies)
{
    for (const char* name : { "BotBehaviorProfile_Easy", "BotBehaviorProfile_Normal", "BotBehaviorProfile_Hard",
             "BotBehaviorProfile_HumanFill", "BotBehaviorProfile_Pvp" }) {
        SCOPED_TRACE(name);
        const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, name);
        EXPECT_TRUE(profile.PlayTypeParameters());
        bool merges = false;
        for (const BotBehaviorProfile::DecisionEntry& entry : profile.EnabledDecisions()) {
            ASSERT_TRUE(entry.Parameters()) << "an entry without parameters is ignored: " << entry._parameters;
            if (const auto merge = std::dynamic_pointer_cast<MergeSpellDecisionParameters>(entry.Parameters()))
                merges |= entry.IsEnabled() && merge->MinSpellsToTriggerMerge() == MergeSpellDecision::MERGE_COST;
        }
        EXPECT_TRUE(merges) << "without a merge at three copies a full board deadlocks";
    }
}

TEST(BotContentTest, ThePvpLanesHaveTheirOwnProfileAndAtLeastFourPersonas)
{
    const BotProfileResolver resolver = BotProfileResolver::LoadAsset(Content);
    EXPECT_EQ(resolver.GetProfileForPvp()._profileName, "Pvp");
    EXPECT_EQ(resolver.GetProfileForHumanFill()._profileName, "HumanFill");
    EXPECT_GE(resolver._pvpProfileCollection._profiles.size(), 4u);
    EXPECT_FALSE(resolver._pvpProfileCollection._levelCurves.empty());
    EXPECT_FALSE(resolver._pvpProfileCollection._profileList.empty());
    EXPECT_FALSE(resolver._pvpProfileCollection._frameList.empty());
}

/// The persona collection set on a template's component, read as the component reads it.
BotProfileCollection TemplateCollection(const std::string& templateFile)
{
    const std::optional<std::string> text = Engine::ReadFileText(Content / "templates" / templateFile);
    if (!text)
        throw std::runtime_error("no template " + templateFile);
    const std::string attribute = "profileCollection='";
    const size_t start = text->find(attribute);
    if (start == std::string::npos)
        throw std::runtime_error("no persona collection in " + templateFile);
    const size_t from = start + attribute.size();
    return BotProfileCollection::Resolve(
        Content, Engine::Json::Read<BotProfileCollection>(text->substr(from, text->find('\'', from) - from)));
}

/// The lobby's bot match and the battle's fallback, when the online partner never arrives, draw from one collection:
/// the fallback kept a shorter copy whose personas had no hero or spell levels and whose level-5 bots carried no
/// relics, traits or awakenings.
TEST(BotContentTest, TheLobbyAndTheBattleFallbackDrawFromOneFullPersonaCollection)
{
    const BotProfileCollection lobby = TemplateCollection("lobby/Page_Main.xml");
    const BotProfileCollection fallback = TemplateCollection("battle/scenes/Scene - Game.xml");
    EXPECT_EQ(Engine::Json::Write(fallback), Engine::Json::Write(lobby));
    ASSERT_GE(lobby._profiles.size(), 8u);
    for (const BotProfileData& persona : lobby._profiles) {
        SCOPED_TRACE(persona._nickname);
        EXPECT_FALSE(persona._heroLevels.empty());
        EXPECT_FALSE(persona._spellLevels.empty());
    }
    EXPECT_EQ(lobby.ResolveCurve(15).ThresholdLevel, 15);
    for (const int level : { 5, 15 }) {
        const LevelRangeEntry curve = lobby.ResolveCurve(level);
        EXPECT_GT(curve.RelicLevelMax, 0) << level;
        EXPECT_NE(curve.TraitGradeMax, ETraitGrade::None) << level;
        EXPECT_GT(curve.AwakeningAMax, 0) << level;
    }

    // A draw with a random of its own leaves the shared stream alone, so that a seeded match plays as it did.
    Engine::Random::Shared().Seed(5);
    const uint32_t next = Engine::Random(5).NextUInt32();
    Engine::Random own(1);
    ASSERT_TRUE(lobby.PickByUserLevel(1, &own));
    EXPECT_EQ(Engine::Random::Shared().NextUInt32(), next);

    BotProfileCollection missing;
    missing._collectionName = "Missing";
    EXPECT_THROW(BotProfileCollection::Resolve(Content, missing), std::runtime_error);
}

/// A first match's partner buys its coin upgrades only with what its next summon leaves over: with the start coins
/// spent on levels first, its summon's own reserve kept its board empty through the first wave, and its lane let the
/// wave through whatever the player did.
TEST(BotContentTest, AFirstMatchsCoinUpgradesLeaveTheCoinOfTheNextSummon)
{
    constexpr int firstSummonCost = 20; // the battle settings' DefaultSummonCost
    const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, "BotBehaviorProfile_Normal");
    int summonReserve = -1;
    std::vector<std::pair<std::string, int>> upgradeReserves;
    for (const BotBehaviorProfile::DecisionEntry& entry : profile.EnabledDecisions()) {
        if (!entry.IsEnabled())
            continue;
        if (const auto summon = std::dynamic_pointer_cast<SummonSpellDecisionParameters>(entry.Parameters()))
            summonReserve = summon->_firstPlayCoinReserveAmount;
        if (const auto stat = std::dynamic_pointer_cast<UpgradeStatDecisionParameters>(entry.Parameters()))
            upgradeReserves.emplace_back(entry._parameters, stat->_firstPlayCurrencyReserveAmount);
        if (const auto chance = std::dynamic_pointer_cast<UpgradeSummonChanceDecisionParameters>(entry.Parameters()))
            upgradeReserves.emplace_back(entry._parameters, chance->_firstPlayCurrencyReserveAmount);
    }
    ASSERT_GE(summonReserve, 0) << "the normal profile summons spells";
    ASSERT_EQ(upgradeReserves.size(), 2u) << "the normal profile buys stat and summon-chance levels";
    for (const auto& [name, reserve] : upgradeReserves)
        EXPECT_GE(reserve, summonReserve + firstSummonCost) << name;
}

/// A first match's partner summons with the coin that the player's kills pay it (a co-op kill pays both slots), never
/// with its own start: its start coins and the pay of the waves up to the first that takes lives leave less than its
/// reserve after the first summon. A partner that opened with spells of its own coin and drew the chain lightning
/// among them held both lanes alone, so a player who did nothing lasted thirty waves on one seed in seven; one that
/// kept its coin through a first wave that takes no lives and summoned with the second wave's pay lasted to wave 44.
TEST(BotContentTest, AFirstMatchsPartnerOpensWithNoSummonOfItsOwnCoin)
{
    const auto tables = SpecDataManager::LoadBuiltIn(Content / "tables");
    const auto info = tables->GetSpecData<SpecData_InGameInfo>()->GetData();
    ASSERT_TRUE(info);
    int64_t pay = 0;
    bool takesLives = false;
    for (int wave = 1; !takesLives; ++wave) {
        const auto row = tables->GetSpecData<SpecData_WaveSpawn>()->GetWaveSpawnData(EDifficultyLevel::Normal, wave);
        ASSERT_TRUE(row) << "no wave of Normal takes lives";
        pay += row->waveStartGold;
        takesLives = row->Damage >= 1;
    }
    const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, "BotBehaviorProfile_Normal");
    const auto summon = FirstEnabled<SummonSpellDecisionParameters>(profile);
    ASSERT_TRUE(summon) << "the normal profile summons spells";
    ASSERT_FALSE(summon->_firstPlayAlwaysSpendCoinWhenPossible) << "a partner that spends it all keeps no reserve";
    EXPECT_LT(info->Start_Coin + pay - info->DefaultSummonCost, summon->_firstPlayCoinReserveAmount);
}

/// A later match's normal partner keeps the first match's reserve until the player shows a spell and then spends as it
/// likes, and spends nothing in a panic when a life goes: spending everything from the start, it carried a player who
/// did nothing to waves 40, 79 and 79; keeping the coin back but spending it all at the first life lost, it still
/// carried that player to wave 79 in three matches of thirty. A first match's partner spends nothing in a panic either:
/// a life lost in the first minute let its reserve go and it held a player who did nothing to wave 79.
TEST(BotContentTest, ALaterMatchsPartnerWaitsForThePlayersFirstSpell)
{
    const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, "BotBehaviorProfile_Normal");
    const auto summon = FirstEnabled<SummonSpellDecisionParameters>(profile);
    ASSERT_TRUE(summon) << "the normal profile summons spells";
    EXPECT_FALSE(summon->_alwaysSpendCoinWhenPossible) << "a partner that spends it all keeps no reserve";
    EXPECT_GE(summon->_coinReserveAmount, summon->_firstPlayCoinReserveAmount);
    EXPECT_EQ(summon->_reserveReleaseAloneAfterSeconds, 0.0f) << "beside a player who shows no spell it never lets go";
    EXPECT_EQ(summon->_reserveReleaseAfterSeconds, 0.0f) << "it lets go at the player's first spell";
    EXPECT_GE(summon->_reserveReleaseSummons, 1000) << "and then for the whole match";
    // Its stat levels keep the summons' coin back too: bought meanwhile, they left a partner on Hard below the price of
    // a summon when the player's spell came, and its board stayed empty.
    const auto stat = FirstEnabled<UpgradeStatDecisionParameters>(profile);
    ASSERT_TRUE(stat) << "the normal profile buys stat levels";
    EXPECT_GE(stat->_currencyReserveAmount, summon->_coinReserveAmount);
    const auto crisis = FirstEnabled<CrisisDecisionParameters>(profile);
    ASSERT_TRUE(crisis) << "the normal profile answers a crisis";
    EXPECT_FALSE(crisis->_spendAllOnLifeLost);
    EXPECT_FALSE(crisis->_firstPlaySpendAllOnLifeLost);
}

/// A first match's partner fields only the heroes that a new account can own, the one the tutorial hands over: with
/// every hero on its list it stood six heroes on its board by wave 4 beside a player whose captain stood alone.
TEST(BotContentTest, AFirstMatchsPartnerFieldsOnlyTheHeroOfTheTutorial)
{
    const auto tables = SpecDataManager::LoadBuiltIn(Content / "tables");
    const auto tutorial = tables->GetSpecData<SpecData_TutorialSetting>();
    ASSERT_TRUE(tutorial);
    const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, "BotBehaviorProfile_Normal");
    const auto summon = FirstEnabled<SummonHeroDecisionParameters>(profile);
    ASSERT_TRUE(summon) << "the normal profile summons heroes";
    ASSERT_FALSE(summon->_firstPlayHeroPreferences.empty()) << "the partner of a first match fields a hero";
    for (const SummonHeroDecisionParameters::HeroPreference& hero : summon->_firstPlayHeroPreferences)
        EXPECT_TRUE(tutorial->IsTutorialUnlockHero(hero.HeroIndex())) << hero.HeroIndex();
}

/// The shipped personas and the three behaviour profiles over the shipped tables.
class BotPersonaHeroesTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        tables = SpecDataManager::LoadBuiltIn(Content / "tables");
        heroes = tables->GetSpecData<SpecData_HeroDef>();
        ASSERT_TRUE(heroes);
        calculator = Engine::New<StatCalculator>();
        calculator->SetSpecDataManager(tables);
        personas = TemplateCollection("lobby/Page_Main.xml");
    }

    /// A brain's hero summon for this profile and persona, fitted as the brain fits them, with every hero's recipe on
    /// hand: `then(context, decision)` once its candidates are built.
    template <typename Then>
    void SummonWithEveryRecipe(
        const BotBehaviorProfile& profile, const BotProfileData& persona, int32_t seed, Then then)
    {
        const auto summon = FirstEnabled<SummonHeroDecisionParameters>(profile);
        ASSERT_TRUE(summon);
        BotContext context(1, profile, BotPerception(1), BotInventory {}, BotMemory {}, tables,
            Engine::Ref<IMapService> {}, Engine::Ref<StatCalculator>(calculator), seed, 50);
        BotProfileApplier applier(context, persona, tables, 1);
        applier.BuildPreferredHeroIndices();
        applier.BuildPlayType();
        for (const HeroDefData& row : heroes->datas)
            for (const int spell : row.SpellIndex)
                if (context.Inventory.GetSpellCount(spell) < 3)
                    context.Inventory.AddSpell(spell, 0);
        SummonHeroDecision decision(summon, 20);
        decision.BuildSummonableCandidates(context);
        then(context, decision);
    }

    static constexpr const char* Profiles[]
        = { "BotBehaviorProfile_Easy", "BotBehaviorProfile_Normal", "BotBehaviorProfile_Hard" };
    std::shared_ptr<SpecDataManager> tables;
    std::shared_ptr<SpecData_HeroDef> heroes;
    Engine::Owned<StatCalculator> calculator;
    BotProfileCollection personas;
};

/// A later match's partner fields the heroes its persona prefers, each of them: the profile's wanted heroes are cut to
/// the persona's, and the normal partner wanted five, so a persona kept one of its two to four heroes (Mossbell and
/// Orrin Vale Forgeheart alone, Pip Quill and Sorrel one other) and Kestrel none, and its board was the one hero
/// over and over, or none. Summoned over twenty seeds with every recipe on hand.
TEST_F(BotPersonaHeroesTest, ALaterMatchsPartnerFieldsEveryHeroItsPersonaPrefers)
{
    BotMatchSession::Clear();
    for (const char* name : Profiles) {
        const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, name);
        for (const BotProfileData& persona : personas._profiles) {
            SCOPED_TRACE(std::string(name) + " " + persona._nickname);
            std::set<int> fielded;
            for (int32_t seed = 1; seed <= 20; ++seed)
                SummonWithEveryRecipe(profile, persona, seed, [&](BotContext& context, SummonHeroDecision& decision) {
                    if (const int hero = decision.PickHeroByPreference(context); hero >= 0)
                        fielded.insert(hero);
                });
            const std::set<int> preferred(persona._preferredHeroIndices.begin(), persona._preferredHeroIndices.end());
            EXPECT_EQ(fielded, preferred);
        }
    }
}

/// What a bot match's loading readies for the partner, before the partner's brain starts, is every hero that brain
/// can then summon, with every recipe on hand: for each shipped persona and difficulty, in a later match and in the
/// first one, which follows the profile's first-match heroes; and the heroes its recording summons besides.
TEST_F(BotPersonaHeroesTest, TheHeroesWantedBeforeThePartnerStartsAreThoseItCanSummon)
{
    for (const char* name : Profiles) {
        const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(Content, name);
        for (const bool firstMatch : { false, true })
            for (const BotProfileData& persona : personas._profiles) {
                SCOPED_TRACE(std::string(name) + " " + persona._nickname + (firstMatch ? ", first match" : ""));
                BotMatchSession::SetActive(std::nullopt, firstMatch);
                const std::vector<int> wanted = BotBrainController::WantedHeroes(
                    profile, persona, tables, Engine::Ref<StatCalculator>(calculator), 1);
                SummonWithEveryRecipe(profile, persona, 1, [&](BotContext&, SummonHeroDecision& decision) {
                    ASSERT_FALSE(decision.Candidates().empty());
                    EXPECT_EQ(std::set<int>(wanted.begin(), wanted.end()),
                        std::set<int>(decision.Candidates().begin(), decision.Candidates().end()));
                });
            }
    }

    // A recording summons the heroes its player fielded, whatever the persona prefers.
    const BotProfileData mossbell = personas._profiles.front();
    ASSERT_EQ(std::set<int>(mossbell._preferredHeroIndices.begin(), mossbell._preferredHeroIndices.end()),
        std::set<int>({ 20100, 20200 }));
    BotMatchSession::SetActive(std::nullopt, false);
    CX::StageGetBotScriptResponse recording;
    recording.found = true;
    recording.commands = { Testing::At(EBattleActionType::SpellSummon, 1, 2, { 100001 }),
        Testing::At(EBattleActionType::HeroSummon, 2, 40, { 21900 }) };
    BotMatchSession::SetReplayScript(recording);
    const std::vector<int> wanted
        = BotBrainController::WantedHeroes(BotBehaviorProfile::LoadAsset(Content, "BotBehaviorProfile_Normal"),
            mossbell, tables, Engine::Ref<StatCalculator>(calculator), 1);
    EXPECT_EQ(std::set<int>(wanted.begin(), wanted.end()), std::set<int>({ 20100, 20200, 21900 }));
    BotMatchSession::Clear();
}

} // namespace
} // namespace Morvane::Template
