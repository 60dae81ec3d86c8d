/*
 * Holds one record of captain progress and turns edits into change events. The scalar setters pass
 * the field, the new value and its event to the shared Change helper, and the Add methods read the
 * current value and then set. Loading and resetting both end in RaiseAll, so listeners receive the
 * values then held.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserCommanderData {
    static constexpr int UpgradeSlotCount = 3;
    int _commanderLevel = 0;
    int _commanderExp = 0;
    int _upgradeRank = 1;
    // The parentheses matter: they give three zeros, where braces would give a single element of
    // value 3.
    std::vector<int> _upgradeSlotLevel = std::vector<int>(UpgradeSlotCount);
    FIELDS(UserCommanderData, _commanderLevel, _commanderExp, _upgradeRank, _upgradeSlotLevel)
};

/// The captain's level, experience, upgrade rank and the slot levels of that rank.
class UserCommanderModel final : public UserModel<UserCommanderData> {
public:
    explicit UserCommanderModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int CommanderLevel() const noexcept { return _data._commanderLevel; }
    int CommanderExp() const noexcept { return _data._commanderExp; }
    int UpgradeRank() const noexcept { return _data._upgradeRank; }
    void SetCommanderLevel(int level) { Change(_data._commanderLevel, level, OnCommanderLevelChanged); }
    void SetCommanderExp(int exp) { Change(_data._commanderExp, exp, OnCommanderExpChanged); }
    void SetUpgradeRank(int rank) { Change(_data._upgradeRank, rank, OnUpgradeRankChanged); }
    void AddCommanderLevel(int amount) { SetCommanderLevel(_data._commanderLevel + amount); }
    void AddCommanderExp(int amount) { SetCommanderExp(_data._commanderExp + amount); }
    /// A new rank starts its slots over at 0.
    void AddUpgradeRank(int amount);
    /// Ignored for a slot outside the stored slots.
    void SetUpgradeSlotLevel(int slot, int level);
    /// 0 for a slot outside the stored slots.
    int GetUpgradeSlotLevel(int slot) const;
    // For a slot outside the stored ones the getter gives 0 and the setter drops the resulting 1,
    // so nothing changes.
    void AddUpgradeSlotLevel(int slot) { SetUpgradeSlotLevel(slot, GetUpgradeSlotLevel(slot) + 1); }
    std::vector<int> CollectUpgradeSlotLevels() const { return _data._upgradeSlotLevel; }

    void OnDataLoaded() override { RaiseAll(); }
    void ResetData() override
    {
        _data = {};
        // Must follow the assignment, or listeners would be sent the old values.
        RaiseAll();
    }

    Engine::Event<int> OnCommanderLevelChanged;
    Engine::Event<int> OnCommanderExpChanged;
    Engine::Event<int> OnUpgradeRankChanged;
    // Carries the slot, not its level; a listener reads the level with GetUpgradeSlotLevel.
    Engine::Event<int> OnUpgradeSlotChanged;

private:
    void RaiseAll();
};

} // namespace Morvane::Template
