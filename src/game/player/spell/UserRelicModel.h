#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserRelicData {
    int _relicIdx = 0;
    int _level = 0; // 0: not owned
    int _cardCount = 0;
    bool _isNewAcquired = false;
    FIELDS(UserRelicData, _relicIdx, _level, _cardCount, _isNewAcquired)
};

/// Relic levels, relic cards and the new mark, one record per relic ever touched. A relic is owned above level 0.
class UserRelicModel final : public UserModel<std::vector<UserRelicData>> {
public:
    explicit UserRelicModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    bool HasRelic(int relicIdx) const { return Find(relicIdx) != nullptr; }
    /// Appends {level 0, no cards, not new} and saves when missing.
    void AddRelic(int relicIdx);
    /// A copy of the record, created by `AddRelic` when missing. The readers below go through it, so reading a
    /// relic without a record creates and saves one; `PeekLevel` does not.
    UserRelicData GetRelicData(int relicIdx);
    int PeekLevel(int relicIdx) const;
    bool IsUnlock(int relicIdx) { return GetLevel(relicIdx) > 0; }
    int GetLevel(int relicIdx) { return GetRelicData(relicIdx)._level; }
    int GetCardCount(int relicIdx) { return GetRelicData(relicIdx)._cardCount; }
    bool IsNewAcquired(int relicIdx) { return GetRelicData(relicIdx)._isNewAcquired; }
    /// Marks a new relic new and raises it to level 1; nothing for an owned one.
    void UnlockRelic(int relicIdx);
    void SetLevel(int relicIdx, int level);
    void AddLevel(int relicIdx, int amount) { SetLevel(relicIdx, GetLevel(relicIdx) + amount); }
    void SetCardCount(int relicIdx, int count);
    void AddCardCount(int relicIdx, int amount) { SetCardCount(relicIdx, GetCardCount(relicIdx) + amount); }
    void MarkNewAcquiredSeen(int relicIdx);
    const std::vector<UserRelicData>& GetRelicDataList() const noexcept { return _data; }
    /// Parallel lists over the owned relics.
    void CollectRelicLevels(std::vector<int>& indices, std::vector<int>& levels) const;
    int GetOwnedRelicLevelSum() const;

    void OnDataLoaded() override { }
    void ResetData() override { _data.clear(); }

    Engine::Event<int> OnRelicLevelChanged;
    Engine::Event<int> OnRelicCountChanged;
    Engine::Event<int> OnRelicNewMarkChanged;

private:
    const UserRelicData* Find(int relicIdx) const { return FindRecord<&UserRelicData::_relicIdx>(_data, relicIdx); }
    /// Unsafe: dies with the next record appended.
    UserRelicData& GetOrAdd(int relicIdx);
};

} // namespace Morvane::Template
