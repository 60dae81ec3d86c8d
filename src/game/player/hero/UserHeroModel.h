#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/player/UserModel.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;

struct UserHeroData {
    int _heroIndex = 0;
    int _heroLevel = 1;
    int _heroExp = 0;
    bool _unlock = false;
    bool _isPurchased = false;
    FIELDS(UserHeroData, _heroIndex, _heroLevel, _heroExp, _unlock, _isPurchased)
};

/// The heroes the player has unlocked and bought, with level and experience, one record per base hero in order of
/// first touch. A transformed form's index reads and writes its base hero's record once the hero table is set.
class UserHeroModel final : public UserModel<std::vector<UserHeroData>>, public IHeroLevelProvider {
public:
    explicit UserHeroModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// The hero table that resolves forms to their base hero; without one an index is used as it is.
    std::shared_ptr<SpecData_HeroDef> SpecHeroDef;

    /// Exactly this index, unresolved.
    bool HasHero(int heroIndex) const;
    /// Appends a default record and saves when none exists.
    void AddHero(int heroIndex);
    /// A copy of the record; a missing one is created and saved first.
    UserHeroData GetHeroData(int heroIndex);
    bool IsUnlockHero(int heroIndex) const;
    bool IsPurchasedHero(int heroIndex) const;
    void UnlockHero(int heroIndex);
    void PurchaseHero(int heroIndex);
    /// 1 without a record; creates nothing.
    int GetHeroLevel(int heroIndex) const override;
    void SetHeroLevel(int heroIndex, int level);
    void AddHeroLevel(int heroIndex, int amount) { SetHeroLevel(heroIndex, GetHeroLevel(heroIndex) + amount); }
    int GetHeroExp(int heroIndex) const;
    void SetHeroExp(int heroIndex, int exp);
    void AddHeroExp(int heroIndex, int amount) { SetHeroExp(heroIndex, GetHeroExp(heroIndex) + amount); }
    std::vector<int> GetUnlockHeros() const;
    /// Parallel lists over the bought heroes, in stored order.
    void CollectHeroLevels(std::vector<int>& indices, std::vector<int>& levels) const;
    int GetPurchasedHeroLevelSum() const;
    const std::vector<UserHeroData>& GetHeroDataList() const noexcept { return _data; }

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int> OnHeroUnlock;
    Engine::Event<int> OnHeroLevelChanged;
    Engine::Event<int> OnHeroExpChanged;
    Engine::Event<int> OnHeroPurchased;

private:
    int BaseIndex(int heroIndex) const;
    const UserHeroData* Find(int baseIndex) const { return FindRecord<&UserHeroData::_heroIndex>(_data, baseIndex); }
    /// The record of a base index, appended and saved when missing. Unsafe: dies with the next record appended.
    UserHeroData& GetOrAdd(int baseIndex);
};

} // namespace Morvane::Template
