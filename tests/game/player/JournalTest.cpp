/*
 * Plays out what becomes of currency, match results and sessions when the game stops at a bad
 * moment. A test runs the game through Start, changes data and calls Start again as a restart:
 * records in the device's preferences survive it, while currency comes back as the backend last
 * saved it. The fee journal closes that gap by numbering each charge and refund, and a counter
 * saved with the backend's documents tells which numbers the loaded balance already includes.
 * Pending results are stored sealed for the device.
 */
#include "engine/device/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CX.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/UserDataSetup.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserEntryFeeChargeModel.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/journals/UserUnsyncedEntryFeeModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserTutorialModel.h"

#include <filesystem>
#include <fstream>

namespace Morvane::Template {
namespace {

using BackendClientTesting::BackendClientTest;

constexpr int Energy = 1002;
constexpr int Ticket = 1003;

class JournalTest : public BackendClientTest, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        // The cipher takes its prefix from the settings and cannot be built without one, so this
        // comes before any manager starts. The backend likewise has to run before the login.
        ConfigurePendingResultCipher();
        StartBackend();
        const auto login = LogInAsGuest();
        // A failure here leaves SetUp before userData is read, and GoogleTest then skips the test
        // body.
        ASSERT_TRUE(login.isRspOK()) << login.Message.value_or("");
        ServerMy::Info().GamerId = login.Data.userData->gamerId;
    }
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        // The gamer id lives in shared state that outlasts the fixture, so it is cleared to keep
        // it from reaching the next test.
        ServerMy::Info().GamerId.clear();
        BackendClientTest::TearDown();
    }

    /// A start of the game: a new manager that reads the device records, then the backend's documents, as the
    /// title scene does.
    Engine::Ref<UserDataManager> Start()
    {
        // Ends the previous run, so a test stops using its earlier manager once it calls Start
        // again.
        Engine::SceneManager::UnloadAll();
        Engine::Ref<UserDataManager> manager;
        Run(StartUserData(manager));
        const auto loaded = Run(CX::GameData::LoadAll());
        EXPECT_TRUE(loaded.isRspOK());
        manager->ApplyServerDocuments(loaded.Data);
        // Reconciling comes last because it compares the device journal with the counter and
        // balance the documents have just brought. Run earlier, it would correct a balance that
        // the documents then replace.
        manager->EntryFeeChargeLedger()->ReconcileAfterServerLoad();
        return manager;
    }
    /// What another process would read from the preference file now.
    std::string OnDisk(std::string_view key) { return Engine::Preferences(Preferences().File()).GetString(key); }
};

