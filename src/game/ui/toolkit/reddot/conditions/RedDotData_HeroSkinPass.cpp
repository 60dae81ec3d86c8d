/*
 * Lights the node while the pass event is active and at least one mission row has a claimable
 * reward. The service is looked up at subscription and kept until UnsubscribeEvents, and IsHit
 * relies on that cached reference, so without a subscription the node stays dark.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_HeroSkinPass.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/IHeroSkinPassService.h"
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_HeroSkinPass);

void RedDotData_HeroSkinPass::SubscribeEvents()
{
    _passService = GlobalServiceLocator::Instance().Get<IHeroSkinPassService>();
    if (!_passService)
        return;
    // Progress, season and activity can each change the answer, so all three events share one
    // handler. An event added here needs its counterpart in UnsubscribeEvents.
    _passService->OnChanged().Subscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
    _passService->OnSeasonChanged().Subscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
    _passService->OnEventActiveChanged().Subscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
}

void RedDotData_HeroSkinPass::UnsubscribeEvents()
{
    if (!_passService)
        return;
    _passService->OnChanged().Unsubscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
    _passService->OnSeasonChanged().Unsubscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
    _passService->OnEventActiveChanged().Unsubscribe(this, &RedDotData_HeroSkinPass::HandleChanged);
    _passService = {};
}

bool RedDotData_HeroSkinPass::IsHit()
{
    if (!_passService || !_passService->IsEventActive())
        return false;
    _passService->GetMissions(_missionBuffer);
    // Walked over a copy: a claimability check may re-apply the season, whose events re-enter this node.
    const auto missions = _missionBuffer;
    // A nested IsHit hands _missionBuffer to GetMissions again, which could invalidate the
    // iterators of a loop running over the member itself. One claimable reward on either track
    // ends the search.
    for (const auto& row : missions)
        if (_passService->IsRewardClaimable(*row, EPassRewardTrack::Normal)
            || _passService->IsRewardClaimable(*row, EPassRewardTrack::Premium))
            return true;
    return false;
}

} // namespace Morvane::Template
