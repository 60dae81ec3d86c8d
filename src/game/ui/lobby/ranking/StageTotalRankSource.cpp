/*
 * Supplies the around call for the all-time boards; the base class handles the answer and its
 * storage.
 */
#include "game/ui/lobby/ranking/StageTotalRankSource.h"

#include "game/backend/api/CX.h"

namespace Morvane::Template {

Engine::Task<CavrixResponse<CX::StageGetTotalRankAroundResponse>> StageTotalRankSource::RequestAroundAsync(
    CX::StageRankRequest request)
{
    co_return co_await CX::Stage::GetTotalRankAround(request);
}

} // namespace Morvane::Template