TEST_F(JournalTest, AFeeTakenJustBeforeAKillIsTakenAgainFromTheOlderSavedBalanceOnce)
{
    auto first = Start();
    first->UserTutorialModel()->SetTutorialClear();
    first->UserCurrencyModel()->SetCurrencyAmount(Energy, 100, "Grant", __FILE__);
    first->UserCurrencyModel()->SetCurrencyAmount(Ticket, 2, "Grant", __FILE__);
    ASSERT_TRUE(Run(first->ForceServerSaveAsync(false)));

    // Entering matches: two energy fees, one refunded, and a ticket; then the app dies before any upload.
    auto currency = first->UserCurrencyModel();
    auto ledger = first->EntryFeeChargeLedger();
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Energy, -30, "Entry", __FILE__));
    first->UserPendingEntryFeeModel()->Set(Energy, 30, 0, 0);
    ledger->RecordCharge(Energy, 30);
    ledger->RecordCharge(Energy, 0); // ignored
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Energy, -5, "Entry", __FILE__));
    ledger->RecordCharge(Energy, 5);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Energy, 5, "Refund", __FILE__));
    ledger->RecordRefund(Energy, 5);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Ticket, -1, "Entry", __FILE__));
    ledger->RecordCharge(Ticket, 1);
    EXPECT_FALSE(Preferences().HasUnsavedChanges());
    // The numbers go to the 30 charge (1), the 5 charge (2), its refund (3) and the ticket (4);
    // the zero charge took none. Each record reaches the file without a separate save call, which
    // is what lets it outlive a kill.
    EXPECT_NE(OnDisk("UserUnsyncedEntryFeeModel").find(R"("_seq":4)"), std::string::npos);
    EXPECT_NE(OnDisk("UserPendingEntryFeeModel").find(R"("_hasPending":true)"), std::string::npos);

    auto second = Start();
    // Energy is the loaded 100 less 30 + 5 - 5, so 70; tickets are 2 - 1 = 1. The lowered balances
    // were not uploaded, so the journal alone supplies the difference.
    EXPECT_EQ(second->UserCurrencyModel()->GetCurrencyAmount(Energy), 70);
    EXPECT_EQ(second->UserCurrencyModel()->GetCurrencyAmount(Ticket), 1);
    EXPECT_EQ(second->UserEntryFeeChargeModel()->LastChargeSeq(), 4);
    EXPECT_TRUE(second->UserPendingEntryFeeModel()->HasPending());
    ASSERT_TRUE(Run(second->ForceServerSaveAsync(false)));

    // The backend now holds the counter: a further start re-applies nothing.
    auto third = Start();
    // The save uploaded the balance and the counter 4 together, so entries 1 to 4 count as
    // included. With the balance saved but not the counter, this start would take 30 again and
    // reach 40.
    EXPECT_EQ(third->UserCurrencyModel()->GetCurrencyAmount(Energy), 70);
    EXPECT_FALSE(third->UserEntryFeeChargeModel()->IsDirty());

    // The next charge prunes what the backend covers.
    third->EntryFeeChargeLedger()->RecordCharge(Energy, 10);
    // Entries 1 to 4 are covered by the backend's counter and go; numbering continues at 5 instead
    // of starting over.
    ASSERT_EQ(third->UserUnsyncedEntryFeeModel()->Count(), 1u);
    EXPECT_EQ(third->UserUnsyncedEntryFeeModel()->Charges()[0]._seq, 5);
}

TEST_F(JournalTest, ARecordTheDiskRefusesDoesNotStopTheMatchAndIsWrittenWithTheNextSave)
{
    auto first = Start();
    // The disk refuses every write: the folder is gone and a file stands in its place.
    const auto folder = Preferences().File().parent_path();
    auto away = folder;
    // This extends the folder's own name and so gives a sibling; /= would name a child inside the
    // folder being moved.
    away += ".away";
    std::filesystem::rename(folder, away);
    std::ofstream(folder) << "not a folder";

    // A failed write stays behind as an unsaved change instead of throwing. The state in memory
    // moves on, with the charge numbered 1, so entering the match can continue.
    EXPECT_NO_THROW(first->UserPendingEntryFeeModel()->Set(Energy, 30, 0, 0));
    EXPECT_NO_THROW(first->EntryFeeChargeLedger()->RecordCharge(Energy, 30));
    EXPECT_TRUE(first->UserPendingEntryFeeModel()->HasPending());
    EXPECT_EQ(first->UserEntryFeeChargeModel()->LastChargeSeq(), 1);
    EXPECT_TRUE(Preferences().HasUnsavedChanges());

    std::filesystem::remove(folder);
    std::filesystem::rename(away, folder);
    // The journals share one preferences file, so saving the session also writes the two records
    // that failed earlier.
    first->UserNetworkSessionModel()->Set("room-7", "eu", "user-1", 4, 12);
    EXPECT_FALSE(Preferences().HasUnsavedChanges());
    EXPECT_NE(OnDisk("UserPendingEntryFeeModel").find(R"("_hasPending":true)"), std::string::npos);
    EXPECT_NE(OnDisk("UserUnsyncedEntryFeeModel").find(R"("_seq":1)"), std::string::npos);
}

