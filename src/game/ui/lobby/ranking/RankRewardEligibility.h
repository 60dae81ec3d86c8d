#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/enums/ESpellElement.h"

#include <cstdint>
#include <map>

namespace Morvane::Template {

class ISpecDataService;

/// Whether a rank on a board came with a reward: every rank from 1 to the largest rewarded rank of its key does. Built
/// from the design tables as they are when it is made.
class RankRewardEligibility final {
public:
    explicit RankRewardEligibility(const Engine::Ref<ISpecDataService>& specData);

    bool IsStageRewardRank(EDifficultyLevel difficulty, int32_t rank) const;
    bool IsElementRewardRank(ESpellElement element, int32_t rank) const;
    bool IsHeroRewardRank(int32_t heroIdx, int32_t rank) const;

private:
    std::map<EDifficultyLevel, int32_t> _maxStageRank;
    std::map<ESpellElement, int32_t> _maxElementRank;
    std::map<int32_t, int32_t> _maxHeroRank;
};

} // namespace Morvane::Template
