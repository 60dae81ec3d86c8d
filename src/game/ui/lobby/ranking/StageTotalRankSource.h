#pragma once

#include "game/ui/lobby/ranking/StageBoardSource.h"

namespace Morvane::Template {

/// An all-time stage board: per difficulty ("stage") or per hero ("mission").
class StageTotalRankSource final
    : public StageBoardSource<CX::StageGetTotalRankResponse, CX::StageGetTotalRankAroundResponse> {
public:
    StageTotalRankSource(MyRankEntryResolver myRankResolver, std::string rankType)
        : StageBoardSource(std::move(myRankResolver), std::move(rankType))
    {
    }

protected:
    Engine::Task<CavrixResponse<CX::StageGetTotalRankAroundResponse>> RequestAroundAsync(
        CX::StageRankRequest request) override;
};

} // namespace Morvane::Template
