/*
 * Drives the speed ticket state held in the user info model through a match: ReserveIfEligible
 * settles it at set-up, and Confirm follows once the match has started. Without a model both do
 * nothing.
 */
#include "game/battle/rules/flow/SpeedTicketMatchBinder.h"

#include "game/battle/rules/match/MatchSessionType.h"
#include "game/player/models/UserInfoModel.h"
#include "game/services/IMembershipService.h"

namespace Morvane::Template {

SpeedTicketMatchBinder::SpeedTicketMatchBinder(
    Engine::Ref<UserInfoModel> userInfoModel, Engine::Ref<IMembershipService> membershipService)
    : _userInfoModel(std::move(userInfoModel))
    , _membershipService(std::move(membershipService))
{
}

bool SpeedTicketMatchBinder::IsCoopMatch()
{
    // PvP is ruled out first, so a PvP match of type Multi or Bot does not count as co-op.
    if (MatchSessionType::IsPvpMatch())
        return false;
    const EMatchType type = MatchSessionType::Current();
    return type == EMatchType::Multi || type == EMatchType::Bot;
}

void SpeedTicketMatchBinder::ReserveIfEligible()
{
    if (!_userInfoModel)
        return;
    // Consumed ahead of the match type checks, so PvP and other non-co-op matches go through it
    // too.
    const bool carryOver = _userInfoModel->ConsumeSpeedTicketCarryOver();
    if (MatchSessionType::IsPvpMatch()) {
        _userInfoModel->ClearSpeedTicketMatchActive();
        return;
    }
    const bool coop = IsCoopMatch();
    // Only a co-op match with a carry-over keeps the active state.
    if (!coop || !carryOver)
        _userInfoModel->ClearSpeedTicketMatchActive();
    if (!coop)
        return;
    // A missing membership service counts as no VVIP, so the ticket is reserved.
    if (!_membershipService || !_membershipService->IsVvipActive())
        _userInfoModel->ReserveSpeedTicketForMatch();
}

void SpeedTicketMatchBinder::Confirm()
{
    if (_userInfoModel)
        _userInfoModel->ConfirmSpeedTicketUsed();
}

} // namespace Morvane::Template
