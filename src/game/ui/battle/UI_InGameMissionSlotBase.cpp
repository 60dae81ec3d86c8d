/*
 * Ties a slot to one mission's change events. A derived slot calls Follow, then Listen; matching
 * events then lead to its Refresh until _clearedFrozen is set.
 */
#include "game/ui/battle/UI_InGameMissionSlotBase.h"

#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

void UI_InGameMissionSlotBase::Follow(int missionIndex)
{
    _missionIndex = missionIndex;
    _clearedFrozen = false;
    // If no scene locator exists yet, the service stays null and the next Follow tries again.
    if (!_missionService)
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _missionService = locator->Get<IInGameMissionService>();
}

void UI_InGameMissionSlotBase::Listen()
{
    if (!_missionService)
        return;
    // Removing the handler first keeps a slot that is set up repeatedly from being refreshed
    // several times per event.
    _missionService->OnMissionChanged().Unsubscribe(this, &UI_InGameMissionSlotBase::HandleMissionChanged);
    _missionService->OnMissionChanged().Subscribe(this, &UI_InGameMissionSlotBase::HandleMissionChanged);
}

void UI_InGameMissionSlotBase::OnDisable()
{
    if (_missionService)
        _missionService->OnMissionChanged().Unsubscribe(this, &UI_InGameMissionSlotBase::HandleMissionChanged);
}

void UI_InGameMissionSlotBase::HandleMissionChanged(const int32_t& missionIndex)
{
    // The event carries the index of the changed mission, so slots of other missions skip it.
    if (missionIndex == _missionIndex && !_clearedFrozen)
        Refresh();
}

} // namespace Morvane::Template
