#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::Template {

class UserBase;
class UserDataManager;

/// Uploads the changed player models with one `CX.GameData.SaveAll` every 3 s of scaled game time, and at once on
/// a forced save. Uploads never overlap; before the tutorial is cleared they run only in an auto-save zone. A failure
/// that repeats cycle after cycle is logged once, until an upload goes through; a refusal because the account is
/// suspended stops the uploads until the loop is started again. When the game closes, a last upload holds the close
/// until it ends, so that a change made in the last seconds is not lost.
class UserDataServerSync final : public Engine::Object {
public:
    static constexpr double SyncIntervalSeconds = 3.0;

    explicit UserDataServerSync(const Engine::Ref<UserDataManager>& userDataManager);

    /// Ends a running loop and starts the periodic one, tied to `destroyToken`.
    void StartLoop(Engine::CancellationToken destroyToken);
    void ResumeLoop() { StartLoop(_destroyToken); }
    void CancelLoop();
    /// Refuses uploads from now on and waits for one in flight to end.
    Engine::Task<> StopAndDrainAsync();
    Engine::Task<bool> ForceSyncAsync(bool bypassTutorialGate) { return SendChangedAsync(bypassTutorialGate, true); }
    /// One upload: true when nothing was to be sent or the backend took it.
    Engine::Task<bool> SendChangedAsync(bool bypassTutorialGate, bool includeNonPeriodic);
    void MarkSynced(UserBase& model);
    bool IsUploadAllowed() const;
    bool IsSending() const noexcept { return _isSending; }

private:
    Engine::Task<> LoopAsync(Engine::CancellationToken token);
    Engine::Task<bool> SendCoreAsync(bool bypassTutorialGate, bool includeNonPeriodic);
    /// The game is closing: what changed since the last upload goes up before the window closes.
    void HandleQuitting();
    Engine::Task<> UploadBeforeQuitAsync();
    /// Logs a failed upload unless a failure of the same `kind` was the last logged and no upload has gone through
    /// since. The backend's answers are of a kind by their code: a network failure's text carries such details as
    /// how long the connection took to fail, which differ from one cycle to the next of the same outage.
    void LogFailure(std::string kind, std::string message, std::string_view tag);

    Engine::Ref<UserDataManager> _userDataManager;
    bool _isSending = false;
    bool _stopped = false;
    std::optional<Engine::CancellationSource> _loopCts;
    Engine::CancellationToken _destroyToken;
    std::vector<Engine::OrderedMap<std::string, std::string>> _sendPayload;
    std::vector<std::pair<Engine::Ref<UserBase>, int32_t>> _sendTargets;
    std::optional<std::string> _loggedFailure;
};

} // namespace Morvane::Template
