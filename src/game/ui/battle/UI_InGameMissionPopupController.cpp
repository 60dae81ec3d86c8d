/*
 * Turns the mission table into the popup's slot list. OnCreate fetches the table, and Setup
 * filters its rows and hands them to the viewer, which spawns the slots asynchronously.
 */
#include "game/ui/battle/UI_InGameMissionPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameMission.h"
#include "game/ui/battle/IInGameMissionSlot.h"
#include "game/ui/battle/UI_InGameMissionPopupViewer.h"

#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionPopupController);

void UI_InGameMissionPopupController::OnCreate()
{
    PopupBase::OnCreate();
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specMission = tables->GetSpecData<SpecData_InGameMission>();
}

void UI_InGameMissionPopupController::Setup()
{
    // Without a table the list stays empty but is still built, which clears the slots of an
    // earlier build.
    std::vector<InGameMissionSlotInfo> infos;
    if (_specMission)
        for (const InGameMissionData& row : _specMission->datas)
            if (!row.Hidden_Open)
                infos.push_back(
                    { row.MissionSlotType, row.MissionIndex, row.RewardIndex, row.RewardAmount, row.MissionLocalKey });
    // The build isn't awaited, so Setup can return before the slots exist.
    if (_viewer)
        _viewer->Build(std::move(infos)).Forget();
}

} // namespace Morvane::Template
