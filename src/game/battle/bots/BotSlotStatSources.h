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
class BotPersonaLevels;
class BotReplayOwnerData;
class BotReplayOwnerProfile;
class RemoteSlotBonusSource;
class SpecData_HeroDef;
class StatCalculator;

/// The stat sources of a bot playing a co-op slot: its ledger answers the in-battle upgrade levels; the recorded
/// player it replays, or else its persona, the hero and spell levels; that player's bonuses, or the persona's
/// generated ones, the relics, awakenings, traits and captain skin.
/// Registrar-owned slots (every PvP lane, a person's slot taken over) are left to the remote-player registrar.
class BotSlotStatSources final {
public:
    BotSlotStatSources(Engine::Ref<StatCalculator> statCalculator, int slot);
    ~BotSlotStatSources();
    BotSlotStatSources(const BotSlotStatSources&) = delete;
    BotSlotStatSources& operator=(const BotSlotStatSources&) = delete;

    /// The inventory must outlive the registration.
    void Register(BotInventory& inventory, const std::optional<BotProfileData>& persona,
        std::shared_ptr<const BotReplayOwnerData> owner, std::shared_ptr<SpecData_HeroDef> heroTable);
    /// Removes only what this registered: a source someone else put in meanwhile stays.
    void Unregister();

private:
    /// The ledger as the calculator keeps it.
    class LedgerLevels;

    bool IsRegistrarOwnedSlot() const;
    void RegisterReplayOwner(const BotReplayOwnerData& owner, std::shared_ptr<SpecData_HeroDef> heroTable);
    void RegisterProfileData(const BotProfileData& persona);
    void RegisterGeneratedBonus();

    Engine::Ref<StatCalculator> _statCalculator;
    int _slot;
    Engine::Owned<LedgerLevels> _inventory;
    Engine::Owned<BotPersonaLevels> _personaLevels;
    Engine::Owned<BotReplayOwnerProfile> _ownerLevels;
    /// Whichever of the two answers the hero and spell levels.
    Engine::Ref<IHeroLevelProvider> _heroLevels;
    Engine::Ref<ISpellLevelProvider> _spellLevels;
    Engine::Owned<RemoteSlotBonusSource> _bonus;
};

} // namespace Morvane::Template
