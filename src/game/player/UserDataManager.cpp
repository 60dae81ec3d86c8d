/*
 * Owns the player's data models and the server sync that uploads them. Initialize builds the
 * models from local saves, then ApplyServerDocuments overwrites them with the backend's documents
 * and starts the upload loop. The model list drives whole-set work such as matching documents and
 * resetting, while typed handles to the same objects serve work on single models. Requests to
 * save, stop or resume go through the sync's handle, which is empty until documents are first
 * applied.
 */
#include "game/player/UserDataManager.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/Utf16.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CXDataRecords.h"
#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/player/event/UserSpecialEventModel.h"
#include "game/player/event/UserTripleSevenEventModel.h"
#include "game/player/hero/UserCommanderModel.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserEntryFeeChargeModel.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/journals/UserUnsyncedEntryFeeModel.h"
#include "game/player/lobby/UserAttendanceModel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/lobby/UserLobbyRewardModel.h"
#include "game/player/lobby/UserMagicTowerModel.h"
#include "game/player/lobby/UserPatrolModel.h"
#include "game/player/mission/UserDailyMissionModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/mission/UserNewbieSevenMissionModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserEnergyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserSettingModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/player/pass/UserDungeonRetakePassModel.h"
#include "game/player/pass/UserHeroSkinPassModel.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/pvp/UserPvPBanPickModel.h"
#include "game/player/pvp/UserPvPTicketModel.h"
#include "game/player/pvp/UserRankingResultModel.h"
#include "game/player/shop/UserExchangeHubModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/player/shop/UserPvPRewardShopModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellAwakeningModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/services/ISaveService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UserDataManager);

namespace {

// A string gives its text; an empty object or array, null or a missing value gives nothing; anything else its
// compact JSON.
std::optional<std::string> DocumentText(const Engine::JsonValue& data)
{
    if (data.IsNull())
        return std::nullopt;
    if (data.IsString())
        return data.AsString();
    // An empty `{}` or `[]` counts as no document, so the caller keeps the model's local data
    // instead of parsing an empty record over it.
    if ((data.IsObject() || data.IsArray()) && data.Size() == 0)
        return std::nullopt;
    return data.ToText();
}

std::shared_ptr<SpecDataManager> DesignTables()
{
    // Null when no table service is registered; DesignTable passes that null on, so code that uses
    // a table has to check it first.
    const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return service ? service->Manager() : nullptr;
}

template <typename Table> std::shared_ptr<Table> DesignTable()
{
    const auto tables = DesignTables();
    return tables ? tables->GetSpecData<Table>() : nullptr;
}

} // namespace

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;

// Builds a model, fills it from the local save and puts it in the model list. The returned handle
// refers to the object the list owns, so it is no owner itself. Extra arguments follow the save
// service in the model's constructor.
template <typename Model, typename... Extra> Engine::Ref<Model> UserDataManager::Create(Extra&&... extra)
{
    auto model = Engine::New<Model>(_saveService, std::forward<Extra>(extra)...);
    model->Load();
    // Compiled in just for models that have a SpecHeroDef member. It is set after Load, so code
    // that runs during loading can't count on the table.
    if constexpr (requires { model->SpecHeroDef; })
        model->SpecHeroDef = DesignTable<SpecData_HeroDef>();
    // Taken before the move below, which leaves `model` empty.
    Engine::Ref<Model> handle(model);
    AddModel(std::move(model));
    return handle;
}

