#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/account/ServerInfo.h"
#include "game/backend/account/ServerNotice.h"
#include "game/backend/account/ServerPost.h"
#include "game/backend/account/ServerProfile.h"

#include <string>

namespace Morvane::Template {

/// What the backend last said about the signed-in account: the account record, the mailbox, the notices and the
/// granted profile items. No call feeds it in particular: it reads the known members out of every successful answer
/// the transport receives, before the caller of that call resumes. `Init` starts it empty; a restart or a change
/// of account must call it, so that nothing of one account passes to the next. Main thread only.
class ServerMy final : public Engine::Object {
public:
    static ServerInfo& Info();
    static ServerPost& Post();
    static ServerNotice& Notice();
    static ServerProfile& Profile();

    /// Once when the game starts: `Init`, then listens to the transport's answers (never twice).
    static void EnterPlayMode();
    /// A new, empty account state. Whoever subscribed to the old one's events must subscribe again.
    static void Init();
    /// Routes one answer: nothing unless `code` is 200 and `data` is an object.
    static void HandleResponseReceived(int code, const std::string& localizeKey, const Engine::JsonValue& data);

private:
    void OnResponseReceived(const int& code, const std::string& localizeKey, const Engine::JsonValue& data);
};

/// The shortcut of the account state's updates.
class ServerData final {
public:
    static void SetUserData(const Engine::JsonValue& accountData) { ServerMy::Info().SetUserData(accountData); }
};

} // namespace Morvane::Template
