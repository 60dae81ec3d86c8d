#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct UserTraitData {
    int _heroIdx = 0; // base hero
    int _slotIndex = 0;
    int _traitIdx = 0; // 0: none
    bool _hasTrait = false;
    int _slotLevel = 0;
    bool _isLocked = false; // kept out of re-rolls
    int _bonusCount = 0; // failed upgrades since the slot's last success
    FIELDS(UserTraitData, _heroIdx, _slotIndex, _traitIdx, _hasTrait, _slotLevel, _isLocked, _bonusCount)
};

/// The trait slots of each hero: the rolled trait, slot level, lock and failed-upgrade counter, one record per
/// (hero, slot) ever touched. Hero indices are base hero indices.
class UserTraitModel final : public UserModel<std::vector<UserTraitData>> {
public:
    explicit UserTraitModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    std::optional<UserTraitData> GetSlot(int heroIdx, int slotIndex) const;
    std::vector<UserTraitData> GetSlots(int heroIdx) const;
    int GetLockedCount(int heroIdx) const;
    /// A copy of the slot; a missing one is appended at level 1, not saved.
    UserTraitData GetOrCreateSlot(int heroIdx, int slotIndex) { return Slot(heroIdx, slotIndex); }
    void SetTrait(int heroIdx, int slotIndex, int traitIdx);
    void SetSlotLevel(int heroIdx, int slotIndex, int level);
    void SetLocked(int heroIdx, int slotIndex, bool locked);
    void AddBonusCount(int heroIdx, int slotIndex);
    void ResetBonusCount(int heroIdx, int slotIndex);
    const std::vector<UserTraitData>& GetTraitDataList() const noexcept { return _data; }
    /// Four parallel lists over the slots that hold a trait.
    void CollectTraits(std::vector<int>& heroIndices, std::vector<int>& slotIndices, std::vector<int>& traitIndices,
        std::vector<int>& slotLevels) const;
    /// Empties every slot of every hero; raises `OnTraitChanged(-1, -1)` and saves.
    void ResetAll();

    /// Older documents: a trait index without the has-trait flag holds a trait, and no slot is below level 1.
    void OnDataLoaded() override;
    void ResetData() override { _data.clear(); }

    Engine::Event<int, int> OnTraitChanged;
    Engine::Event<int, int> OnSlotLevelChanged;
    Engine::Event<int, int> OnSlotLockChanged;

private:
    const UserTraitData* Find(int heroIdx, int slotIndex) const;
    /// Unsafe: dies with the next record appended.
    UserTraitData& Slot(int heroIdx, int slotIndex);
};

} // namespace Morvane::Template
