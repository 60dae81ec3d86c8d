/*
 * Drives the in-battle model through coins and reservations, spells and cards, hero skill
 * enhancements and its saved document. The fixture attaches the event log before each test, so a
 * test can compare everything raised since the last Take, which also empties the log. Match
 * progress has a second path beside the model's own document: setters write it to a preferences
 * record, ResetData removes that record, and a restore loads it back into the model.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/backend/BackendClientFixture.h"
#include "game/player/ModelTesting.h"
#include "game/player/models/UserInGameModel.h"

namespace Morvane::Template {
namespace {

using Strings = std::vector<std::string>;

/// The in-battle model on a fresh device folder, whose preferences hold the match progress backup.
class InGameModelTest : public BackendClientTesting::BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        events.Watch(model->OnCoinChanged, "Coin");
        events.Watch(model->OnSpellChanged, "Spell");
        events.Watch(model->OnUpgradeLevelChanged, "Upgrade");
        events.Watch(model->OnDifficultyChanged, "Difficulty");
    }
    static std::string Backup()
    {
        return Engine::DataFolder::Current().Preferences().GetString(UserInGameMatchProgressBackup::PreferenceKey);
    }

    // Declared ahead of model because members are built in declaration order and model's
    // initializer takes a reference to this service.
    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Owned<UserInGameModel> model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saveService));
    Testing::ModelEventLog events;
};

TEST_F(InGameModelTest, ReservationsLowerWhatIsAvailableUntilResolvedAndRefusalsRunTheirCallbackOnce)
{
    model->AddCoin(100);
    model->AddCoin(-30);
    model->AddCoin(30);
    // Gains alone are summed, 100 + 30; the loss of 30 does not lower the total.
    EXPECT_EQ(model->TotalCoinGained(), 130);
    auto& ledger = model->PendingSpend();
    int refused = 0;
    // Reserving leaves the coins at 100 and lowers only what is available, to 40, which is why 50
    // is not enough. It still raises a coin event with the unchanged total, the second Coin(100)
    // in a row below. The last argument is the time at which the reservation lapses.
    const int first = ledger.Reserve(EResourceKind::Coin, 60, [&refused] { ++refused; }, 10.0f);
    EXPECT_FALSE(model->EnoughCoin(50));
    EXPECT_TRUE(model->TrySubtractCurrency(ECurrencyType::Coin, 40));
    EXPECT_FALSE(model->TrySubtractCurrency(ECurrencyType::PvpBattlePoint, 0));
    EXPECT_EQ(model->Coin(), 60);
    EXPECT_EQ(model->AvailableCoin(), 0);
    EXPECT_EQ(events.Take(), (Strings { "Coin(100)", "Coin(70)", "Coin(100)", "Coin(100)", "Coin(60)" }));

    ledger.Reserve(EResourceKind::MagicStone, 5, [&refused] { ++refused; }, 20.0f);
    ledger.ExpireStale(9.99f);
    EXPECT_EQ(refused, 0);
    ledger.ExpireStale(10.0f); // due exactly now
    EXPECT_EQ(refused, 1);
    // The lapsed reservation is already gone, so resolving it reports false and does not run the
    // callback again. Clear then drops the magic stone reservation without running its callback:
    // refused stays at 1.
    EXPECT_FALSE(ledger.Resolve(first, false));
    ledger.Clear();
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(ledger.HasPending());
    EXPECT_EQ(ledger.PendingMagicStone(), 0);
}

TEST_F(InGameModelTest, SpellsKeepLockedCopiesAndRemovingMoreThanHeldRemovesOnlyTheDraws)
{
    model->AddSpell(7, true);
    model->AddSpell(7, false);
    model->SetLockedSpellCount(7, 1);
    // Two draws and one locked copy are held. Asking for 5 takes both draws and stops at the
    // locked copy, so the total is 1 while SpellCount, which leaves locked copies out, is 0.
    model->RemoveSpell(7, 5);
    ASSERT_TRUE(model->GetSpellByIndex(7));
    EXPECT_EQ(model->GetSpellByIndex(7)->_drawCount, 0);
    EXPECT_EQ(model->GetSpellByIndex(7)->TotalCount(), 1);
    EXPECT_EQ(model->SpellCount(), 0);
    EXPECT_EQ(model->GetSpellAcquiredCount(7), 1);
    model->SetLockedSpellCount(7, -3); // no draws and nothing locked: the entry goes
    EXPECT_FALSE(model->GetSpellByIndex(7));
    // Neither call has anything to change, so neither raises an event; the five events come from
    // two adds, two lock changes and one removal.
    model->SetLockedSpellCount(8, 0);
    model->RemoveSpell(9, 1);
    EXPECT_EQ(events.Take(), (Strings { "Spell(7)", "Spell(7)", "Spell(7)", "Spell(7)", "Spell(7)" }));

    model->SetCommander(10000);
    model->AddCard(1, 20200);
    model->AddCard(1, 20300); // the target stays
    model->AddCard(2, 10000);
    model->AddCard(3, 20400);
    EXPECT_EQ(model->GetCardByIndex(1)->_drawCount, 2);
    // Card 2 points at the commander, 10000, so it is left out of the owned heroes.
    EXPECT_EQ(model->GetOwnedHeroIndices(), (std::vector<int> { 20200, 20400 }));
}

TEST_F(InGameModelTest, EnhancementsFollowTheirHeroAcrossEntitiesAndTheBackupRestoresARejoin)
{
    model->SetDifficulty(EDifficultyLevel::Hell);
    model->SetEnergyMultiplier(3);
    model->SetUpgradeLevel(EInGameUpgradeType::UpgradeFire, 3);
    model->SetHeroSkillEnhanceLevel(12, 20200, 1, 2, true);
    model->SetHeroSkillEnhanceLevel(12, 20200, 2, 1, false);
    model->SetHeroSkillEnhanceLevel(120, 20300, 1, 4, false); // entity 120 is not entity 12
    model->SetHeroSkillDestroyed(12, true);
    // The skill entries are moved, not copied, and the destroyed flag comes along: skill 2 then
    // reads 0 on entity 12.
    model->TransferHeroSkillEnhance(12, 40, 20200);
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(40, 20200, 1), 2);
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(12, 20200, 2), 0);
    EXPECT_TRUE(model->IsHeroSkillDestroyed(40));
    std::vector<std::tuple<int, int, int>> collected;
    model->CollectHeroSkillEnhance(40, collected);
    EXPECT_EQ(collected, (std::vector<std::tuple<int, int, int>> { { 20200, 1, 2 }, { 20200, 2, 1 } }));
    // Keys join entity, hero and skill with underscores and are sorted as text, so entity 120
    // comes before 40.
    EXPECT_EQ(Backup(),
        R"({"UpgradeLevels":{"UpgradeFire":3},"HeroSkillEnhanceLevels":{"120_20300_1":4,"40_20200_1":2,)"
        R"("40_20200_2":1},"Difficulty":4,"EnergyMultiplier":3})");
    // The entity must match as a whole key part; a bare prefix test for 12 would also delete
    // 120_20300_1.
    model->RemoveHeroSkillEnhance(12);
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(120, 20300, 1), 4);
    model->PruneHeroSkillEnhance(std::set<int> { 40 });
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(120, 20300, 1), 0);

    model->ResetData(); // a new match: the backup and the upgrades go, the enhancements stay
    EXPECT_EQ(Backup(), "");
    EXPECT_EQ(model->GetUpgradeLevel(EInGameUpgradeType::UpgradeFire), 1);
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(40, 20200, 1), 2);
    events.Take();

    // The stored energy multiplier 0 comes back as 1, and the difficulty is announced before the
    // upgrades.
    UserInGameMatchProgressBackup::Save({ { EInGameUpgradeType::UpgradeWater, 2 } }, {}, 3, 0);
    model->RestoreMatchProgressFromBackup();
    EXPECT_EQ(model->Difficulty(), EDifficultyLevel::Hard);
    EXPECT_EQ(model->EnergyMultiplier(), 1);
    EXPECT_EQ(model->GetHeroSkillEnhanceLevel(40, 20200, 1), 0); // the stored, empty map replaced it
    EXPECT_EQ(events.Take(), (Strings { "Difficulty(3)", "Upgrade(6,2)" }));

    struct Case {
        std::string record;
        bool restores;
    };
    // A record with no difficulty still restores, but one that states 0, holds the wrong type or
    // is not a JSON object does not. An absent field and an explicit 0 must therefore stay
    // distinguishable when loading.
    for (const auto& c : { Case { R"({"Difficulty":2})", true }, Case { R"({"Difficulty":0})", false },
             Case { "null", false }, Case { "{", false }, Case { R"({"Difficulty":"x"})", false },
             Case { R"({"HeroSkillEnhanceLevels":{}})", true } }) {
        Engine::DataFolder::Current().Preferences().SetString(UserInGameMatchProgressBackup::PreferenceKey, c.record);
        EXPECT_EQ(UserInGameMatchProgressBackup::TryLoad().has_value(), c.restores) << c.record;
    }
}

TEST_F(InGameModelTest, EnhanceKeysDecodeOnlyThreeIntegersWithBothLeadingPartsPresent)
{
    struct Case {
        std::string key;
        std::optional<std::tuple<int, int, int>> decoded;
    };
    // Signs and blanks around a number are accepted; an empty leading part, a wrong number of
    // parts or a non-number is not.
    for (const auto& c :
        { Case { "4_20200_1", std::tuple { 4, 20200, 1 } }, Case { " -4_+2_ 3 ", std::tuple { -4, 2, 3 } },
            Case { "_1_2", std::nullopt }, Case { "1__2", std::nullopt }, Case { "1_2", std::nullopt },
            Case { "1_2_x", std::nullopt }, Case { "1_2_3_4", std::nullopt } }) {
        const auto decoded = UserInGameModel::TryDecodeEnhanceKey(c.key);
        EXPECT_EQ(decoded.has_value(), c.decoded.has_value()) << c.key;
        // EXPECT_EQ lets the test go on after a mismatch, so both optionals are checked before
        // either is read.
        if (decoded && c.decoded)
            EXPECT_EQ(std::tuple(decoded->entityIdx, decoded->heroIdx, decoded->skillIndex), *c.decoded) << c.key;
    }
}

TEST_F(InGameModelTest, TheDocumentCarriesTheCaptainTwiceAndThePlainAmountsAndIsDirtyOnlyAfterTheFirstWave)
{
    model->SetCoin(25);
    model->SetCaptainPosition(1.5f, -2.0f);
    model->SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 2);
    // The coin, position and upgrade set above do not make the model dirty; that waits for
    // MarkFirstWaveStart.
    EXPECT_FALSE(model->IsDirty());
    EXPECT_EQ(model->PlayTimeSec(), 0.0f);
    model->MarkFirstWaveStart();
    EXPECT_TRUE(model->IsDirty());
    const std::string document = model->ToString();
    EXPECT_NE(document.find(R"("_upgradeLevels":{"UpgradeSummonLevel":2},"_heroSkillEnhanceLevels":{},)"
                            R"("_captainLastX":1.5,"_captainLastY":-2.0,"_captainBackupValid":true,)"),
        std::string::npos)
        << document;
    // The captain's position stands in the same document under two spellings, so a change to one
    // set of fields has to be made to the other as well.
    EXPECT_NE(document.find(R"("CaptainLastX":1.5,"CaptainLastY":-2.0,"CaptainBackupValid":true,"_coin":25,)"
                            R"("_magicStone":0,"_pvpBattlePoint":0})"),
        std::string::npos)
        << document;
    EXPECT_TRUE(document.starts_with(R"({"_difficulty":2,"_energyMultiplier":1,"_wave":1,)"));

    auto copy = Engine::New<UserInGameModel>(Engine::Ref<ISaveService>(saveService));
    copy->FromString(document);
    EXPECT_EQ(copy->Coin(), 25);
    EXPECT_EQ(copy->ToString(), document);
}

} // namespace
} // namespace Morvane::Template
