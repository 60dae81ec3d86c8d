#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class ServerPost;

/// Lit while the mailbox holds a mail whose rewards are not yet received.
class RedDotData_Mail final : public RedDotData_Base {
public:
    FIELDS(RedDotData_Mail)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleChangedMailData() { SetDirtyAndNotify(); }

    Engine::Ref<ServerPost> _post;
};

} // namespace Morvane::Template
