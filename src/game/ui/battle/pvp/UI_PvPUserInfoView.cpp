/*
 * Draws the card's portrait, nickname and hearts as the controller tells it, and keeps no life
 * values of its own. SetHp and SetDead are the two opposite states, and each sets the shield, the
 * empty heart and the count so that either can follow the other.
 */
#include "game/ui/battle/pvp/UI_PvPUserInfoView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/ui/lobby/profile/NicknameFit.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_PvPUserInfoView);

void UI_PvPUserInfoView::OnCreate()
{
    FollowingUIBase::OnCreate();
    // Taken before anything can tint the label, because SetShieldActive returns to this colour
    // when the shield is gone.
    if (_countText)
        _normalTextColor = _countText->GetColor();
    ResetDisplay();
}

void UI_PvPUserInfoView::SetProfile(const std::string& sprite)
{
    if (_profileImage && !sprite.empty())
        _profileImage->SetSprite(sprite);
}

void UI_PvPUserInfoView::SetNickname(const std::string& text)
{
    if (_nicknameText)
        NicknameFitter::Show(*_nicknameText, text);
}

void UI_PvPUserInfoView::SetHp(int current, int, int shield)
{
    SetEmptyHeartActive(false);
    // Life and shield are shown as one sum: 3 hearts and a shield of 2 read "x 5", in the shield
    // colour.
    if (_countText)
        _countText->SetText(Engine::Format("x {0}", current + shield));
    SetShieldActive(shield > 0);
}

void UI_PvPUserInfoView::SetDead()
{
    SetShieldActive(false);
    SetEmptyHeartActive(true);
    if (_countText)
        _countText->SetText(Engine::Format("x {0}", 0));
}

void UI_PvPUserInfoView::SetShieldActive(bool active)
{
    if (_shieldHeart)
        _shieldHeart->SetActive(active);
    if (_countText)
        _countText->SetColor(active ? _shieldTextColor : _normalTextColor);
}

void UI_PvPUserInfoView::SetEmptyHeartActive(bool active)
{
    if (_emptyHeart)
        _emptyHeart->SetActive(active);
}

void UI_PvPUserInfoView::ResetDisplay()
{
    if (_shieldHeart)
        _shieldHeart->SetActive(false);
    SetEmptyHeartActive(false);
}

// Gives the point where shield trails end, which is the card's own node when no anchor is set.
glm::vec2 UI_PvPUserInfoView::GetShieldScreenPosition() const
{
    // The card lies on the overlay canvas, whose world space is the window's pixels.
    const glm::vec3 world = _shieldAnchor ? _shieldAnchor->Position() : GetNode().Position();
    return { world.x, world.y };
}

} // namespace Morvane::Template
