#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"
#include "game/battle/rules/stats/IUpgradeLevelProvider.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class BotInventory;
class RemoteSlotBonusSource;
class SpecData_HeroDef;
class StatCalculator;

/// The stat sources of a bot playing a co-op slot: its ledger answers the in-battle upgrade levels, its persona the
/// hero and spell levels, and the persona's generated bonuses the relics, awakenings, traits and captain skin.
/// Registrar-owned slots (every PvP lane, a person's slot taken over) are left to the remote-player registrar.
class BotSlotStatSources final {
public:
    BotSlotStatSources(Engine::Ref<StatCalculator> statCalculator, int slot);
    ~BotSlotStatSources();
    BotSlotStatSources(const BotSlotStatSources&) = delete;
    BotSlotStatSources& operator=(const BotSlotStatSources&) = delete;

    /// The inventory must outlive the registration.
    void Register(BotInventory& inventory, const std::optional<BotProfileData>& persona,
        std::shared_ptr<SpecData_HeroDef> heroTable);
    /// Removes only what this registered: a source someone else put in meanwhile stays.
    void Unregister();

private:
    /// The ledger as the calculator keeps it.
    class LedgerLevels;
    /// The persona as the calculator keeps it.
    class PersonaLevels;

    bool IsRegistrarOwnedSlot() const;
    void RegisterProfileData(const BotProfileData& persona);
    void RegisterGeneratedBonus();

    Engine::Ref<StatCalculator> _statCalculator;
    int _slot;
    Engine::Owned<LedgerLevels> _inventory;
    Engine::Owned<PersonaLevels> _heroLevels;
    Engine::Owned<RemoteSlotBonusSource> _bonus;
};

} // namespace Morvane::Template
