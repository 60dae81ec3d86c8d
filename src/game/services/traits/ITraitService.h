#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/SpecRow.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct TraitDrawCostData;

/// The two kinds of trait draw, each with its own price and grade weights.
enum class ETraitDrawType : int32_t {
    Normal = 0,
    Special = 1,
};
ENUM_NAMES(ETraitDrawType, Normal, Special)

enum class ETraitDrawFailReason : int32_t {
    None = 0,
    NoTargetSlot = 1,
    NotEnoughCurrency = 2,
    CostRowMissing = 3,
};
ENUM_NAMES(ETraitDrawFailReason, None, NoTargetSlot, NotEnoughCurrency, CostRowMissing)

enum class ETraitUpgradeFailReason : int32_t {
    None = 0,
    SlotNotDrawn = 1,
    SlotNotUnlocked = 2,
    MaxLevel = 3,
    NotEnoughCurrency = 4,
};
ENUM_NAMES(ETraitUpgradeFailReason, None, SlotNotDrawn, SlotNotUnlocked, MaxLevel, NotEnoughCurrency)

/// One slot a draw wrote: what it held before (0 without an entry) and what it holds now.
struct TraitDrawSlotResult {
    int SlotIndex = 0;
    int PrevTraitIdx = 0;
    int NewTraitIdx = 0;
};

struct TraitDrawResult {
    bool IsSuccess = false;
    ETraitDrawFailReason FailReason = ETraitDrawFailReason::None;
    /// In the order the slots were drawn; absent on failure.
    std::optional<std::vector<TraitDrawSlotResult>> SlotResults;
};

struct TraitUpgradeResult {
    bool IsSuccess = false; // the attempt was made and paid
    ETraitUpgradeFailReason FailReason = ETraitUpgradeFailReason::None;
    bool IsUpgraded = false; // the level rose
    int NewLevel = 0;
    int NewBonusCount = 0;
};

/// The heroes' trait slots: draws into every slot the player does not hold, locks, and slot upgrades whose chance
/// rises after each failure. Every operation takes any form of a hero and works on its base hero's slots.
class ITraitService {
public:
    /// Raised after every successful draw.
    virtual Engine::Event<ETraitDrawType, TraitDrawResult>& OnDrawCompleted() = 0;
    virtual int MaxLockCount() const = 0;
    virtual TraitDrawResult TryDraw(int heroIdx, ETraitDrawType drawType) = 0;
    /// One random trait of the grade that the slot could hold; changes nothing.
    virtual std::optional<int> TryPickTraitAtGrade(int heroIdx, int slotIndex, ETraitGrade grade) = 0;
    virtual TraitUpgradeResult TryUpgrade(int heroIdx, int slotIndex) = 0;
    virtual bool TrySetLocked(int heroIdx, int slotIndex, bool locked) = 0;
    /// The hero's level has reached the slot's unlock level.
    virtual bool IsSlotUnlocked(int heroIdx, int slotIndex) = 0;
    virtual int GetLockedCount(int heroIdx) = 0;
    /// The price of the hero's next draw, by its number of locked slots.
    virtual SpecRow<TraitDrawCostData> GetDrawCost(int heroIdx) = 0;

protected:
    ~ITraitService() = default;
};

} // namespace Morvane::Template
