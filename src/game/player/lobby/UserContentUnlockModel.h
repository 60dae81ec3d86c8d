#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserContentUnlockData {
    std::vector<int> _unlockedContentIndexList; // in unlock order
    int _stageTryCount = 0;
    /// Written beside the field for readers of the older name; never read back.
    int StageTryCount() const { return _stageTryCount; }
    FIELDS(UserContentUnlockData, _unlockedContentIndexList, _stageTryCount, StageTryCount)
};

/// Which lobby contents are unlocked, and how many stages the player has started.
class UserContentUnlockModel final : public UserModel<UserContentUnlockData> {
public:
    explicit UserContentUnlockModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    bool HasUnlocked(int contentIndex) const;
    void AddUnlocked(int contentIndex);
    int StageTryCount() const noexcept { return _data._stageTryCount; }
    void IncreaseStageTryCount();

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnContentUnlocked;
};

} // namespace Morvane::Template
