#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"

#include <vector>

namespace Morvane::Template {

struct UserSpellAwakeningData {
    int _awakeningType = 0; // EAwakeningType
    int _level = 0;
    FIELDS(UserSpellAwakeningData, _awakeningType, _level)
};

/// The level of each spell awakening kind, one record per kind ever touched.
class UserSpellAwakeningModel final : public UserModel<std::vector<UserSpellAwakeningData>> {
public:
    explicit UserSpellAwakeningModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// A copy of the kind's record; a first read appends it at level 0 and saves.
    UserSpellAwakeningData GetData(EAwakeningType type);
    /// Through `GetData`, so a first read leaves a saved record behind; nothing here reads without creating.
    int GetLevel(EAwakeningType type) { return GetData(type)._level; }
    void SetLevel(EAwakeningType type, int level);
    void AddLevel(EAwakeningType type, int amount) { SetLevel(type, GetLevel(type) + amount); }
    int GetTotalCount() const;
    /// Every level to 0; saves once when anything changed.
    void ResetAllLevels();
    /// Parallel lists over the kinds above level 0.
    void CollectAwakeningLevels(std::vector<int>& types, std::vector<int>& levels) const;
    const std::vector<UserSpellAwakeningData>& GetDataList() const noexcept { return _data; }

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<EAwakeningType> OnAwakeningLevelChanged;

private:
    /// Unsafe: dies with the next record appended.
    UserSpellAwakeningData& GetOrAdd(EAwakeningType type);
};

} // namespace Morvane::Template
