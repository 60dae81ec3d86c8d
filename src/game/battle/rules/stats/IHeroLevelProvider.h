#pragma once

namespace Morvane::Template {

/// Answers the out-of-battle level of a player's heroes. Implementers are Engine objects, kept through `Ref`.
class IHeroLevelProvider {
public:
    /// The hero's level, 1 for a hero the provider does not know.
    virtual int GetHeroLevel(int heroIndex) const = 0;

protected:
    ~IHeroLevelProvider() = default;
};

} // namespace Morvane::Template