Engine::Task<> UserDataManager::Initialize(Engine::Ref<ISaveService> saveService)
{
    // Stored first, because Create hands this member to the models it builds.
    _saveService = std::move(saveService);
    // Emptied so that a second call doesn't leave two models with the same class name, of which a
    // document lookup would find just the first.
    _modelList.clear();
    _userInfoModel = Create<Template::UserInfoModel>();
    if (const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>()) {
        Engine::DateTime now;
        // When the clock can't give a time, the created date is left alone rather than filled from
        // the default-constructed `now`.
        if (clock->TryGetNow(now))
            _userInfoModel->EnsureCreatedDate(now);
    }
    _userInGameModel = Create<Template::UserInGameModel>();
    _userSettingModel = Create<Template::UserSettingModel>();
    _userHeroModel = Create<Template::UserHeroModel>();
    _userSpellModel = Create<Template::UserSpellModel>();
    _userCurrencyModel = Create<Template::UserCurrencyModel>();
    _userEnergyModel = Create<Template::UserEnergyModel>();
    _userPvPTicketModel = Create<Template::UserPvPTicketModel>();
    _userMissionScoreModel = Create<Template::UserMissionScoreModel>();
    _userDailyMissionModel = Create<Template::UserDailyMissionModel>();
    _userCommanderModel = Create<Template::UserCommanderModel>();
    _userMagicTowerModel = Create<Template::UserMagicTowerModel>();
    _userStageRecordModel = Create<Template::UserStageRecordModel>();
    _userInGameRecordModel = Create<Template::UserInGameRecordModel>();
    _userPatrolModel = Create<Template::UserPatrolModel>();
    _userShopPurchaseModel = Create<Template::UserShopPurchaseModel>();
    _userPvPRewardShopModel = Create<Template::UserPvPRewardShopModel>();
    _userPvPBanPickModel = Create<Template::UserPvPBanPickModel>();
    _userIapPurchaseModel = Create<Template::UserIapPurchaseModel>();
    _userNetworkSessionModel = Create<Template::UserNetworkSessionModel>();
    // The cipher is built from this device's id and goes to the constructor, so it is in place
    // before Load reads the saved text.
    _userPendingResultModel
        = Create<Template::UserPendingResultModel>(PendingResultCipher(Engine::DataFolder::Current().DeviceId()));
    _userPendingEntryFeeModel = Create<Template::UserPendingEntryFeeModel>();
    _userEntryFeeChargeModel = Create<Template::UserEntryFeeChargeModel>();
    _userUnsyncedEntryFeeModel = Create<Template::UserUnsyncedEntryFeeModel>();
    _userLobbyRewardModel = Create<Template::UserLobbyRewardModel>();
    _userAttendanceModel = Create<Template::UserAttendanceModel>();
    _userTutorialModel = Create<Template::UserTutorialModel>();
    _userRelicModel = Create<Template::UserRelicModel>();
    _userSpellAwakeningModel = Create<Template::UserSpellAwakeningModel>();
    _userNewbieSevenMissionModel = Create<Template::UserNewbieSevenMissionModel>();
    _userMagicPassModel = Create<Template::UserMagicPassModel>();
    _userDungeonRetakePassModel = Create<Template::UserDungeonRetakePassModel>();
    _userPvPPassModel = Create<Template::UserPvPPassModel>();
    _userRankingResultModel = Create<Template::UserRankingResultModel>();
    _userPackageModel = Create<Template::UserPackageModel>();
    _userDungeonRecordModel = Create<Template::UserDungeonRecordModel>();
    _userContentUnlockModel = Create<Template::UserContentUnlockModel>();
    _userSeasonSkinEventModel = Create<Template::UserSeasonSkinEventModel>();
    _userSpecialEventModel = Create<Template::UserSpecialEventModel>();
    _userHeroSkinPassModel = Create<Template::UserHeroSkinPassModel>();
    _userTripleSevenEventModel = Create<Template::UserTripleSevenEventModel>();
    _userProfileModel = Create<Template::UserProfileModel>();
    // Has to follow the profile model's creation: with an empty handle the method returns without
    // doing anything.
    EnsureDefaultProfileEquipped();
    _userCommanderSkinModel = Create<Template::UserCommanderSkinModel>();
    // Placed after the skin model's creation for the same reason.
    EnsureDefaultCommanderSkin();
    _userHeroSkinModel = Create<Template::UserHeroSkinModel>();
    _userTraitModel = Create<Template::UserTraitModel>();
    _userIdleSeasonModel = Create<Template::UserIdleSeasonModel>();
    _userDailyBuffModel = Create<Template::UserDailyBuffModel>();
    _userExchangeHubModel = Create<Template::UserExchangeHubModel>();
    // Built after the three models whose handles it receives. The gamer id is passed as a
    // function, so it is read when the ledger asks for it and not fixed at this moment.
    _entryFeeChargeLedger = Engine::New<Template::EntryFeeChargeLedger>(_userCurrencyModel, _userEntryFeeChargeModel,
        _userUnsyncedEntryFeeModel, [] { return std::optional<std::string>(ServerMy::Info().GamerId); });
    _entryFeeChargeLedgerRef = Engine::Ref<Template::EntryFeeChargeLedger>(_entryFeeChargeLedger);
    co_return;
}

