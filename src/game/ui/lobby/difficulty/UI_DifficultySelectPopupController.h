#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <vector>

namespace Morvane::Template {

class ToastEventChannel;
class UI_DifficultySelectSlot;
class UserDataManager;

/// `Popup_DifficultySelect`: the difficulty of the next co-op battle among those the player's record opens. The
/// choice goes to the battle settings and to the device preference the lobby starts from.
class UI_DifficultySelectPopupController final : public PopupBase {
    FIELDS(UI_DifficultySelectPopupController, _slots)

public:
    static constexpr const char* TOAST_KEY_LOCKED = "toast_difficulty_locked";

    void Setup() override;
    void HandleSelect(const Engine::Ref<UI_DifficultySelectSlot>& slot);
    void HandleInfoSelect(const Engine::Ref<UI_DifficultySelectSlot>& slot);
    void UpdateSelectedFrames(EDifficultyLevel selected);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<UI_DifficultySelectSlot>> _slots;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
