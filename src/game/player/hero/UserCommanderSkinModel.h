#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct UserCommanderSkinData {
    int _skinIdx = 0;
    int _level = 0;
    int _cardCount = 0; // duplicates held toward the next level
    bool _isEquipped = false;
    bool _isNewAcquired = false;
    FIELDS(UserCommanderSkinData, _skinIdx, _level, _cardCount, _isEquipped, _isNewAcquired)
};

/// The captain skins the player owns, in order of acquisition, with level and cards, and the one worn.
class UserCommanderSkinModel final : public UserModel<std::vector<UserCommanderSkinData>> {
public:
    explicit UserCommanderSkinModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    std::optional<UserCommanderSkinData> GetSkinData(int skinIdx) const;
    bool IsOwned(int skinIdx) const { return Find(skinIdx) != nullptr; }
    bool IsNewAcquired(int skinIdx) const;
    bool IsEquipped(int skinIdx) const;
    int GetLevel(int skinIdx) const;
    int GetCardCount(int skinIdx) const;
    /// Adds the skin at level 1, not worn and marked new; nothing when owned.
    void ObtainSkin(int skinIdx);
    void MarkNewAcquiredSeen(int skinIdx);
    /// Only for an owned skin.
    void SetLevel(int skinIdx, int level);
    void SetCardCount(int skinIdx, int count);
    void AddLevel(int skinIdx, int amount);
    void AddCardCount(int skinIdx, int amount);
    /// 0 when none is worn.
    int GetEquippedSkinIdx() const;
    /// Wears the skin and takes off every other; false when not owned.
    bool TryEquip(int skinIdx);
    /// Owns the default skin, never marked new, and wears it when nothing is worn; nothing for an index below 1.
    void EnsureDefaultOwned(int defaultSkinIdx);
    const std::vector<UserCommanderSkinData>& GetSkinDataList() const noexcept { return _data; }
    void CollectSkinLevels(std::vector<int>& indices, std::vector<int>& levels) const;

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int> OnSkinObtained;
    Engine::Event<int> OnSkinLevelChanged;
    Engine::Event<int> OnSkinCardCountChanged;
    Engine::Event<int> OnEquippedChanged;
    Engine::Event<int> OnSkinNewMarkChanged;

private:
    const UserCommanderSkinData* Find(int skinIdx) const
    {
        return FindRecord<&UserCommanderSkinData::_skinIdx>(_data, skinIdx);
    }
    UserCommanderSkinData* Find(int skinIdx) { return FindRecord<&UserCommanderSkinData::_skinIdx>(_data, skinIdx); }
};

} // namespace Morvane::Template
