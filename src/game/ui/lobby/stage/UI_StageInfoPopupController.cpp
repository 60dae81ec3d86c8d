/*
 * Looks up the stage row of a difficulty and passes its description to the view, or closes the
 * popup when there is nothing to describe. Setup must fetch the table before Show can find a row.
 */
#include "game/ui/lobby/stage/UI_StageInfoPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/ui/lobby/stage/UI_StageInfoPopupView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfoPopupController);

void UI_StageInfoPopupController::Setup()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specStage = tables->GetSpecData<SpecData_Stage>();
}

void UI_StageInfoPopupController::Show(EDifficultyLevel difficulty)
{
    // A missing table yields an empty row, which takes the same closing path as an unknown
    // difficulty.
    const auto row = _specStage ? _specStage->GetStageByDifficulty(difficulty) : SpecRow<StageData> {};
    if (!row || row->StageDesc.empty()) {
        Close();
        return;
    }
    if (_view)
        _view->UpdateStageDesc(row->StageDesc);
}

} // namespace Morvane::Template
