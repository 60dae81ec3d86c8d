#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <optional>
#include <string>

namespace Morvane::Template {

using InGameUpgradeLevels = Engine::OrderedMap<EInGameUpgradeType, int>;
using HeroSkillEnhanceLevels = Engine::OrderedMap<std::string, int>;

/// The part of a match's progress that must outlive an app restart so that a rejoin can restore it: the in-battle
/// upgrades, the hero-skill enhancements and the entry context. A device preference record, flushed on every write.
class UserInGameMatchProgressBackup {
public:
    static constexpr const char* PreferenceKey = "UserInGameMatchProgressBackup";

    struct BackupData {
        std::optional<InGameUpgradeLevels> UpgradeLevels;
        std::optional<HeroSkillEnhanceLevels> HeroSkillEnhanceLevels;
        int Difficulty = 0;
        int EnergyMultiplier = 1;
        FIELDS(BackupData, UpgradeLevels, HeroSkillEnhanceLevels, Difficulty, EnergyMultiplier)
    };

    static void Save(const InGameUpgradeLevels& upgradeLevels, const HeroSkillEnhanceLevels& enhanceLevels,
        int difficulty, int energyMultiplier);
    /// None for a missing, empty, null or unreadable record, and for one with neither map nor difficulty. The
    /// multiplier reads below 2 as 1.
    static std::optional<BackupData> TryLoad();
    static void Clear();
};

/// The difficulty last chosen in the lobby, kept on the device.
class LobbySelectedDifficultyStore {
public:
    static constexpr const char* PreferenceKey = "LobbySelectedDifficulty";

    static void Save(int difficulty);
    /// None when nothing was chosen (0).
    static std::optional<int> TryLoad();
};

} // namespace Morvane::Template
