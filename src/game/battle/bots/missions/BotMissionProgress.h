#pragma once

#include "game/tables/ingame/SpecData_InGameMission.h"

#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class BotPerception;
class SpecData_Spell;

/// A bot mission's progress and goal by the rules the player's own missions follow; counted types take their
/// progress from the tracker, the others read the verified frame and the bot's perception.
class BotMissionProgress final {
public:
    BotMissionProgress(int slot, const BotPerception& perception, std::shared_ptr<SpecData_Spell> spellSpec);

    /// Rebuilds the slot's board from the verified frame: copies per spell.
    void CollectBoard();
    int Progress(EInGameMissionType type, const std::vector<int>& value, int counted) const;
    static int Goal(EInGameMissionType type, const std::vector<int>& value);
    bool IsAchieved(EInGameMissionType type, const std::vector<int>& value, int counted) const;

private:
    static int ValueAt(const std::vector<int>& value, size_t index) { return index < value.size() ? value[index] : 0; }

    int _slot;
    const BotPerception& _perception;
    std::shared_ptr<SpecData_Spell> _spellSpec;
    std::map<int, int> _boardSpells;
};

} // namespace Morvane::Template
