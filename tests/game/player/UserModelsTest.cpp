/*
 * Checks the player's data models through one UserDataManager: the JSON each writes, how it reads
 * old, null or partial documents, which setters count as a change, and what daily and full resets
 * bring back. The fixture puts the cipher and the design tables in place, then starts the user
 * data, and the tests reach each model through the manager. Text leaves a model by ToString and
 * comes in by FromString or ApplyServerData. ChangeVersion is the counter that shows whether a
 * call was taken as a change.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/ModelTesting.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataSetup.h"
#include "game/player/hero/UserCommanderModel.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserSettingModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/pvp/UserPvPBanPickModel.h"
#include "game/player/shop/UserExchangeHubModel.h"
#include "game/tables/SpecDataService.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;

/// The models of one manager on a fresh device, no backend.
class UserModelsTest : public BackendClientTesting::BackendClientTest, protected Testing::UserDataSetupWithTables {
protected:
    // The order matters: the tables must be registered before StartUserData runs, because the
    // profile and commander skin defaults that the first test expects are taken from them.
    void SetUp() override
    {
        BackendClientTest::SetUp();
        ConfigurePendingResultCipher();
        GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
        Run(StartUserData(manager));
    }
    void TearDown() override
    {
        // Scenes go first, so components that are destroyed with them can still find their
        // services. Clearing the locator afterwards keeps this test's tables from reaching the
        // next one.
        Engine::Testing::UnloadScenes();
        GlobalServiceLocator::Instance().Clear();
        BackendClientTest::TearDown();
    }

    Engine::Ref<UserDataManager> manager;
};

TEST_F(UserModelsTest, ANewPlayersDocumentsHaveTheirExactMembersInOrder)
{
    // Compared as whole strings, so a renamed, added or moved member fails even if the values are
    // right. The map is sorted by name and says nothing about the order of models; that is held by
    // the separate list below. A date that was never set is written as 0001-01-01T00:00:00+00:00.
    const std::map<std::string, std::string> expected {
        { "UserInfoModel",
            R"({"_level":1,"_exp":0,"_firstPlayDone":false,"_createdDateUtc":"0001-01-01T00:00:00+00:00",)"
            R"("_accountLinkRewardClaimed":false,"_discordRewardClaimed":false,"_isSpeedTicketAdWatched":false,)"
            R"("_isSpeedTicketUsed":false,"_isSpeedTicketMatchActive":false,)"
            R"("_speedTicketLastResetDate":"0001-01-01T00:00:00+00:00"})" },
        { "UserSettingModel",
            R"({"_bgmSound":1.0,"_sfxSound":1.0,"_showDamageFloating":true,"_showEffect":true,"_switchingRight":true,)"
            R"("_showAimEffect":true,"_isPush":true,"_isVibration":true,"_isCameraShake":true,"_aimBehaviorMode":0,)"
            R"("_language":0})" },
        { "UserCurrencyModel", "[]" },
        { "UserEnergyModel",
            R"({"_energyRechargeStartTime":"0001-01-01T00:00:00+00:00","_dailyEnergyPurchaseCount":0,)"
            R"("_energyAdsWatchCount":0,"_energyAdsWatchStartTime":"0001-01-01T00:00:00+00:00",)"
            R"("_lastResetDate":"0001-01-01T00:00:00+00:00","_energyMultiplier":1,"_energyMultiplyUsedToday":0,)"
            R"("_energyMultiplyAdWatchedToday":false,"_energyMultiplyAdUsedToday":false})" },
        { "UserStageRecordModel", "[]" },
        { "UserInGameRecordModel",
            R"({"_detectEnemyList":[],"_highestStage":0,)"
            R"("_adsData":{"ShowAdsCount":0,"LastResetDate":"0001-01-01T00:00:00+00:00"},)"
            R"("_settledMatchStartTicks":0,"_settledMatchSavedTicks":0,"_adsCountedMatchStartTicks":0})" },
        { "UserNetworkSessionModel",
            R"({"_lastRoomName":"","_lastRegion":"","_lastUserId":"","_lastMatchStartUtcTicks":0,)"
            R"("_lastDisconnectUtcTicks":0,"_lastKnownPhase":0,"_lastMatchType":0,"_lastPvpDungeonIdx":0,)"
            R"("_lastAliveUtcTicks":0})" },
        { "UserPendingEntryFeeModel",
            R"({"_hasPending":false,"_currencyIndex":0,"_amount":0,"_matchType":0,"_multiplyUseKind":0,)"
            R"("_savedUtcTicks":0})" },
        { "UserEntryFeeChargeModel", R"({"_lastChargeSeq":0})" },
        { "UserUnsyncedEntryFeeModel", R"({"_ownerGamerId":null,"_charges":[]})" },
        { "UserTutorialModel", R"({"TutorialIndex":0,"IsTutorialClear":false})" },
        { "UserHeroModel", "[]" },
        { "UserCommanderModel",
            R"({"_commanderLevel":0,"_commanderExp":0,"_upgradeRank":1,"_upgradeSlotLevel":[0,0,0]})" },
        // The tables' defaults, owned, seen and worn from the start.
        { "UserProfileModel",
            R"({"_slots":[{"_profileIndex":41001,"_count":1,"_seen":true},{"_profileIndex":42001,"_count":1,)"
            R"("_seen":true},{"_profileIndex":44001,"_count":1,"_seen":true},{"_profileIndex":45001,"_count":1,)"
            R"("_seen":true},{"_profileIndex":43001,"_count":1,"_seen":true}],"_equippedProfileIndex":41001,)"
            R"("_equippedFrameIndex":42001,"_equippedPrefixIndex":43001,"_defaultPrefixApplied":true,)"
            R"("_equippedNamePrefixIndex":44001,"_equippedNameSuffixIndex":45001})" },
        { "UserCommanderSkinModel",
            R"([{"_skinIdx":600001,"_level":1,"_cardCount":0,"_isEquipped":true,"_isNewAcquired":false}])" },
    };
    // The creation order, which is the order of uploads and resets.
    const std::vector<std::string> creationOrder { "UserInfoModel", "UserInGameModel", "UserSettingModel",
        "UserHeroModel", "UserSpellModel", "UserCurrencyModel", "UserEnergyModel", "UserPvPTicketModel",
        "UserMissionScoreModel", "UserDailyMissionModel", "UserCommanderModel", "UserMagicTowerModel",
        "UserStageRecordModel", "UserInGameRecordModel", "UserPatrolModel", "UserShopPurchaseModel",
        "UserPvPRewardShopModel", "UserPvPBanPickModel", "UserIapPurchaseModel", "UserNetworkSessionModel",
        "UserPendingResultModel", "UserPendingEntryFeeModel", "UserEntryFeeChargeModel", "UserUnsyncedEntryFeeModel",
        "UserLobbyRewardModel", "UserAttendanceModel", "UserTutorialModel", "UserRelicModel", "UserSpellAwakeningModel",
        "UserNewbieSevenMissionModel", "UserMagicPassModel", "UserDungeonRetakePassModel", "UserPvPPassModel",
        "UserRankingResultModel", "UserPackageModel", "UserDungeonRecordModel", "UserContentUnlockModel",
        "UserSeasonSkinEventModel", "UserSpecialEventModel", "UserHeroSkinPassModel", "UserTripleSevenEventModel",
        "UserProfileModel", "UserCommanderSkinModel", "UserHeroSkinModel", "UserTraitModel", "UserIdleSeasonModel",
        "UserDailyBuffModel", "UserExchangeHubModel" };
    std::vector<std::string> order;
    // One pass does three checks: it collects the names in list order, compares the text of the
    // models that have an entry above, and looks at the sync state of each model. A model without
    // an entry is skipped for text only. One missing from the list is caught by the order
    // comparison after the loop.
    for (const auto& model : manager->GetModelList()) {
        order.push_back(model->ClassName());
        if (expected.contains(model->ClassName()))
            EXPECT_EQ(model->ToString(), expected.at(model->ClassName())) << model->ClassName();
        // A model that is both periodically synced and server synced has to start dirty. One that
        // lacks either kind of sync passes whatever its dirty flag says.
        EXPECT_TRUE(model->IsDirty() || !model->IsPeriodicSynced() || !model->IsServerSynced()) << model->ClassName();
    }
    EXPECT_EQ(order, creationOrder);
    EXPECT_TRUE(manager->UserHeroModel()->SpecHeroDef); // set from the design tables
}

TEST_F(UserModelsTest, EveryDocumentReadsBackToItselfAndANullDocumentLeavesDefaults)
{
    // Some state in models whose documents hold maps, nested records and dates.
    manager->UserLobbyRewardModel()->Claim(EDifficultyLevel::Hell, 2);
    manager->UserIdleSeasonModel()->SetGrowthItem(EIdleGachaCategory::Relic, 4, 2, 1);
    // This date carries extra ticks on top of its last part, and the scope below passes -5 * 60 =
    // -300 as its last argument, so the round trip covers more than plain whole times.
    manager->UserIdleSeasonModel()->AddShopClaimCount(
        3, DateTime::FromParts(2026, 3, 2, 23, 59, 59, 123).AddTicks(4567));
    manager->UserMissionScoreModel()->OpenScope("pass_2", DateTime::FromParts(2026, 4, 1, 0, 0, 0, 0, -5 * 60));
    manager->UserExchangeHubModel()->AddPurchaseCount(1, 9, 20260302);
    for (const auto& model : manager->GetModelList()) {
        if (model->ClassName() == "UserPendingResultModel")
            continue; // sealed on the device; its own tests cover it
        const std::string document = model->ToString();
        // The model reads its own text and must then write the same text, character for character.
        // This runs on the populated manager, so the claims, growth items and counts set above
        // take part.
        model->FromString(document);
        EXPECT_EQ(model->ToString(), document) << model->ClassName();
    }
    // A second manager takes the null documents, so the comparison is with its own starting text
    // and not with the state set above.
    auto fresh = Engine::SceneManager::ActiveScene().CreateRoot("fresh")->AddComponent<UserDataManager>();
    Run(fresh->Initialize(Engine::Ref<ISaveService>(saveService)));
    for (const auto& model : fresh->GetModelList()) {
        if (model->ClassName() == "UserPendingResultModel")
            continue;
        // Taken before the null document is applied, as the text to compare with afterwards.
        const std::string defaults = model->ToString();
        EXPECT_NO_THROW(model->ApplyServerData("null", nullptr)) << model->ClassName();
        // These three are held only to not throwing; for the others the text must be unchanged.
        // The null document is valid JSON, so it reaches the model as a parsed null and not as a
        // parse error.
        if (model->ClassName() != "UserInGameModel" && model->ClassName() != "UserProfileModel"
            && model->ClassName() != "UserCommanderSkinModel")
            EXPECT_EQ(model->ToString(), defaults) << model->ClassName();
    }
}

TEST_F(UserModelsTest, AStageKeepsItsBestWaveAndItsBestLifeRateWithThatPlaysClearFlag)
{
    auto records = manager->UserStageRecordModel();
    // With no record at all the highest stage reads as 1, not 0, although the model's document is
    // an empty list. The highest wave does start at 0.
    EXPECT_EQ(records->GetHighestStage(), 1);
    EXPECT_EQ(records->GetHighestWave(), 0);
    struct Case {
        int wave;
        bool clear;
        float hpRate;
        int wantWave;
        bool wantClear;
        float wantRate;
    };
    const Case cases[] = {
        { 10, true, 0.5f, 10, true, 0.5f }, { 12, false, 0.0f, 12, true, 0.5f }, // higher wave, lost: the clear stays
        { 8, true, 0.9f, 12, true, 0.9f }, // lower wave, better rate
        { 9, false, 0.2f, 12, true, 0.9f }, // neither
    };
    // The rows build on one another, so their order matters. Wave and rate are kept apart: after
    // 12 waves at rate 0.5, a play of 8 waves at 0.9 leaves 12 and 0.9, a pair that no single play
    // reached. The last row, 9 waves at 0.2, beats neither and changes nothing.
    for (const auto& c : cases) {
        records->SetRecord(3, c.wave, c.clear, c.hpRate);
        const auto& record = records->GetRecordData(3);
        EXPECT_EQ(record._wave, c.wantWave);
        EXPECT_EQ(record._clear, c.wantClear);
        EXPECT_EQ(record._hpRate, c.wantRate);
    }
    // There are three reward steps, so 5 and -1 fall outside and mark nothing, while 1 sets the
    // middle one. The version still rises by one for each of the three calls, those out of range
    // included.
    const int version = records->ChangeVersion();
    records->SetRewraded(3, 5);
    records->SetRewraded(3, -1);
    records->SetRewraded(3, 1);
    EXPECT_EQ(records->ChangeVersion(), version + 3);
    // Recording a result four times leaves _tryCount and _clearCount at 0: SetRecord keeps the
    // best values and does not count plays.
    EXPECT_EQ(records->ToString(),
        R"([{"_stage":3,"_wave":12,"_clear":true,"_hpRate":0.9,"_tryCount":0,"_clearCount":0,)"
        R"("_rewardedStep":[false,true,false]}])");
    EXPECT_TRUE(records->HasAnyPlayRecord());

    // Played under the developer's skip, which counts the tutorial as cleared: nothing to repair, and the saved state
    // is left for when the skip is turned off. Without it, the title repairs the missing flag.
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 1);
    manager->EnsureTutorialClearConsistency();
    EXPECT_FALSE(manager->UserTutorialModel()->IsTutorialClear());
    EXPECT_TRUE(errors.empty());
    preferences.SetInt(UserTutorialModel::SkipPreferenceKey, 0);
    manager->EnsureTutorialClearConsistency();
    EXPECT_TRUE(manager->UserTutorialModel()->IsTutorialClear());
    // The repair reports one error. It is expected here, so the list is emptied once it has been
    // counted.
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
}

TEST_F(UserModelsTest, DailyCountersResetOnANewUtcDayAndAnUnanchoredClockResetsNothing)
{
    // The reference day for the three models. They share the method name PerformDailyResetIfNeeded
    // but do not treat an earlier day alike, as the checks below show.
    const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);
    auto energy = manager->UserEnergyModel();
    energy->UpdateLastResetDate(monday);
    energy->IncreaseDailyEnergyPurchaseCount(2);
    energy->SetEnergyMultiplier(3);
    energy->AddEnergyMultiplyUsed();
    // The minimum date stands for a clock that has no real time yet. It differs from Monday but
    // must not count as a new day, so the two purchases stay.
    energy->PerformDailyResetIfNeeded(DateTime::MinValue());
    EXPECT_EQ(energy->DailyEnergyPurchaseCount(), 2);
    energy->PerformDailyResetIfNeeded(monday.AddDays(-1)); // a clock set back resets too
    EXPECT_EQ(energy->DailyEnergyPurchaseCount(), 0);
    EXPECT_EQ(energy->EnergyMultiplyUsedToday(), 0);
    // The reset clears what was used today, not what the player chose: the multiplier stays at 3
    // while its use count drops to 0.
    EXPECT_EQ(energy->EnergyMultiplier(), 3);
    energy->SetDailyEnergyPurchaseCount(-3);
    EXPECT_EQ(energy->DailyEnergyPurchaseCount(), 0);
    // The lower bound of 1 also holds for documents, so a stored 0 reads as 1. Checking only in
    // the setter would let it through.
    energy->FromString(R"({"_energyMultiplier":0})");
    EXPECT_EQ(energy->EnergyMultiplier(), 1);

    auto records = manager->UserInGameRecordModel();
    // The first call moves the stored date from its default to Monday. Without it the later calls
    // would be compared with the default date.
    records->PerformDailyResetIfNeeded(monday);
    // The argument is not an amount: passing 0 still raises the count to 1.
    records->AddShowAdsCount(0);
    records->PerformDailyResetIfNeeded(monday.AddDays(-1)); // not backwards
    EXPECT_EQ(records->GetShowAdsCount(), 1);
    records->PerformDailyResetIfNeeded(monday.AddDays(1));
    EXPECT_EQ(records->GetShowAdsCount(), 0);

    auto info = manager->UserInfoModel();
    info->PerformDailyResetIfNeeded(monday);
    info->SetSpeedTicketAdWatched(true);
    // The reservation is made before the day changes, and it outlasts the reset that clears the
    // watched flag. A match running over midnight keeps its ticket.
    info->ReserveSpeedTicketForMatch();
    info->PerformDailyResetIfNeeded(monday.AddDays(1));
    EXPECT_FALSE(info->IsSpeedTicketAdWatched());
    EXPECT_TRUE(info->IsSpeedTicketMatchActive());
    info->SetExp(-4);
    EXPECT_EQ(info->Exp(), 0);
}

TEST_F(UserModelsTest, ASetterRaisesItsEventAndCountsAChangeOnlyForANewValue)
{
    // Each watched event is logged as its name with the new value in brackets; floats are printed
    // with six decimals, hence Bgm(0.250000). Take hands over the entries and empties the log, so
    // each check sees only what was raised since the last one.
    Testing::ModelEventLog events;
    auto settings = manager->UserSettingModel();
    auto commander = manager->UserCommanderModel();
    auto info = manager->UserInfoModel();
    auto energy = manager->UserEnergyModel();
    auto ban = manager->UserPvPBanPickModel();
    events.Watch(settings->OnBgmSoundChanged, "Bgm");
    events.Watch(commander->OnUpgradeRankChanged, "Rank");
    events.Watch(info->OnDiscordRewardClaimedChanged, "Discord");
    events.Watch(energy->OnEnergyMultiplierChanged, "Multiplier");
    events.Watch(ban->OnBanHeroChanged, "Ban");
    // An empty raised list marks a call that sets the value already held, so neither an event nor
    // a version step is expected.
    struct Case {
        std::function<void()> set;
        UserBase* model;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        { [&] { settings->SetBgmSound(0.25f); }, settings.Get(), { "Bgm(0.250000)" } },
        { [&] { commander->SetUpgradeRank(4); }, commander.Get(), { "Rank(4)" } },
        { [&] { info->SetDiscordRewardClaimed(true); }, info.Get(), { "Discord(true)" } },
        { [&] { energy->SetEnergyMultiplier(0); }, energy.Get(), {} }, // counts as 1, which it already is
        { [&] { energy->SetEnergyMultiplier(2); }, energy.Get(), { "Multiplier(2)" } },
        { [&] { ban->SetBanHero(20200); }, ban.Get(), { "Ban(20200)" } },
    };
    // Each setter runs twice with the same argument. For rank 4 the version goes from v to v + 1
    // with one event, and the second call leaves it at v + 1 with none. The version is read anew
    // for each row because two rows share the energy model.
    for (const auto& c : cases) {
        const int version = c.model->ChangeVersion();
        const int changes = c.raised.empty() ? 0 : 1;
        c.set();
        EXPECT_EQ(events.Take(), c.raised);
        EXPECT_EQ(c.model->ChangeVersion(), version + changes);
        c.set();
        EXPECT_TRUE(events.Take().empty());
        EXPECT_EQ(c.model->ChangeVersion(), version + changes);
    }
}

TEST_F(UserModelsTest, OldDocumentsKeepDefaultsForMissingMembersAndResetRaisesTheDefaults)
{
    auto settings = manager->UserSettingModel();
    // The unknown member is skipped and the absent ones keep the values they had, so vibration is
    // still on. The stored numbers become enum values: 1 reads as Hold and 2 as En.
    settings->FromString(R"({"_bgmSound":0.25,"_aimBehaviorMode":1,"_language":2,"_unknown":[1]})");
    EXPECT_EQ(settings->BgmSound(), 0.25f);
    EXPECT_EQ(settings->AimBehaviorMode(), EAimBehaviorMode::Hold);
    EXPECT_EQ(settings->Language(), ELocalization::En);
    EXPECT_TRUE(settings->IsVibration());
    settings->ToggleAimMode();
    EXPECT_EQ(settings->AimBehaviorMode(), EAimBehaviorMode::Auto);

    auto tutorial = manager->UserTutorialModel();
    tutorial->SetTutorialIndex(4);
    const int version = tutorial->ChangeVersion();
    // The index only moves forward through its setter: 2 after 4 is ignored and not counted as a
    // change.
    tutorial->SetTutorialIndex(2);
    EXPECT_EQ(tutorial->TutorialIndex(), 4);
    EXPECT_EQ(tutorial->ChangeVersion(), version);

    // Moves currency, skin and profile off their defaults first, so the checks after the reset can
    // tell restored values from untouched ones.
    manager->UserCurrencyModel()->SetCurrencyAmount(1001, 9, "Test", __FILE__);
    manager->UserCommanderSkinModel()->ObtainSkin(600002);
    manager->UserProfileModel()->Unequip(EProfileType::Frame);
    manager->ResetData();
    EXPECT_EQ(manager->UserProfileModel()->GetEquippedFrameIndex(), 42001);
    EXPECT_EQ(manager->UserCommanderSkinModel()->GetEquippedSkinIdx(), 600001); // the default is back
    EXPECT_EQ(manager->UserCurrencyModel()->ToString(), "[]");
    // The reset takes the index from 4 back to 0, so it does not go through the forward-only rule
    // of the setter.
    EXPECT_EQ(tutorial->TutorialIndex(), 0);
    EXPECT_EQ(settings->BgmSound(), 1.0f);
    // The same sync condition as for a new player: after a reset, a model with both kinds of sync
    // must be dirty again.
    for (const auto& model : manager->GetModelList())
        EXPECT_TRUE(model->IsDirty() || !model->IsPeriodicSynced() || !model->IsServerSynced()) << model->ClassName();
}

} // namespace
} // namespace Morvane::Template
