#pragma once

namespace Morvane::Template {

/// Answers the out-of-battle level of a player's spells. Implementers are Engine objects, kept through `Ref`.
class ISpellLevelProvider {
public:
    /// The spell's level, 1 for a spell the provider does not know.
    virtual int GetSpellLevel(int spellIndex) const = 0;

protected:
    ~ISpellLevelProvider() = default;
};

} // namespace Morvane::Template
