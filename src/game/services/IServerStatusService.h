#pragma once

#include "engine/base/Task.h"

namespace Morvane::Template {

/// What the backend's answers say about the game as a whole: blocks (ban, maintenance, a second login, a required
/// update), the title's version check and the lobby's session check.
class IServerStatusService {
public:
    virtual bool IsReviewVersion() const = 0;
    /// Never completes when the backend requires an update; completes at once on an answer that is not OK.
    virtual Engine::Task<> CheckVersionAsync() = 0;
    /// True when the session is valid; on false the player has been told why.
    virtual Engine::Task<bool> CheckSessionAsync() = 0;
    virtual void ShowAccountBan() = 0;
    /// A block's popup stands over the game for good: the game has stopped, and only its buttons lead out of it.
    virtual bool IsBlocked() const = 0;

protected:
    ~IServerStatusService() = default;
};

} // namespace Morvane::Template
