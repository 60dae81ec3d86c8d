#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;

struct UserHeroSkinData {
    int _heroIdx = 0; // base hero
    int _skinIdx = 0;
    bool _isEquipped = false;
    bool _isNewAcquired = false;
    FIELDS(UserHeroSkinData, _heroIdx, _skinIdx, _isEquipped, _isNewAcquired)
};

/// The hero skins the player owns, in order of acquisition, and which one each hero wears.
class UserHeroSkinModel final : public UserModel<std::vector<UserHeroSkinData>> {
public:
    explicit UserHeroSkinModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Resolves a hero's form to its base hero; without one an index is used as it is.
    std::shared_ptr<SpecData_HeroDef> SpecHeroDef;

    std::optional<UserHeroSkinData> GetSkinData(int skinIdx) const;
    bool IsOwned(int skinIdx) const { return Find(skinIdx) != nullptr; }
    /// Adds the skin, not worn and marked new; nothing when owned.
    void ObtainSkin(int heroIdx, int skinIdx);
    bool IsNewAcquired(int skinIdx) const;
    void MarkNewAcquiredSeen(int skinIdx);
    /// 0 when the hero wears none.
    int GetEquippedSkinIdx(int heroIdx) const;
    bool IsEquipped(int skinIdx) const;
    /// Wears the skin and takes off the hero's others; false when not owned.
    bool TryEquip(int skinIdx);
    void Unequip(int heroIdx);
    const std::vector<UserHeroSkinData>& GetSkinDataList() const noexcept { return _data; }
    std::vector<int> CollectOwnedSkinIndices() const;
    /// No list at all when nothing is worn, which the loadout tells from an empty one.
    std::optional<std::vector<int>> CollectEquippedSkinIndices() const;

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int> OnSkinObtained;
    /// Hero (base) and skin; skin 0 means none.
    Engine::Event<int, int> OnEquippedChanged;
    Engine::Event<int> OnSkinNewMarkChanged;

private:
    int BaseIndex(int heroIdx) const;
    const UserHeroSkinData* Find(int skinIdx) const { return FindRecord<&UserHeroSkinData::_skinIdx>(_data, skinIdx); }
    UserHeroSkinData* Find(int skinIdx) { return FindRecord<&UserHeroSkinData::_skinIdx>(_data, skinIdx); }
};

} // namespace Morvane::Template
