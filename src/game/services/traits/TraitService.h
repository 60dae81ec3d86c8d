#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/traits/ITraitService.h"
#include "game/services/traits/TraitDrawRoller.h"

#include <memory>
#include <set>

namespace Morvane::Template {

class SpecDataManager;
class SpecData_HeroDef;
class SpecData_TraitDraw;
class SpecData_TraitDrawCost;
class SpecData_TraitSlot;
class SpecData_TraitSlotUpgade;
struct TraitSlotUpgadeData;
class UserDataManager;

/// The hero traits, decided on the client and written into the player's trait model. Its six tables are looked up
/// again on every call until all are there; until then every operation answers with its failure.
class TraitService final : public Engine::Object, public ITraitService {
public:
    static constexpr int MAX_LOCK_COUNT = 3;

    TraitService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager);

    Engine::Event<ETraitDrawType, TraitDrawResult>& OnDrawCompleted() override { return _onDrawCompleted; }
    int MaxLockCount() const override { return MAX_LOCK_COUNT; }
    TraitDrawResult TryDraw(int heroIdx, ETraitDrawType drawType) override;
    std::optional<int> TryPickTraitAtGrade(int heroIdx, int slotIndex, ETraitGrade grade) override;
    TraitUpgradeResult TryUpgrade(int heroIdx, int slotIndex) override;
    bool TrySetLocked(int heroIdx, int slotIndex, bool locked) override;
    bool IsSlotUnlocked(int heroIdx, int slotIndex) override;
    int GetLockedCount(int heroIdx) override;
    SpecRow<TraitDrawCostData> GetDrawCost(int heroIdx) override;

private:
    bool EnsureSpecData();
    int BaseHero(int heroIdx) const;
    int HeroLevel(int baseHeroIdx) const;
    ETraitGrade GradeOf(int traitIdx) const;
    bool TrySpendUpgradeCost(int baseHeroIdx, int slotIndex, int traitIdx, const TraitSlotUpgadeData& row);

    Engine::Event<ETraitDrawType, TraitDrawResult> _onDrawCompleted;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _specDataManager;
    std::shared_ptr<SpecData_Trait> _specTrait;
    std::shared_ptr<SpecData_TraitDrawCost> _specDrawCost;
    std::shared_ptr<SpecData_TraitSlot> _specSlot;
    std::shared_ptr<SpecData_TraitSlotUpgade> _specSlotUpgrade;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_TraitDraw> _specDraw;
    Engine::Owned<TraitDrawRoller> _roller;
    bool _specResolved = false;
    bool _warnedSpecMissing = false;
    /// Reused: the hero's Exclusive traits that a roll must not give again.
    std::set<int> _exclusiveIdxBuffer;
};

} // namespace Morvane::Template
