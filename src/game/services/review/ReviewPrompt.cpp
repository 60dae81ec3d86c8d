/*
 * Decides whether the review popup should open and, separately, runs the platform's review flow.
 * ReviewPromptTrigger weighs stage progress from the player models against the flags in
 * ReviewPromptStorage, saves the flag of the threshold it uses and then asks the popup channel to
 * open the prompt. ReviewService talks to the installed IReviewSdk alone and looks at none of
 * those flags.
 */
#include "game/services/review/ReviewPrompt.h"

#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

namespace {

Engine::Preferences* DevicePreferences()
{
    // With no current data folder the flags all read as unset and Mark stores nothing.
    return Engine::DataFolder::HasCurrent() ? &Engine::DataFolder::Current().Preferences() : nullptr;
}

bool Flag(std::string_view key)
{
    const Engine::Preferences* preferences = DevicePreferences();
    return preferences && preferences->GetInt(key, 0) == 1;
}

void Mark(std::string_view key)
{
    if (Engine::Preferences* preferences = DevicePreferences()) {
        preferences->SetInt(key, 1);
        preferences->Save();
    }
}

} // namespace

bool ReviewPromptStorage::HasSubmitted() const
{
    return Flag(SubmittedKey);
}
bool ReviewPromptStorage::ShownAt40() const
{
    return Flag(ShownAt40Key);
}
bool ReviewPromptStorage::ShownAt80() const
{
    return Flag(ShownAt80Key);
}
void ReviewPromptStorage::MarkSubmitted()
{
    Mark(SubmittedKey);
}
void ReviewPromptStorage::MarkShownAt40()
{
    Mark(ShownAt40Key);
}
void ReviewPromptStorage::MarkShownAt80()
{
    Mark(ShownAt80Key);
}

ReviewPromptTrigger::ReviewPromptTrigger(Engine::Ref<UserStageRecordModel> stageRecordModel,
    Engine::Ref<UserContentUnlockModel> contentUnlockModel, Engine::Ref<PopupEventChannel> popupEventChannel,
    ReviewPromptStorage storage, bool isReviewVersion)
    : _stageRecordModel(std::move(stageRecordModel))
    , _contentUnlockModel(std::move(contentUnlockModel))
    , _popupEventChannel(std::move(popupEventChannel))
    , _storage(storage)
    , _isReviewVersion(isReviewVersion)
{
}

bool ReviewPromptTrigger::TryShow()
{
    if (_isReviewVersion || _storage.HasSubmitted() || !_contentUnlockModel
        || _contentUnlockModel->StageTryCount() <= MIN_STAGE_TRY_COUNT)
        return false;
    // Stays 0 when there is no Normal record, which is below both thresholds, so nothing is shown.
    int wave = 0;
    if (_stageRecordModel)
        for (const UserStageRecordData& record : _stageRecordModel->GetAllRecords())
            if (record._stage == static_cast<int>(EDifficultyLevel::Normal)) {
                wave = record._wave;
                break;
            }
    // One threshold is used per call, the lower first. A player first checked at wave 85 gets the
    // 40 flag and a popup, the next call sets the 80 flag and opens it again, and a third returns
    // false.
    if (!_storage.ShownAt40() && wave >= WAVE_THRESHOLD_FIRST)
        _storage.MarkShownAt40();
    else if (!_storage.ShownAt80() && wave >= WAVE_THRESHOLD_SECOND)
        _storage.MarkShownAt80();
    else
        return false;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_ReviewPrompt);
    return true;
}

Engine::Task<> ReviewService::RequestReviewAsync(Engine::CancellationToken token)
{
    IReviewSdk* sdk = IReviewSdk::Current();
    if (!sdk)
        co_return;
    const bool prepared = sdk->RequestReviewFlow();
    // The outcome is held over one frame, so the launch never happens in the same frame as the
    // request; cancelling the token during this wait is how a caller can still stop it.
    co_await Engine::NextFrame(token);
    if (!prepared)
        co_return;
    sdk->LaunchReviewFlow();
    co_await Engine::NextFrame(token);
}

} // namespace Morvane::Template
