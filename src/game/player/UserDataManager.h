/*
 * Gathers a player's data models under one component: a list owns them as UserBase, and typed
 * handles give callers each model under its own class. Initialize builds the list, then
 * ApplyServerDocuments fills the models from the backend and attaches the upload service. From
 * then on the service walks the same list at each upload and picks the changed models, so callers
 * change a model and leave the sending to it. ForceServerSaveAsync serves a change that cannot
 * wait for the next cycle. Stopping the upload holds back forced saves too, until the loop is
 * started again.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/player/UserBase.h"

#include <vector>

namespace CX {
struct GameDataLoadAllResponseItem;
}

namespace Morvane::Template {

// The models are declared here without their headers, so a change inside one model does not by
// itself recompile the users of the manager. A caller that works with a model through its handle
// includes that model's header itself. UserBase is included whole because the inline AddModel
// moves its owners into the vector, which may relocate them.
class EntryFeeChargeLedger;
class ISaveService;
class UserCommanderModel;
class UserCommanderSkinModel;
class UserCurrencyModel;
class UserIdleSeasonModel;
class UserTripleSevenEventModel;
class UserSpecialEventModel;
class UserSeasonSkinEventModel;
class UserRankingResultModel;
class UserPvPBanPickModel;
class UserPvPTicketModel;
class UserPvPRewardShopModel;
class UserExchangeHubModel;
class UserPackageModel;
class UserIapPurchaseModel;
class UserShopPurchaseModel;
class UserHeroSkinPassModel;
class UserPvPPassModel;
class UserDungeonRetakePassModel;
class UserMagicPassModel;
class UserNewbieSevenMissionModel;
class UserDailyMissionModel;
class UserMissionScoreModel;
class UserInGameModel;
class UserProfileModel;
class UserPatrolModel;
class UserMagicTowerModel;
class UserLobbyRewardModel;
class UserDungeonRecordModel;
class UserDailyBuffModel;
class UserContentUnlockModel;
class UserAttendanceModel;
class UserHeroModel;
class UserHeroSkinModel;
class UserRelicModel;
class UserSpellAwakeningModel;
class UserSpellModel;
class UserTraitModel;
class UserInfoModel;
class UserSettingModel;
class UserEnergyModel;
class UserStageRecordModel;
class UserInGameRecordModel;
class UserDataServerSync;
class UserEntryFeeChargeModel;
class UserNetworkSessionModel;
class UserPendingEntryFeeModel;
class UserPendingResultModel;
class UserTutorialModel;
class UserUnsyncedEntryFeeModel;

/// Owns every player model, in the order they were created; that order is the order of uploads and resets. Callers
/// reach a model through its accessor (`UserCurrencyModel()`); nothing else creates models.
///
///     auto currency = manager->UserCurrencyModel();
///     currency->TryAddCurrencyAmount(index, 100, "MailReward", __FILE__); // counts a change
///     co_await manager->ForceServerSaveAsync(false);                     // or the 3 s upload sends it
class UserDataManager final : public Engine::Component {
public:
    UserDataManager();
    // Keep the body out of this header: the members own objects of types that are incomplete here,
    // such as UserDataServerSync, and destroying them belongs where those types are complete.
    ~UserDataManager() override;

    /// Creates and loads every model with the save service. Unsafe: the service must outlive the manager.
    Engine::Task<> Initialize(Engine::Ref<ISaveService> saveService);
    /// Applies the documents of a `CX.GameData.LoadAll` answer to their models, attaches the upload service and
    /// starts its loop. A document that fails to apply is logged and its model is left out of this run's uploads,
    /// so the stored document is not overwritten with defaults.
    void ApplyServerDocuments(const std::vector<CX::GameDataLoadAllResponseItem>& documents);
    /// Returns every model to a new player's data and marks it changed.
    void ResetData();
    /// Marks the tutorial cleared when the stage records prove a play.
    void EnsureTutorialClearConsistency();
    /// Wears the profile table's default item of each kind where nothing is worn.
    void EnsureDefaultProfileEquipped();
    /// Owns and wears the captain-skin table's default skin when nothing is worn.
    void EnsureDefaultCommanderSkin();

    /// False once a document the backend holds failed to apply at load: its model stays out of this run's uploads,
    /// so a change to it is never saved, and the data in memory is not the player's whole.
    bool UploadsEveryModel() const;
    /// Uploads every changed model now, those outside the periodic upload too; false when refused or failed.
    Engine::Task<bool> ForceServerSaveAsync(bool bypassTutorialGate);
    /// Stops the upload and waits for one in flight.
    Engine::Task<> StopServerSyncAsync();
    // After a stop the service refuses uploads, forced ones included, until StartLoop clears its
    // stopped flag. A restarted loop waits out the interval before its first upload, so a change
    // made while stopped goes up about 3 s later unless a forced save comes first.
    void ResumeServerSync();
    // Takes the service by value, so the caller moves its ownership in. The service works through
    // a handle back to a manager and reads the model list from it at upload time, so one built for
    // another manager would send that manager's models.
    void AttachServerSync(Engine::Owned<UserDataServerSync> serverSync);
    const Engine::Ref<UserDataServerSync>& ServerSync() const noexcept { return _serverSyncRef; }

    // The upload walks this list by reference, so list order is payload order: with three models
    // of which the first and third are due, one request carries the first and then the third. That
    // walk has no suspension point, so an AddModel on the same thread cannot grow the vector under
    // it. A loop with a co_await inside lacks this protection, as push_back can invalidate its
    // iterators.
    const std::vector<Engine::Owned<UserBase>>& GetModelList() const noexcept { return _modelList; }
    /// Appends a model; `Initialize` builds the list through this.
    void AddModel(Engine::Owned<UserBase> model) { _modelList.push_back(std::move(model)); }

    // Each model accessor bears the name of the class it returns. Inside this class the function
    // hides the type, so the return type needs Template:: in front; a plain UserCurrencyModel
    // would name the function. The handle does not own the model, whose owner is its entry in the
    // model list. The accessors are const yet give a handle to a non-const model, so a const
    // manager still lets its caller change player data.
    Engine::Ref<Template::UserCurrencyModel> UserCurrencyModel() const noexcept { return _userCurrencyModel; }
    Engine::Ref<Template::UserInfoModel> UserInfoModel() const noexcept { return _userInfoModel; }
    Engine::Ref<Template::UserSettingModel> UserSettingModel() const noexcept { return _userSettingModel; }
    Engine::Ref<Template::UserEnergyModel> UserEnergyModel() const noexcept { return _userEnergyModel; }
    Engine::Ref<Template::UserStageRecordModel> UserStageRecordModel() const noexcept { return _userStageRecordModel; }
    Engine::Ref<Template::UserInGameRecordModel> UserInGameRecordModel() const noexcept
    {
        return _userInGameRecordModel;
    }
    Engine::Ref<Template::UserInGameModel> UserInGameModel() const noexcept { return _userInGameModel; }
    Engine::Ref<Template::UserNetworkSessionModel> UserNetworkSessionModel() const noexcept
    {
        return _userNetworkSessionModel;
    }
    Engine::Ref<Template::UserPendingResultModel> UserPendingResultModel() const noexcept
    {
        return _userPendingResultModel;
    }
    Engine::Ref<Template::UserPendingEntryFeeModel> UserPendingEntryFeeModel() const noexcept
    {
        return _userPendingEntryFeeModel;
    }
    Engine::Ref<Template::UserEntryFeeChargeModel> UserEntryFeeChargeModel() const noexcept
    {
        return _userEntryFeeChargeModel;
    }
    Engine::Ref<Template::UserUnsyncedEntryFeeModel> UserUnsyncedEntryFeeModel() const noexcept
    {
        return _userUnsyncedEntryFeeModel;
    }
    // The upload gate reads the tutorial model through this accessor when a send does not bypass
    // it. An empty handle closes the gate, so without this model a periodic upload sends nothing
    // and reports false.
    Engine::Ref<Template::UserTutorialModel> UserTutorialModel() const noexcept { return _userTutorialModel; }
    Engine::Ref<Template::UserIdleSeasonModel> UserIdleSeasonModel() const noexcept { return _userIdleSeasonModel; }
    Engine::Ref<Template::UserTripleSevenEventModel> UserTripleSevenEventModel() const noexcept
    {
        return _userTripleSevenEventModel;
    }
    Engine::Ref<Template::UserSpecialEventModel> UserSpecialEventModel() const noexcept
    {
        return _userSpecialEventModel;
    }
    Engine::Ref<Template::UserSeasonSkinEventModel> UserSeasonSkinEventModel() const noexcept
    {
        return _userSeasonSkinEventModel;
    }
    Engine::Ref<Template::UserRankingResultModel> UserRankingResultModel() const noexcept
    {
        return _userRankingResultModel;
    }
    Engine::Ref<Template::UserPvPBanPickModel> UserPvPBanPickModel() const noexcept { return _userPvPBanPickModel; }
    Engine::Ref<Template::UserPvPTicketModel> UserPvPTicketModel() const noexcept { return _userPvPTicketModel; }
    Engine::Ref<Template::UserPvPRewardShopModel> UserPvPRewardShopModel() const noexcept
    {
        return _userPvPRewardShopModel;
    }
    Engine::Ref<Template::UserExchangeHubModel> UserExchangeHubModel() const noexcept { return _userExchangeHubModel; }
    Engine::Ref<Template::UserPackageModel> UserPackageModel() const noexcept { return _userPackageModel; }
    Engine::Ref<Template::UserIapPurchaseModel> UserIapPurchaseModel() const noexcept { return _userIapPurchaseModel; }
    Engine::Ref<Template::UserShopPurchaseModel> UserShopPurchaseModel() const noexcept
    {
        return _userShopPurchaseModel;
    }
    Engine::Ref<Template::UserHeroSkinPassModel> UserHeroSkinPassModel() const noexcept
    {
        return _userHeroSkinPassModel;
    }
    Engine::Ref<Template::UserPvPPassModel> UserPvPPassModel() const noexcept { return _userPvPPassModel; }
    Engine::Ref<Template::UserDungeonRetakePassModel> UserDungeonRetakePassModel() const noexcept
    {
        return _userDungeonRetakePassModel;
    }
    Engine::Ref<Template::UserMagicPassModel> UserMagicPassModel() const noexcept { return _userMagicPassModel; }
    Engine::Ref<Template::UserNewbieSevenMissionModel> UserNewbieSevenMissionModel() const noexcept
    {
        return _userNewbieSevenMissionModel;
    }
    Engine::Ref<Template::UserDailyMissionModel> UserDailyMissionModel() const noexcept
    {
        return _userDailyMissionModel;
    }
    Engine::Ref<Template::UserMissionScoreModel> UserMissionScoreModel() const noexcept
    {
        return _userMissionScoreModel;
    }
    Engine::Ref<Template::UserProfileModel> UserProfileModel() const noexcept { return _userProfileModel; }
    Engine::Ref<Template::UserPatrolModel> UserPatrolModel() const noexcept { return _userPatrolModel; }
    Engine::Ref<Template::UserMagicTowerModel> UserMagicTowerModel() const noexcept { return _userMagicTowerModel; }
    Engine::Ref<Template::UserLobbyRewardModel> UserLobbyRewardModel() const noexcept { return _userLobbyRewardModel; }
    Engine::Ref<Template::UserDungeonRecordModel> UserDungeonRecordModel() const noexcept
    {
        return _userDungeonRecordModel;
    }
    Engine::Ref<Template::UserDailyBuffModel> UserDailyBuffModel() const noexcept { return _userDailyBuffModel; }
    Engine::Ref<Template::UserContentUnlockModel> UserContentUnlockModel() const noexcept
    {
        return _userContentUnlockModel;
    }
    Engine::Ref<Template::UserAttendanceModel> UserAttendanceModel() const noexcept { return _userAttendanceModel; }
    Engine::Ref<Template::UserHeroModel> UserHeroModel() const noexcept { return _userHeroModel; }
    Engine::Ref<Template::UserSpellModel> UserSpellModel() const noexcept { return _userSpellModel; }
    Engine::Ref<Template::UserCommanderModel> UserCommanderModel() const noexcept { return _userCommanderModel; }
    Engine::Ref<Template::UserRelicModel> UserRelicModel() const noexcept { return _userRelicModel; }
    Engine::Ref<Template::UserSpellAwakeningModel> UserSpellAwakeningModel() const noexcept
    {
        return _userSpellAwakeningModel;
    }
    Engine::Ref<Template::UserCommanderSkinModel> UserCommanderSkinModel() const noexcept
    {
        return _userCommanderSkinModel;
    }
    Engine::Ref<Template::UserHeroSkinModel> UserHeroSkinModel() const noexcept { return _userHeroSkinModel; }
    Engine::Ref<Template::UserTraitModel> UserTraitModel() const noexcept { return _userTraitModel; }
    // The ledger is handed out like a model, but a member of its own owns it, outside the model
    // list, so the upload walk does not reach it.
    Engine::Ref<Template::EntryFeeChargeLedger> EntryFeeChargeLedger() const noexcept
    {
        return _entryFeeChargeLedgerRef;
    }

protected:
    // An upload can be in flight when the component is destroyed: cancelling the service's loop
    // interrupts the wait between uploads, not a request already sent.
    void OnDestroy() override;

private:
    // Model appears in the return type alone and cannot be deduced, so a call has to name it,
    // while Extra is deduced from the arguments and is empty when there are none. As a template
    // declared without its body, it can be instantiated only where its definition is in view.
    template <typename Model, typename... Extra> Engine::Ref<Model> Create(Extra&&... extra);

    Engine::Ref<ISaveService> _saveService;
    // Uploads are chosen by walking this list, so a model with a handle below but no entry here is
    // never sent. A new model therefore needs an entry here besides its forward declaration,
    // accessor and handle. Members are destroyed in reverse order of declaration, so keeping the
    // list above the service and the handles lets the models outlive both.
    std::vector<Engine::Owned<UserBase>> _modelList;
    // Attached once the server's documents have been applied, because an upload before that could
    // write a new player's defaults over the stored data.
    Engine::Owned<UserDataServerSync> _serverSync;
    // Kept beside the owner so that ServerSync() can return a reference to an existing handle. The
    // two must change together, or callers would reach a service other than the one owned here.
    Engine::Ref<UserDataServerSync> _serverSyncRef;
    // The handles from here to _userTraitModel spare callers a search through the list and a cast
    // from UserBase. A handle refers to the object, not to a position in the list, so if a model
    // is ever replaced there, its handle has to be assigned again.
    Engine::Ref<Template::UserCurrencyModel> _userCurrencyModel;
    Engine::Ref<Template::UserInfoModel> _userInfoModel;
    Engine::Ref<Template::UserSettingModel> _userSettingModel;
    Engine::Ref<Template::UserEnergyModel> _userEnergyModel;
    Engine::Ref<Template::UserStageRecordModel> _userStageRecordModel;
    Engine::Ref<Template::UserInGameRecordModel> _userInGameRecordModel;
    Engine::Ref<Template::UserInGameModel> _userInGameModel;
    Engine::Ref<Template::UserNetworkSessionModel> _userNetworkSessionModel;
    Engine::Ref<Template::UserPendingResultModel> _userPendingResultModel;
    Engine::Ref<Template::UserPendingEntryFeeModel> _userPendingEntryFeeModel;
    Engine::Ref<Template::UserEntryFeeChargeModel> _userEntryFeeChargeModel;
    Engine::Ref<Template::UserUnsyncedEntryFeeModel> _userUnsyncedEntryFeeModel;
    Engine::Ref<Template::UserTutorialModel> _userTutorialModel;
    Engine::Ref<Template::UserIdleSeasonModel> _userIdleSeasonModel;
    Engine::Ref<Template::UserTripleSevenEventModel> _userTripleSevenEventModel;
    Engine::Ref<Template::UserSpecialEventModel> _userSpecialEventModel;
    Engine::Ref<Template::UserSeasonSkinEventModel> _userSeasonSkinEventModel;
    Engine::Ref<Template::UserRankingResultModel> _userRankingResultModel;
    Engine::Ref<Template::UserPvPBanPickModel> _userPvPBanPickModel;
    Engine::Ref<Template::UserPvPTicketModel> _userPvPTicketModel;
    Engine::Ref<Template::UserPvPRewardShopModel> _userPvPRewardShopModel;
    Engine::Ref<Template::UserExchangeHubModel> _userExchangeHubModel;
    Engine::Ref<Template::UserPackageModel> _userPackageModel;
    Engine::Ref<Template::UserIapPurchaseModel> _userIapPurchaseModel;
    Engine::Ref<Template::UserShopPurchaseModel> _userShopPurchaseModel;
    Engine::Ref<Template::UserHeroSkinPassModel> _userHeroSkinPassModel;
    Engine::Ref<Template::UserPvPPassModel> _userPvPPassModel;
    Engine::Ref<Template::UserDungeonRetakePassModel> _userDungeonRetakePassModel;
    Engine::Ref<Template::UserMagicPassModel> _userMagicPassModel;
    Engine::Ref<Template::UserNewbieSevenMissionModel> _userNewbieSevenMissionModel;
    Engine::Ref<Template::UserDailyMissionModel> _userDailyMissionModel;
    Engine::Ref<Template::UserMissionScoreModel> _userMissionScoreModel;
    Engine::Ref<Template::UserProfileModel> _userProfileModel;
    Engine::Ref<Template::UserPatrolModel> _userPatrolModel;
    Engine::Ref<Template::UserMagicTowerModel> _userMagicTowerModel;
    Engine::Ref<Template::UserLobbyRewardModel> _userLobbyRewardModel;
    Engine::Ref<Template::UserDungeonRecordModel> _userDungeonRecordModel;
    Engine::Ref<Template::UserDailyBuffModel> _userDailyBuffModel;
    Engine::Ref<Template::UserContentUnlockModel> _userContentUnlockModel;
    Engine::Ref<Template::UserAttendanceModel> _userAttendanceModel;
    Engine::Ref<Template::UserHeroModel> _userHeroModel;
    Engine::Ref<Template::UserSpellModel> _userSpellModel;
    Engine::Ref<Template::UserCommanderModel> _userCommanderModel;
    Engine::Ref<Template::UserRelicModel> _userRelicModel;
    Engine::Ref<Template::UserSpellAwakeningModel> _userSpellAwakeningModel;
    Engine::Ref<Template::UserCommanderSkinModel> _userCommanderSkinModel;
    Engine::Ref<Template::UserHeroSkinModel> _userHeroSkinModel;
    Engine::Ref<Template::UserTraitModel> _userTraitModel;
    // Declared after the model list, so the ledger is destroyed while the models still exist. The
    // handle below has to follow whenever this owner is assigned.
    Engine::Owned<Template::EntryFeeChargeLedger> _entryFeeChargeLedger;
    Engine::Ref<Template::EntryFeeChargeLedger> _entryFeeChargeLedgerRef;
};

} // namespace Morvane::Template
