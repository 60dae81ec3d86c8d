#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EProfileType.h"

#include <optional>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class ProfileDisplayIndexReader;
class TimeEventChannel;
class UI_ProfileImageSpawner;
class UserProfileModel;

/// A profile picture in its frame with the level: the local player's, following what is equipped, or another
/// player's, as handed in.
class UI_ProfileInfoSlot final : public Engine::Component {
    FIELDS(UI_ProfileInfoSlot, _profileSpawner, _frameSpawner, _levelText)

public:
    /// Shows the local player with this level.
    void Setup(int level);
    void SetLevel(int level);
    void SetOther(int profileIndex, int frameIndex, int level);
    /// Draws a picture or frame for a moment; the next redraw replaces it. Other types are ignored.
    void SetPreview(EProfileType type, int profileIndex);

    void HandleEquippedChanged(const EProfileType& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureInit();
    int DisplayIndex(EProfileType type) const;
    void Redraw();

    Engine::Ref<UI_ProfileImageSpawner> _profileSpawner;
    Engine::Ref<UI_ProfileImageSpawner> _frameSpawner;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<UserProfileModel> _userProfileModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _initialized = false;
    bool _isExternal = false;
    int _externalProfileIndex = 0;
    int _externalFrameIndex = 0;
};

} // namespace Morvane::Template
