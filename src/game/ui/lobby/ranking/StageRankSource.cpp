/*
 * Supplies the around call for the seasonal boards; the base class handles the answer and its
 * storage.
 */
#include "game/ui/lobby/ranking/StageRankSource.h"

#include "game/backend/api/CX.h"

namespace Morvane::Template {

Engine::Task<CavrixResponse<CX::StageGetRankAroundResponse>> StageRankSource::RequestAroundAsync(
    CX::StageRankRequest request)
{
    co_return co_await CX::Stage::GetRankAround(request);
}

} // namespace Morvane::Template
