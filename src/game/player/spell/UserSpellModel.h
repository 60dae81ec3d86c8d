#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"
#include "game/player/UserModel.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct UserSpellData {
    int _spellIndex = 0;
    int _spellLevel = 1;
    int _cardCount = 0;
    FIELDS(UserSpellData, _spellIndex, _spellLevel, _cardCount)
};

/// Spell levels and spell cards, one record per spell ever touched, in order of first touch.
class UserSpellModel final : public UserModel<std::vector<UserSpellData>>, public ISpellLevelProvider {
public:
    explicit UserSpellModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    bool HasSpell(int spellIndex) const { return Find(spellIndex) != nullptr; }
    /// Appends {level 1, no cards} and saves when missing.
    void AddSpell(int spellIndex);
    std::optional<UserSpellData> FindSpellData(int spellIndex) const;
    /// A copy of the record, created by `AddSpell` when missing.
    UserSpellData GetSpellData(int spellIndex);
    /// 1 without a record; creates nothing.
    int GetSpellLevel(int spellIndex) const override;
    void SetSpellLevel(int spellIndex, int level);
    void AddSpellLevel(int spellIndex, int amount) { SetSpellLevel(spellIndex, GetSpellLevel(spellIndex) + amount); }
    int GetCardCount(int spellIndex) const;
    void SetCardCount(int spellIndex, int count);
    void AddCardCount(int spellIndex, int amount) { SetCardCount(spellIndex, GetCardCount(spellIndex) + amount); }
    /// Spells with a card or above level 1, in stored order.
    std::vector<int> GetOwnedSpells() const;
    void CollectSpellLevels(std::vector<int>& indices, std::vector<int>& levels) const;
    const std::vector<UserSpellData>& GetSpellDataList() const noexcept { return _data; }

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int> OnSpellLevelChanged;
    Engine::Event<int> OnSpellCardCountChanged;

private:
    const UserSpellData* Find(int spellIndex) const
    {
        return FindRecord<&UserSpellData::_spellIndex>(_data, spellIndex);
    }
    /// Unsafe: dies with the next record appended.
    UserSpellData& GetOrAdd(int spellIndex);
};

} // namespace Morvane::Template
