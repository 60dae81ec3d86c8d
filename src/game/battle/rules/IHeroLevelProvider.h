#pragma once

namespace Morvane::Template {

/// Answers a hero's level for the stat calculation of one slot.
class IHeroLevelProvider {
public:
    /// 1 for a hero the source does not know.
    virtual int GetHeroLevel(int heroIndex) const = 0;

protected:
    ~IHeroLevelProvider() = default;
};

} // namespace Morvane::Template