TEST_F(JournalTest, AJournalOfAnotherAccountIsDroppedAndANetAboveTheBalanceLeavesZero)
{
    auto first = Start();
    first->UserTutorialModel()->SetTutorialClear();
    first->UserCurrencyModel()->SetCurrencyAmount(Energy, 3, "Grant", __FILE__);
    ASSERT_TRUE(Run(first->ForceServerSaveAsync(false)));
    first->EntryFeeChargeLedger()->RecordCharge(Energy, 8); // the fee was never taken locally

    auto second = Start();
    // The loaded 3 less the journal's 8 would be -5; the balance stops at 0 instead.
    EXPECT_EQ(second->UserCurrencyModel()->GetCurrencyAmount(Energy), 0);

    // The journal carries its owner's id. When that is not the logged-in gamer, the next start
    // removes the entries from memory and from the file, so one account does not pay another's
    // fees.
    second->UserUnsyncedEntryFeeModel()->Add(std::string("someone-else"), 9, Energy, 1);
    auto third = Start();
    EXPECT_EQ(third->UserUnsyncedEntryFeeModel()->Count(), 0u);
    EXPECT_TRUE(OnDisk("UserUnsyncedEntryFeeModel").find("someone-else") == std::string::npos);
}

TEST_F(JournalTest, ThePendingResultIsSealedOnDiskAndARecordFromAnotherDeviceIsDeleted)
{
    auto first = Start();
    auto pending = first->UserPendingResultModel();
    pending->SaveCoopProgress(0, 3, 2, 0, 1000);
    // The first save fixes the match's start ticks at 1000; the second moves the wave to 4 and the
    // saved ticks to 2000 but leaves the start alone.
    pending->SaveCoopProgress(0, 4, 2, 0, 2000);
    pending->MarkServerReported();
    const std::string sealed = OnDisk("UserPendingResultModel");
    EXPECT_EQ(sealed.find("_wave"), std::string::npos);
    // The text on disk shows no field names, yet opens with the same device id. The multiplier is
    // written as given, 0, and is read back as 1 after the restart. _savedUtcTicks is not known in
    // advance, so it is spliced in from the model.
    EXPECT_EQ(PendingResultCipher(DeviceId()).TryOpen(sealed).value_or(""),
        R"({"_hasPending":true,"_matchType":0,"_wave":4,"_difficulty":2,"_energyMultiplier":0,"_pvpRank":0,)"
        R"("_isBotMatch":false,"_serverReported":true,"_savedUtcTicks":)"
            + std::to_string(pending->SavedUtcTicks())
            + R"(,"_matchStartServerTicks":1000,"_savedServerTicks":2000,"_adsRewardGranted":false})");
    pending->MarkAdsRewardGranted();

    auto second = Start();
    EXPECT_TRUE(second->UserPendingResultModel()->HasPending());
    EXPECT_EQ(second->UserPendingResultModel()->Wave(), 4);
    EXPECT_EQ(second->UserPendingResultModel()->EnergyMultiplier(), 1);
    EXPECT_TRUE(second->UserPendingResultModel()->AdsRewardGranted()) << "the watched ad outlives a stop";
    second->UserPendingResultModel()->SavePvpProgress(5, 2, true, 3000);
    // A PvP save over a pending co-op record switches the match type but keeps the start ticks of
    // the first save.
    EXPECT_EQ(second->UserPendingResultModel()->MatchType(), UserPendingResultModel::PvpMatchType);
    EXPECT_EQ(second->UserPendingResultModel()->MatchStartServerTicks(), 1000);

    // A record written before the ad was kept in it opens as one without the ad.
    Preferences().SetString(
        "UserPendingResultModel", PendingResultCipher(DeviceId()).Seal(R"({"_hasPending":true,"_wave":7})"));
    Preferences().Save();
    auto older = Start();
    EXPECT_EQ(older->UserPendingResultModel()->Wave(), 7);
    EXPECT_FALSE(older->UserPendingResultModel()->AdsRewardGranted());

    // Sealing binds a record to a device id. This one does not open under DeviceId(), and the
    // start deletes its key instead of keeping a record it cannot read.
    Preferences().SetString(
        "UserPendingResultModel", PendingResultCipher("another-device").Seal(R"({"_hasPending":true})"));
    Preferences().Save();
    auto third = Start();
    EXPECT_FALSE(third->UserPendingResultModel()->HasPending());
    EXPECT_FALSE(Engine::Preferences(Preferences().File()).HasKey("UserPendingResultModel"));
}