// Overwrites the local models with the backend's documents, one by one, then starts uploading. A
// document that fails with a standard exception is logged and its model is kept out of uploads,
// while the remaining documents are still applied.
void UserDataManager::ApplyServerDocuments(const std::vector<CX::GameDataLoadAllResponseItem>& documents)
{
    // Attached before the loop because the callback below reaches the sync through
    // `_serverSyncRef`.
    AttachServerSync(Engine::New<UserDataServerSync>(Engine::Ref<UserDataManager>(this, this)));
    // Holds whatever the inner handler doesn't take, so the upload loop is still started before
    // the exception goes on to the caller.
    std::exception_ptr escaped;
    try {
        for (const auto& document : documents) {
            // Declared outside the inner try so the handler can log it; 0 there means the failure
            // came before the text was measured.
            size_t length = 0;
            try {
                UserBase* target = nullptr;
                // Keys are matched without regard to case, so `userinfomodel` finds
                // `UserInfoModel`.
                for (const auto& model : _modelList)
                    if (Engine::EqualsIgnoringCase(model->ClassName(), document.key)) {
                        target = model.Get();
                        break;
                    }
                // Skips keys that match no model, and models that opt out of syncing or restoring;
                // their local data stays as loaded.
                if (!target || !target->IsServerSynced() || !target->IsServerRestorable())
                    continue;
                const auto text = DocumentText(document.data);
                if (!text || text->empty())
                    continue;
                length = Engine::Utf16Length(*text);
                // Marked as synced between parsing and OnDataLoaded: the data just read needs no
                // upload, but a repair saved by OnDataLoaded raises the version again and is sent
                // later.
                target->ApplyServerData(text, [this, target] { _serverSyncRef->MarkSynced(*target); });
            } catch (const std::exception& error) {
                RLog::LogError(
                    fmt::format("테이블 적용 실패: {} (data {}자) - {}", document.key, length, error.what()), "Login");
                // Looked up again because `target` ended with the try block. Without the flag,
                // local data could be uploaded over the document that failed to apply.
                for (const auto& model : _modelList)
                    if (Engine::EqualsIgnoringCase(model->ClassName(), document.key)) {
                        model->LeaveOutOfUploads();
                        break;
                    }
            }
        }
    } catch (...) {
        escaped = std::current_exception();
    }
    // Started after the documents have been gone through, so this loop can't upload a model's
    // local data ahead of its backend document. The destroy token ties the loop to this
    // component's life.
    _serverSyncRef->StartLoop(DestroyToken());
    if (escaped)
        std::rethrow_exception(escaped);
}

void UserDataManager::ResetData()
{
    for (const auto& model : _modelList) {
        model->ResetData();
        // Raises the change version, so the cleared data counts as unsynced and replaces the old
        // player's documents at an upload.
        model->Save();
    }
    if (_saveService)
        _saveService->Sync();
    // The defaults come after the loop, since a model reset following them could wipe them out
    // again.
    EnsureDefaultProfileEquipped();
    EnsureDefaultCommanderSkin();
    // A new player takes no seat of the old one's matches.
    PhotonMatchingService::ClearPersistentUserId();
}

