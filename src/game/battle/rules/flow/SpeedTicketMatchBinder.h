#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Morvane::Template {

class IMembershipService;
class UserInfoModel;

/// Decides at match set-up whether the day's speed ticket is reserved for this match, and marks it used once the
/// match has really started. A ticket is only ever active in co-op matches, and a VVIP member never spends one.
class SpeedTicketMatchBinder final : public Engine::Object {
public:
    SpeedTicketMatchBinder(Engine::Ref<UserInfoModel> userInfoModel, Engine::Ref<IMembershipService> membershipService);

    /// At the set-up of a match that is not a rejoin.
    void ReserveIfEligible();
    /// Not PvP, and Multi or Bot.
    static bool IsCoopMatch();
    void Confirm();

private:
    Engine::Ref<UserInfoModel> _userInfoModel;
    Engine::Ref<IMembershipService> _membershipService;
};

} // namespace Morvane::Template
