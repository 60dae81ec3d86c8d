#pragma once

#include "game/ui/lobby/ranking/StageBoardSource.h"

namespace Morvane::Template {

/// A seasonal stage board: per difficulty ("stage"), per hero ("mission") or the element season's ("element").
class StageRankSource final : public StageBoardSource<CX::StageGetRankResponse, CX::StageGetRankAroundResponse> {
public:
    StageRankSource(MyRankEntryResolver myRankResolver, std::string rankType)
        : StageBoardSource(std::move(myRankResolver), std::move(rankType))
    {
    }

protected:
    Engine::Task<CavrixResponse<CX::StageGetRankAroundResponse>> RequestAroundAsync(
        CX::StageRankRequest request) override;
};

} // namespace Morvane::Template
