#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

namespace Morvane::Template {

/// Asks the backend once for the mailbox and the notices, so that their red dots light before either popup is
/// opened. The answers reach the nodes through the account state's change events; nothing is kept here.
class MailNoticeRedDotFetcher final : public Engine::Component {
public:
    FIELDS(MailNoticeRedDotFetcher, _mailRedDot, _noticeRedDot)

protected:
    void OnStart() override;

private:
    static Engine::Task<> FetchMailAsync();
    static Engine::Task<> FetchNoticeAsync();

    RedDotRef _mailRedDot;
    RedDotRef _noticeRedDot;
};

} // namespace Morvane::Template