TEST_F(JournalTest, TheSealingPrefixIsASettingAndARecordSealedUnderAnotherDoesNotOpen)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "cipher-settings";
    std::filesystem::create_directories(folder);
    const auto write = [&](std::string_view name, std::string_view text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned and read.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    const std::string configured = PendingResultCipher::PasswordPrefix();
    ASSERT_FALSE(configured.empty());
    const std::string sealed = PendingResultCipher(DeviceId()).Seal(R"({"_hasPending":true})");

    PendingResultCipher::ConfigureFromFile(write("other.json", R"({"passwordPrefix":"another prefix"})"));
    EXPECT_EQ(PendingResultCipher::PasswordPrefix(), "another prefix");
    EXPECT_FALSE(PendingResultCipher(DeviceId()).TryOpen(sealed)) << "the prefix must come from the settings";

    // A settings file that can be read but yields no usable prefix gives invalid_argument, while a
    // missing file gives runtime_error, so the two cases can be told apart.
    for (const auto* text : { R"({"passwordPrefix":""})", "{}" })
        EXPECT_THROW(PendingResultCipher::ConfigureFromFile(write("empty.json", text)), std::invalid_argument) << text;
    EXPECT_THROW(PendingResultCipher::ConfigureFromFile(folder / "missing.json"), std::runtime_error);
    PendingResultCipher::SetPasswordPrefix("");
    EXPECT_THROW(PendingResultCipher { DeviceId() }, std::logic_error) << "no built-in fallback";

    // The prefix is static and shared by the whole process, so it is put back here. The earlier
    // record then opens in a newly built cipher: beyond the sealed text, only the same prefix and
    // device id are needed.
    ConfigurePendingResultCipher();
    EXPECT_EQ(PendingResultCipher(DeviceId()).TryOpen(sealed).value_or(""), R"({"_hasPending":true})");
}

TEST_F(JournalTest, TheNetworkSessionSurvivesARestartAndAnOlderRecordLoadsWithDefaults)
{
    auto first = Start();
    first->UserNetworkSessionModel()->Set("room-7", "eu", "user-1", 4, 12);
    first->UserNetworkSessionModel()->MarkDisconnected();
    EXPECT_NE(first->UserNetworkSessionModel()->LastDisconnectUtcTicks(), 0);

    first->UserNetworkSessionModel()->MarkAlive();
    // Greater or equal, because both marks can fall on the same clock tick.
    EXPECT_GE(first->UserNetworkSessionModel()->LastAliveUtcTicks(),
        first->UserNetworkSessionModel()->LastDisconnectUtcTicks());

    auto second = Start();
    EXPECT_TRUE(second->UserNetworkSessionModel()->HasPendingSession());
    EXPECT_EQ(second->UserNetworkSessionModel()->LastPvpDungeonIdx(), 12);
    EXPECT_EQ(
        second->UserNetworkSessionModel()->LastSeenUtcTicks(), second->UserNetworkSessionModel()->LastAliveUtcTicks());
    // A new session clears the former one's disconnect and alive marks. Last seen, which followed
    // the alive mark until now, then falls back to the match start.
    second->UserNetworkSessionModel()->Set("room-8", "eu", "user-1", 4, 12);
    EXPECT_EQ(second->UserNetworkSessionModel()->LastDisconnectUtcTicks(), 0);
    EXPECT_EQ(second->UserNetworkSessionModel()->LastAliveUtcTicks(), 0);
    EXPECT_EQ(second->UserNetworkSessionModel()->LastSeenUtcTicks(),
        second->UserNetworkSessionModel()->LastMatchStartUtcTicks());

    // This record names only the room and the match type; the absent dungeon index loads as 0 and
    // the rest stays usable.
    Preferences().SetString("UserNetworkSessionModel", R"({"_lastRoomName":"room-9","_lastMatchType":1})");
    Preferences().Save();
    auto third = Start();
    EXPECT_EQ(third->UserNetworkSessionModel()->LastRoomName(), "room-9");
    EXPECT_EQ(third->UserNetworkSessionModel()->LastPvpDungeonIdx(), 0);
    // None of the device records is ever uploaded.
    for (const auto& item : Run(CX::GameData::LoadAll()).Data)
        EXPECT_FALSE(item.key.starts_with("UserNetwork") || item.key.starts_with("UserPending")) << item.key;
}

} // namespace
} // namespace Morvane::Template
