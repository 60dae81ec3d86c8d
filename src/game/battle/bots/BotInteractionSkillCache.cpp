#include "game/battle/bots/BotInteractionSkillCache.h"

namespace Morvane::Template {

bool BotInteractionSkillCache::TryGet(int skillIndex, BotInteractionEntry& entry) const
{
    const auto found = _entries.find(skillIndex);
    entry = found == _entries.end() ? BotInteractionEntry::None() : found->second;
    return found != _entries.end();
}

} // namespace Morvane::Template
