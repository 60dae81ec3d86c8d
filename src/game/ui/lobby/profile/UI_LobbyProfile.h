#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class SpecData_OutGamePlayerLevel;
class UI_LobbyProfileView;
class UI_ProfileInfoSlot;
class UserDataManager;

/// The profile block of the lobby HUD: picture and frame with the account level, the nickname with title, prefix
/// and suffix, and the experience toward the next level, kept in step with the player data.
class UI_LobbyProfile final : public Engine::Component {
    FIELDS(UI_LobbyProfile, _view, _profileInfoSlot)

public:
    void Setup();
    /// Experience over the level's requirement; a full bar when the level has no row or no requirement.
    float GetExpPercent(int level, int exp) const;

    void HandleLevelChanged(const int& level);
    void HandleExpChanged(const int& exp);
    void HandleNicknameChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LobbyProfileView> _view;
    Engine::Ref<UI_ProfileInfoSlot> _profileInfoSlot;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_OutGamePlayerLevel> _specPlayer;
};

} // namespace Morvane::Template
