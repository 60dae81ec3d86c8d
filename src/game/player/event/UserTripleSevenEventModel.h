/*
 * Holds the claimed steps of the event as a saved record, with one event for its changes. Screens
 * can ask `IsStepClaimed` and listen to `OnChanged`, which `SetStepClaimed` and `OnDataLoaded`
 * raise, while `ResetData` empties the record without raising it.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserTripleSevenEventData {
    std::vector<int> _claimedStepList;
    FIELDS(UserTripleSevenEventData, _claimedStepList)
};

/// The claimed steps of the triple-seven event.
class UserTripleSevenEventModel final : public UserModel<UserTripleSevenEventData> {
public:
    explicit UserTripleSevenEventModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    bool IsStepClaimed(int step) const;
    /// Nothing for a claimed step.
    void SetStepClaimed(int step);

    void OnDataLoaded() override { OnChanged.Raise(); }
    void ResetData() override { _data = {}; }

    Engine::Event<> OnChanged;
};

} // namespace Morvane::Template
