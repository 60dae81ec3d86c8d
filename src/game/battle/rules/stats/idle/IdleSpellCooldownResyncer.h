#pragma once

#include "game/battle/rules/stats/idle/IdleGrowthListener.h"

#include <memory>

namespace Morvane::Template {

class IIdleGrowthService;
class SpecData_Spell;
class StatCalculator;

/// Sends the simulation the local spells' cooldowns again when idle relics change them; a cooldown the simulation
/// already holds, or one that would be 0, is not sent.
class IdleSpellCooldownResyncer final : public IdleGrowthListener {
public:
    IdleSpellCooldownResyncer(Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<StatCalculator> calculator,
        std::shared_ptr<SpecData_Spell> spellTable);

    /// Nothing without a verified frame or before the local player is known.
    void Resync();

protected:
    void OnGrowthItemChanged(EIdleGachaCategory category, int idx) override;

private:
    Engine::Ref<StatCalculator> _calculator;
    std::shared_ptr<SpecData_Spell> _spellTable;
};

} // namespace Morvane::Template
