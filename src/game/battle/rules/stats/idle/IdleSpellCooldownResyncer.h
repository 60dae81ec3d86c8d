#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include <memory>

namespace Morvane::Template {

class IIdleGrowthService;
class SpecData_Spell;
class StatCalculator;

/// Sends the simulation the local spells' cooldowns again when idle relics change them; a cooldown the simulation
/// already holds, or one that would be 0, is not sent.
class IdleSpellCooldownResyncer final : public Engine::Object {
public:
    IdleSpellCooldownResyncer(Engine::Ref<IIdleGrowthService> growthService, Engine::Ref<StatCalculator> calculator,
        std::shared_ptr<SpecData_Spell> spellTable);
    ~IdleSpellCooldownResyncer() override;
    void Dispose();

    /// Nothing without a verified frame or before the local player is known.
    void Resync();
    void HandleItemChanged(const EIdleGachaCategory& category, const int& idx);

private:
    Engine::Ref<IIdleGrowthService> _growthService;
    Engine::Ref<StatCalculator> _calculator;
    std::shared_ptr<SpecData_Spell> _spellTable;
    bool _isSubscribed = false;
};

} // namespace Morvane::Template
