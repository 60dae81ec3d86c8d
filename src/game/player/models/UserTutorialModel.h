#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserTutorialData {
    int TutorialIndex = 0;
    bool IsTutorialClear = false;
    FIELDS(UserTutorialData, TutorialIndex, IsTutorialClear)
};

/// How far the tutorial has come. Until it is cleared, player data is uploaded only inside an auto-save zone.
class UserTutorialModel final : public UserModel<UserTutorialData> {
public:
    explicit UserTutorialModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// The developer option that skips the tutorial, the device preference "Cheat_TutorialSkip" at 1: while it is on,
    /// whatever asks whether the tutorial is cleared treats it as cleared, and the saved state waits, unchanged, for it
    /// to be turned off. Without a device store the tutorial is not skipped.
    static constexpr const char* SkipPreferenceKey = "Cheat_TutorialSkip";
    /// Whether the player is past the tutorial: the one check for every place that asks, the developer's skip
    /// included. `IsTutorialClear` is the saved state alone, as the analytics report it.
    bool IsClearOrSkipped() const { return _data.IsTutorialClear || IsSkipped(); }

    int TutorialIndex() const noexcept { return _data.TutorialIndex; }
    bool IsTutorialClear() const noexcept { return _data.IsTutorialClear; }
    bool IsAutoSaveZone() const noexcept { return _isAutoSaveZone; }

    /// Only forward: an index at or below the stored one is ignored.
    void SetTutorialIndex(int index);
    void SetTutorialClear();
    /// Set by the tutorial runner at each step; not saved.
    void SetAutoSaveZone(bool allow) noexcept { _isAutoSaveZone = allow; }

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnTutorialIndexChanged;
    Engine::Event<> OnTutorialCleared;

private:
    /// The skip alone: private, so that no place asks it apart from the cleared state.
    static bool IsSkipped();

    bool _isAutoSaveZone = false;
};

} // namespace Morvane::Template
