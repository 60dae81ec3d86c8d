#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// What a growth or summon step came to; the screens turn anything but `Success` into a toast.
enum class EIdleGrowthResult : int32_t {
    Success = 0,
    NotEnoughCurrency = 1,
    NotEnoughCards = 2,
    MaxLevel = 3,
    NotOwned = 4,
    NoDrawTarget = 5,
};
ENUM_NAMES(EIdleGrowthResult, Success, NotEnoughCurrency, NotEnoughCards, MaxLevel, NotOwned, NoDrawTarget)

/// The season-bound growth of the idle heroes, spells and relics: levels raised with cards of the item. Heroes and
/// spells start owned at level 1; a relic is owned from its first card. A hero form reads and writes its base hero.
class IIdleGrowthService {
public:
    /// (category, item index) of an entry that changed; for heroes the base hero.
    virtual Engine::Event<EIdleGachaCategory, int>& OnItemChanged() = 0;
    /// The items of the category that can grow, in table order.
    virtual const std::vector<int>& GetPool(EIdleGachaCategory category) const = 0;
    virtual int GetLevel(EIdleGachaCategory category, int idx) const = 0;
    virtual int GetCardCount(EIdleGachaCategory category, int idx) const = 0;
    /// 1 for relics: they are owned or not.
    virtual int GetMaxLevel(EIdleGachaCategory category) const = 0;
    virtual bool IsOwned(EIdleGachaCategory category, int idx) const = 0;
    virtual bool IsMax(EIdleGachaCategory category, int idx) const = 0;
    /// Cards for the next level; 0 for an item not owned or at the top.
    virtual int GetNeedCount(EIdleGachaCategory category, int idx) const = 0;
    virtual bool CanLevelUp(EIdleGachaCategory category, int idx) const = 0;
    /// The summon no longer offers an item at the top, nor one whose cards already pay every level left.
    virtual bool IsDrawExcluded(EIdleGachaCategory category, int idx) const = 0;
    virtual bool HasAnyLevelUp(EIdleGachaCategory category) const = 0;
    virtual EIdleGrowthResult TryLevelUp(EIdleGachaCategory category, int idx) = 0;
    /// Every pool item as far as its cards go; the number of levels gained in all.
    virtual int LevelUpAll(EIdleGachaCategory category) = 0;
    /// `count` at least 1. True when the item became owned: its first card is used up for that.
    virtual bool AddCards(EIdleGachaCategory category, int idx, int count) = 0;

protected:
    ~IIdleGrowthService() = default;
};

} // namespace Morvane::Template
