/*
 * Lights the mail badge while the server's post reports at least one unreceived mail,
 * recalculating whenever its mail data changes.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_Mail.h"

#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerPost.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_Mail);

void RedDotData_Mail::SubscribeEvents()
{
    UnsubscribeEvents();
    _post = ServerMy::Post();
    _post->OnChangedMailData.Subscribe(this, &RedDotData_Mail::HandleChangedMailData);
}

void RedDotData_Mail::UnsubscribeEvents()
{
    if (_post)
        _post->OnChangedMailData.Unsubscribe(this, &RedDotData_Mail::HandleChangedMailData);
    // Released after unsubscribing, so a repeated UnsubscribeEvents does nothing.
    _post = {};
}

bool RedDotData_Mail::IsHit()
{
    return ServerMy::Post().UnreceivedMailCount() > 0;
}

} // namespace Morvane::Template
