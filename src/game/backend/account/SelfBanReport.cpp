/*
 * Starts the self-ban request and opens the popup in the same call, so the popup does not depend
 * on the request's outcome; with no status service registered, just the request goes out.
 */
#include "game/backend/account/SelfBanReport.h"

#include "game/backend/api/CX.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IServerStatusService.h"

namespace Morvane::Template {

void SelfBanReport::Send(const std::string& reason)
{
    CX::Account::SelfBan({ .reason = reason }).Forget();
    if (const auto status = GlobalServiceLocator::Instance().Get<IServerStatusService>())
        status->ShowAccountBan();
}

} // namespace Morvane::Template
