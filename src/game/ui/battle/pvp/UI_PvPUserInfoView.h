#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <glm/vec2.hpp>
#include <string>

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// A duel lane's card beside its captain: portrait, nickname and the hearts left (with the shield's), or the empty
/// heart once the lane has fallen.
class UI_PvPUserInfoView final : public FollowingUIBase {
    FIELDS(UI_PvPUserInfoView, _profileImage, _nicknameText, _countText, _shieldHeart, _emptyHeart, _shieldAnchor,
        _shieldTextColor)

public:
    void SetProfile(const std::string& sprite);
    void SetNickname(const std::string& text);
    /// `max` is not shown.
    void SetHp(int current, int max, int shield);
    void SetDead();
    void SetShieldActive(bool active);
    void SetEmptyHeartActive(bool active);
    void ResetDisplay();
    glm::vec2 GetShieldScreenPosition() const;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::UI::Image> _profileImage;
    Engine::Ref<Engine::UI::Label> _nicknameText;
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::Node> _shieldHeart;
    Engine::Ref<Engine::Node> _emptyHeart;
    Engine::Ref<Engine::Node> _shieldAnchor; // may be missing
    Engine::Color _shieldTextColor { 0, 1, 1, 1 };
    Engine::Color _normalTextColor = Engine::Color::White();
};

} // namespace Morvane::Template