void UserDataManager::EnsureDefaultProfileEquipped()
{
    const auto table = DesignTable<SpecData_UserProfile>();
    if (!table || !_userProfileModel)
        return;
    // Gives 0 for a type without a default row, so the model receives five numbers even when the
    // table is incomplete.
    const auto defaultOf = [&table](EProfileType type) {
        const auto row = table->GetDefaultByType(type);
        return row ? row->ProfileIndex : 0;
    };
    _userProfileModel->EnsureDefaultEquipped(defaultOf(EProfileType::Profile), defaultOf(EProfileType::Frame),
        defaultOf(EProfileType::Title), defaultOf(EProfileType::Prefix), defaultOf(EProfileType::Suffix));
}

void UserDataManager::EnsureDefaultCommanderSkin()
{
    // Like the profile defaults, this does nothing while the table or the model is absent, so it
    // can be called at any stage of start-up.
    const auto table = DesignTable<SpecData_CommanderSkin>();
    if (!table || !_userCommanderSkinModel)
        return;
    _userCommanderSkinModel->EnsureDefaultOwned(table->GetDefaultSkinIdx());
}

// Repairs a player who has play records although the tutorial isn't marked as cleared. It needs
// both models and reads their loaded data, so calling it before the backend's documents are
// applied would judge the local save alone.
void UserDataManager::EnsureTutorialClearConsistency()
{
    // Under the developer's skip the tutorial counts as cleared: the matches played meanwhile are no fault to repair.
    if (!_userTutorialModel || !_userStageRecordModel || _userTutorialModel->IsClearOrSkipped()
        || !_userStageRecordModel->HasAnyPlayRecord())
        return;
    RLog::LogError("플레이 기록이 있으나 클리어 플래그 미설정 - 클리어 처리로 복구", "튜토리얼");
    _userTutorialModel->SetTutorialClear();
}

bool UserDataManager::UploadsEveryModel() const
{
    // A single model left out makes this false; an empty list gives true.
    return std::ranges::none_of(
        _modelList, [](const Engine::Owned<UserBase>& model) { return model->IsLeftOutOfUploads(); });
}

Engine::Task<bool> UserDataManager::ForceServerSaveAsync(bool bypassTutorialGate)
{
    // The sync exists once ApplyServerDocuments has run; an earlier request is logged and answered
    // with false, saving nothing.
    if (!_serverSyncRef) {
        RLog::LogError("서버 동기화 미연결 - 강제 저장 요청 무시 (로그인 전 호출 여부 확인 필요)", "Save");
        co_return false;
    }
    co_return co_await _serverSyncRef->ForceSyncAsync(bypassTutorialGate);
}

Engine::Task<> UserDataManager::StopServerSyncAsync()
{
    // Waits for the sync to stop and drain, so callers should await this before relying on uploads
    // being finished. With no sync attached it completes at once.
    if (_serverSyncRef)
        co_await _serverSyncRef->StopAndDrainAsync();
}

void UserDataManager::ResumeServerSync()
{
    if (_serverSyncRef)
        _serverSyncRef->ResumeLoop();
}

void UserDataManager::AttachServerSync(Engine::Owned<UserDataServerSync> serverSync)
{
    // The old loop is cancelled before its owner is replaced, so two loops don't upload the same
    // models side by side.
    if (_serverSync)
        _serverSync->CancelLoop();
    _serverSync = std::move(serverSync);
    // Taken anew from the new owner; the earlier handle refers to the sync that was just replaced.
    _serverSyncRef = Engine::Ref<UserDataServerSync>(_serverSync);
}

void UserDataManager::OnDestroy()
{
    if (_userProfileModel)
        _userProfileModel->Dispose();
    // Cancels without waiting for an upload in progress; a caller that needs that wait uses
    // StopServerSyncAsync beforehand.
    if (_serverSync)
        _serverSync->CancelLoop();
}

} // namespace Morvane::Template
