#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class UserDataManager;

/// The pending-result journal of a match that has been paid, by its result screen or by the lobby. The journal is
/// forgotten only once the pay has been uploaded: forgotten at once, a game stopped before the upload would lose the
/// match's rewards and records; kept, the lobby would pay the match a second time. The in-game record marks the paid
/// match and goes up in the same upload as the rewards, so that the backend holds both or neither, and a journal
/// found after a restart is paid by the lobby only when the mark did not reach the backend.
class PaidResultJournal final {
public:
    /// Right after the result screen granted its rewards. A journal without its match's start is forgotten at once.
    static void Settle(const Engine::Ref<UserDataManager>& userData);
    /// Marks the pending journal's match paid, before its pay is granted in the same frame; the caller then forgets
    /// it with ForgetOnceSavedAsync. A journal without its match's start cannot be told from the next match's and
    /// is forgotten at once. False when no journal is kept.
    static bool MarkPaid(const Engine::Ref<UserDataManager>& userData);
    /// The pending journal is of a match its result screen paid.
    static bool IsPaid(const UserDataManager& userData);
    /// Forgets the journal once an upload has gone through; after a failed one it stays, and the lobby's next entry
    /// tries again.
    static Engine::Task<> ForgetOnceSavedAsync(Engine::Ref<UserDataManager> userData);
};

} // namespace Morvane::Template
