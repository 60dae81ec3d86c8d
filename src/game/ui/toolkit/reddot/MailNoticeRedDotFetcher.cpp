/*
 * Sends up to two background requests on start, one for each red dot that is assigned; neither
 * waits for the other, and the answers are not read here.
 */
#include "game/ui/toolkit/reddot/MailNoticeRedDotFetcher.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerRequestWaitingIndicator.h"
#include "game/backend/api/CX.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MailNoticeRedDotFetcher);

namespace {

/// Keeps the waiting popup away for one background request, also when it fails or is cancelled.
class SilentScope final {
public:
    SilentScope() { ServerRequestWaitingIndicator::BeginSilentScope(); }
    ~SilentScope() { ServerRequestWaitingIndicator::EndSilentScope(); }
    // A copy would end the silent scope a second time for a single begin.
    SilentScope(const SilentScope&) = delete;
    SilentScope& operator=(const SilentScope&) = delete;
};

} // namespace

void MailNoticeRedDotFetcher::OnStart()
{
    if (_mailRedDot)
        FetchMailAsync().Forget();
    if (_noticeRedDot)
        FetchNoticeAsync().Forget();
}

Engine::Task<> MailNoticeRedDotFetcher::FetchMailAsync()
{
    // Lives in the coroutine's frame, so the scope spans the whole wait and ends when the
    // coroutine does.
    const SilentScope silent;
    co_await CX::Post::Find();
}

Engine::Task<> MailNoticeRedDotFetcher::FetchNoticeAsync()
{
    const SilentScope silent;
    co_await CX::Notice::List({});
}

} // namespace Morvane::Template
