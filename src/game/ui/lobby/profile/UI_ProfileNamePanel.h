#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EProfileType.h"
#include "game/ui/lobby/profile/ProfileDisplayIndexReader.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class UI_ProfileTitleImage;

/// A nickname with its title: the local player's equipped title (`UseMine`) or another player's (`SetOther`). The
/// nickname is centred while a title shows, or always when asked.
class UI_ProfileNamePanel final : public Engine::Component {
public:
    FIELDS(UI_ProfileNamePanel, _titleImage, _nicknameText, _alwaysCenter)

    void UseMine();
    void SetOther(int titleIndex);
    /// A name wider than the label is cut with an ellipsis (`NicknameFitter`).
    void SetNickname(const std::string& nickname);
    /// Draws a title now, leaving the mode as it is; false for any other type.
    bool TrySetPreview(EProfileType type, int profileIndex);
    bool IsMine() const noexcept { return _isMine; }

    void HandleEquippedChanged(const EProfileType& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureInit();
    void Redraw();
    void DrawTitle(int titleIndex);

    Engine::Ref<UI_ProfileTitleImage> _titleImage;
    Engine::Ref<Engine::UI::Label> _nicknameText;
    bool _alwaysCenter = false;
    std::optional<ProfileDisplayIndexReader> _myIndex;
    bool _initialized = false;
    bool _isMine = false;
    int _otherTitleIndex = 0;
};

} // namespace Morvane::Template
