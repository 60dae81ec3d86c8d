#pragma once

#include "game/battle/rules/economy/SpellSellBonusRule.h"
#include "game/battle/rules/session/PlayerSlot.h"
#include "game/tables/enums/ESpellGrade.h"

namespace Morvane::Template {

/// How a sold spell is priced and paid: in-battle coins and stones credited by the simulation, or the idle wallet.
class ISpellSellRewardPolicy {
public:
    virtual ~ISpellSellRewardPolicy() = default;
    virtual SpellSellPrice GetPriceWithBonus(ESpellGrade grade, float bonusRate) const = 0;
    virtual void Grant(int spellIndex, PlayerNumber playerIndex, int64_t coin, int64_t magicStone) = 0;
};

} // namespace Morvane::Template
