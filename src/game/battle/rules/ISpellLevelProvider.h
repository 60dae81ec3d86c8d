#pragma once

namespace Morvane::Template {

/// Answers a spell's level for the stat calculation of one slot.
class ISpellLevelProvider {
public:
    /// 1 for a spell the source does not know.
    virtual int GetSpellLevel(int spellIndex) const = 0;

protected:
    ~ISpellLevelProvider() = default;
};

} // namespace Morvane::Template
