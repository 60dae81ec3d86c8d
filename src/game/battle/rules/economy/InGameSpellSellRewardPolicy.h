#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/economy/ISpellSellRewardPolicy.h"
#include "game/battle/rules/economy/SpellSellPriceCalculator.h"

namespace Morvane::Template {

class UserInGameModel;

/// The battle's sale: the price follows the local summon cost, and the simulation removes the copy and credits
/// both amounts; this client credits nothing itself.
class InGameSpellSellRewardPolicy final : public ISpellSellRewardPolicy {
public:
    InGameSpellSellRewardPolicy(SpellSellPriceCalculator priceCalculator, Engine::Ref<UserInGameModel> model);

    SpellSellPrice GetPriceWithBonus(ESpellGrade grade, float bonusRate) const override;
    void Grant(int spellIndex, PlayerNumber playerIndex, int64_t coin, int64_t magicStone) override;

private:
    SpellSellPriceCalculator _priceCalculator;
    Engine::Ref<UserInGameModel> _userInGameModel;
};

} // namespace Morvane::Template
