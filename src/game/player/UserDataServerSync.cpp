/*
 * Sends changed models to the backend on three triggers, the periodic loop, a forced save and the
 * closing of the game, all through SendChangedAsync, which lets one upload run at a time.
 * SendCoreAsync collects the due models into one request and confirms the sent versions when the
 * backend accepts it. A failed upload confirms nothing, so a later cycle picks the same models
 * again. The flags are plain members, which relies on the coroutines resuming on one thread.
 */
#include "game/player/UserDataServerSync.h"

#include "engine/base/Waits.h"
#include "engine/device/Application.h"
#include "engine/reflect/Json.h"
#include "game/backend/api/CX.h"
#include "game/core/RLog.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserBase.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/ServerStatusManager.h"

#include <fmt/format.h>

namespace Morvane::Template {

UserDataServerSync::UserDataServerSync(const Engine::Ref<UserDataManager>& userDataManager)
    : _userDataManager(userDataManager)
{
    Engine::Application::Quitting().Subscribe(this, &UserDataServerSync::HandleQuitting);
}

void UserDataServerSync::HandleQuitting()
{
    if (!_stopped)
        UploadBeforeQuitAsync().Forget();
}

Engine::Task<> UserDataServerSync::UploadBeforeQuitAsync()
{
    // Held before the await and released by a destructor declared outside the try, so the close
    // goes on after a success, a refusal or an exception alike.
    Engine::Application::HoldQuit();
    struct Release {
        ~Release() { Engine::Application::ReleaseQuit(); }
    } release;
    try {
        co_await SendChangedAsync(false, false);
    } catch (const std::exception& error) {
        LogFailure(error.what(), fmt::format("[Save] 주기 동기화 전송 중 예외 - 다음 주기에 재시도: {}", error.what()),
            "UserDataServerSync");
    }
}

void UserDataServerSync::StartLoop(Engine::CancellationToken destroyToken)
{
    CancelLoop();
    _destroyToken = destroyToken;
    _stopped = false;
    if (_destroyToken.IsCancellationRequested())
        return;
    _loopCts = Engine::CancellationSource::Linked({ _destroyToken });
    LoopAsync(_loopCts->Token()).Forget();
}

void UserDataServerSync::CancelLoop()
{
    if (!_loopCts)
        return;
    _loopCts->Cancel();
    _loopCts.reset();
}

Engine::Task<> UserDataServerSync::StopAndDrainAsync()
{
    _stopped = true;
    CancelLoop();
    // Cancelling the loop ends its delay but not a request in flight, hence the wait. The stopped
    // flag is set first, so a sender still waiting its turn sees it and gives up.
    while (_isSending)
        co_await Engine::NextFrame();
}

Engine::Task<> UserDataServerSync::LoopAsync(Engine::CancellationToken token)
{
    while (!token.IsCancellationRequested()) {
        try {
            // The delay starts when the last upload has ended: if that took 2 s, the next one
            // starts 5 s after it began. Waiting first also spaces out the retries after an
            // exception.
            co_await Engine::Delay(SyncIntervalSeconds, token);
            co_await SendChangedAsync(false, false);
        } catch (const Engine::OperationCanceled&) {
            co_return;
        } catch (const std::exception& error) {
            LogFailure(error.what(),
                fmt::format("[Save] 주기 동기화 전송 중 예외 - 다음 주기에 재시도: {}", error.what()),
                "UserDataServerSync");
        }
    }
}

Engine::Task<bool> UserDataServerSync::SendChangedAsync(bool bypassTutorialGate, bool includeNonPeriodic)
{
    // A loop and not a single test: of several waiters that wake in one frame, the first takes the
    // flag and the rest wait again.
    while (_isSending)
        co_await Engine::NextFrame();
    if (_stopped)
        co_return false;
    _isSending = true;
    try {
        const bool result = co_await SendCoreAsync(bypassTutorialGate, includeNonPeriodic);
        _isSending = false;
        co_return result;
    } catch (...) {
        // Without this reset an exception would leave later senders and StopAndDrainAsync waiting
        // forever.
        _isSending = false;
        throw;
    }
}

Engine::Task<bool> UserDataServerSync::SendCoreAsync(bool bypassTutorialGate, bool includeNonPeriodic)
{
    if (BalanceTestMatchSession::IsActive)
        co_return false;
    if (!bypassTutorialGate && !IsUploadAllowed())
        co_return false;
    // Both members were moved from by the last send, so clearing them restores a known state.
    _sendPayload.clear();
    _sendTargets.clear();
    for (const Engine::Owned<UserBase>& model : _userDataManager->GetModelList()) {
        if (!model->IsServerSynced() || (!includeNonPeriodic && !model->IsPeriodicSynced()) || !model->IsDirty())
            continue;
        // A document that failed to apply at load would overwrite the stored one with what we hold.
        if (model->IsLeftOutOfUploads())
            continue;
        // Read before the document is built: if version 5 is sent and the model reaches 6 during
        // the request, 5 is what gets confirmed, not the newer change.
        const int32_t version = model->ChangeVersion();
        std::string document;
        try {
            document = model->ToString();
        } catch (const Engine::JsonError& error) {
            RLog::LogError("[Save] " + model->ClassName() + " 직렬화 실패 - 이번 주기 전송에서 제외: " + error.what(),
                "UserDataServerSync");
            continue;
        }
        Engine::OrderedMap<std::string, std::string> entry;
        entry[model->ClassName()] = std::move(document);
        _sendPayload.push_back(std::move(entry));
        _sendTargets.emplace_back(Engine::Ref<UserBase>(model), version);
    }
    if (_sendPayload.empty())
        co_return true;

    auto targets = std::move(_sendTargets);
    const auto response = co_await CX::GameData::SaveAll({ .allData = std::move(_sendPayload) });
    if (response.isRspOK()) {
        for (auto& [model, version] : targets)
            if (model)
                model->ConfirmSynced(version);
        _loggedFailure.reset();
        co_return true;
    }
    if (response.Code == ServerStatusManager::CodeBanned) {
        // The account is suspended: its block popup stands for good and the backend will refuse every later upload,
        // so the uploads stop here, the one at the close included.
        RLog::LogWarning("saveAll refused: the account is suspended - uploads stop from now on", "Save");
        _stopped = true;
        // This may run inside the loop's own upload. The loop holds its own token, so it ends at
        // its next check.
        CancelLoop();
        co_return false;
    }
    LogFailure(fmt::format("saveAll {}", response.Code),
        fmt::format(
            "saveAll 실패. code={}, message={} → 다음 주기 재시도", response.Code, response.Message.value_or("")),
        "Save");
    co_return false;
}

void UserDataServerSync::LogFailure(std::string kind, std::string message, std::string_view tag)
{
    // While the backend stays out of reach every cycle fails alike: one line says so, not one every 3 s all
    // evening. A new failure, or the same one after an upload went through, is logged again.
    if (_loggedFailure == kind)
        return;
    RLog::LogError(message, tag);
    _loggedFailure = std::move(kind);
}

void UserDataServerSync::MarkSynced(UserBase& model)
{
    // Confirms the version current at this call, whereas an upload confirms the one it captured
    // before sending.
    model.ConfirmSynced(model.ChangeVersion());
}

bool UserDataServerSync::IsUploadAllowed() const
{
    const auto tutorial = _userDataManager->UserTutorialModel();
    return tutorial && (tutorial->IsClearOrSkipped() || tutorial->IsAutoSaveZone());
}

} // namespace Morvane::Template
