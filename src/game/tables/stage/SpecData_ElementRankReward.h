#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// One row of SpecData_ElementRankReward.
struct ElementRankRewardData {
    FIELDS(ElementRankRewardData, Idx, Element, Rank, Reward_Idx, Reward_Amount)

    int Idx = 0;
    ESpellElement Element = ESpellElement::None; // the element board
    int Rank = 0; // several rows of one board and rank form that rank's rewards
    int Reward_Idx = 0;
    int Reward_Amount = 0;
};

/// Season rewards of the element ranking boards; read by walking the rows.
class SpecData_ElementRankReward final : public SpecTable<ElementRankRewardData> {
    SPEC_DATA(SpecData_ElementRankReward)
};

} // namespace Morvane::Template
