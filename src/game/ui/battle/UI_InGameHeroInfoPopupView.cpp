/*
 * Draws the state its owner passes in and raises two events back, one for a tapped skill slot and
 * one for a tap on the background. Skill slots are pooled: they are made on demand, subscribed
 * once when made, and switched off rather than destroyed. The template's pivot and position are
 * taken once at creation, and every placement of the body starts from them, so earlier placements
 * never add up.
 */
#include "game/ui/battle/UI_InGameHeroInfoPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/battle/UI_InGameSkillSlot.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameHeroInfoPopupView);

void UI_InGameHeroInfoPopupView::OnCreate()
{
    // The base call lays the tap-blocking image on the same second child whose rectangle is taken
    // below.
    UI_InGameInfoPopupViewBase::OnCreate();
    Engine::Node& node = GetNode();
    // With fewer than two children the rectangle stays unset, and KeepClearOf then returns without
    // placing anything.
    if (node.ChildCount() >= 2)
        _bodyRect = node.Child(1)->GetComponent<Engine::UI::RectTransform>();
    // Read here, before KeepClearOf first writes to the rectangle; later the values would be those
    // of some hero's placement.
    if (_bodyRect) {
        _templatePivot = _bodyRect->Pivot();
        _templatePosition = _bodyRect->AnchoredPosition();
    }
}

void UI_InGameHeroInfoPopupView::OnEnable()
{
    if (_backgroundCloseButton)
        _backgroundCloseButton->Tapped().Subscribe(this, &UI_InGameHeroInfoPopupView::HandleBackgroundClick);
}

void UI_InGameHeroInfoPopupView::OnDisable()
{
    if (_backgroundCloseButton)
        _backgroundCloseButton->Tapped().Unsubscribe(this, &UI_InGameHeroInfoPopupView::HandleBackgroundClick);
    // The slots stay in the pool with their subscriptions; the next SetupSkillSlots switches on
    // those it needs.
    for (const auto& slot : _skillSlots)
        if (slot)
            slot->GetNode().SetActive(false);
}

void UI_InGameHeroInfoPopupView::SetBackgroundCloseEnabled(bool isEnabled)
{
    if (_backgroundCloseButton)
        _backgroundCloseButton->GetNode().SetActive(isEnabled);
}

void UI_InGameHeroInfoPopupView::UpdateDamageIcon(EDamageType damageType)
{
    // Any type other than Magical gets the physical sprite.
    if (_damageIcon)
        _damageIcon->SetSprite(damageType == EDamageType::Magical ? _magicalDamageSprite : _physicalDamageSprite);
}

void UI_InGameHeroInfoPopupView::UpdateLevelText(int level)
{
    if (_levelText)
        _levelText->SetText(Engine::Format("Lv.{0}", level));
}

// Grows the pool to `count` and never shrinks it. Each slot is subscribed here alone, so reuse
// cannot make one tap raise the event twice.
void UI_InGameHeroInfoPopupView::EnsureCapacity(size_t count)
{
    while (_skillSlots.size() < count) {
        // A failed instantiation ends the loop, which would otherwise never reach `count`; the
        // skills past the pool's end are then not shown.
        const auto slot = _skillSlotPrefab.Instantiate(_skillSlotParent);
        if (!slot)
            return;
        slot->OnClick.Subscribe(this, &UI_InGameHeroInfoPopupView::HandleSkillSlotClick);
        _skillSlots.push_back(slot);
    }
}

void UI_InGameHeroInfoPopupView::SetupSkillSlots(const std::vector<int>& skillIndexes,
    const std::vector<bool>& unlockStates, const std::vector<std::string>& iconKeys)
{
    EnsureCapacity(skillIndexes.size());
    // Runs over the whole pool, not just the skills: with three slots and two skills, slots 0 and
    // 1 are filled and slot 2, perhaps left from another hero, is hidden.
    for (size_t i = 0; i < _skillSlots.size(); ++i) {
        const auto& slot = _skillSlots[i];
        if (!slot)
            continue;
        const bool shown = i < skillIndexes.size();
        slot->GetNode().SetActive(shown);
        // The lists may be shorter than the skills: a missing unlock state counts as false and a
        // missing icon key as empty.
        if (shown)
            slot->Setup(skillIndexes[i], i < unlockStates.size() && unlockStates[i],
                i < iconKeys.size() ? iconKeys[i] : std::string());
    }
}

void UI_InGameHeroInfoPopupView::UpdateSkillNameText(const std::string& localKey)
{
    if (_skillNameText)
        _skillNameText->SetKey(localKey);
}

void UI_InGameHeroInfoPopupView::SetUltimateVisible(bool isVisible)
{
    if (_ultimateLabel)
        _ultimateLabel->SetActive(isVisible);
}

void UI_InGameHeroInfoPopupView::SetTriggerCondition(ESkillTriggerCondition condition)
{
    const bool shown = condition != ESkillTriggerCondition::None;
    if (_triggerConditionLabel)
        _triggerConditionLabel->SetActive(shown);
    // For None the text keeps its last key; only the label node is switched off.
    if (shown && _triggerConditionText)
        _triggerConditionText->SetKey(std::string(Engine::EnumText(condition)));
}

void UI_InGameHeroInfoPopupView::HandleSkillSlotClick(const int& skillIndex)
{
    OnSkillSlotClick.Raise(skillIndex);
}

void UI_InGameHeroInfoPopupView::HandleBackgroundClick()
{
    // A tap meant for a button that follows a unit on the map goes to that button instead.
    if (FollowingUIBase::IsAnyConsuming())
        return;
    if (PopupRaycastGuard::TryForwardClickToFollowingUI(Engine::Input::PointerPosition()))
        return;
    OnBackgroundClick.Raise();
}

void UI_InGameHeroInfoPopupView::KeepClearOf(
    const std::optional<Engine::Rect>& area, std::span<const Engine::Rect> around)
{
    Engine::UI::RectTransform* body = _bodyRect.TryGet();
    const Engine::UI::RectTransform* parent = body ? body->ParentRectTransform() : nullptr;
    if (!parent)
        return;
    // Without an area, or with a parent of no height, these values reach the end unchanged, which
    // brings a moved body back to its template place. The x parts are never changed.
    glm::vec2 pivot = _templatePivot;
    glm::vec2 position = _templatePosition;
    const Engine::Rect window = parent->ScreenRect();
    const float units = parent->GetRect().height;
    if (area && units > 0 && window.height > 0) {
        // In window pixels: the body's height as laid out (its own, not as the opening's tween scales it), and some
        // air between it, the area and the window's edges.
        constexpr float Air = 12; // canvas units
        // Pixels per canvas unit: a window of 2400 pixels over 1200 units gives 2, so the air is
        // 24 pixels.
        const float scale = window.height / units;
        const float height = body->GetRect().height * scale;
        const float air = Air * scale;
        const float lowest = window.Bottom() + air;
        const float highest = window.Top() - air;
        const auto roomAbove = [&](const Engine::Rect& rect) { return highest - (rect.Top() + air); };
        const auto roomBelow = [&](const Engine::Rect& rect) { return rect.Bottom() - air - lowest; };
        // The boards first, so that the popup hides none of the heroes beside and below the one it tells of; the
        // hero and its buttons alone where the boards leave no room.
        const auto fits
            = [&](const Engine::Rect& rect) { return roomAbove(rect) >= height || roomBelow(rect) >= height; };
        // Example with a window from 0 to 1920, scale 1 and a body 600 high: a board from 300 to
        // 1500 leaves 396 above and 276 below and is passed over; one from 300 to 1200 leaves 696
        // above and is taken.
        const auto wider = std::ranges::find_if(around, fits);
        const Engine::Rect& clear = wider != around.end() ? *wider : *area;
        const float above = roomAbove(clear);
        const float below = roomBelow(clear);
        // Above wins when both sides fit, and also on a tie when neither does.
        const bool isAbove = above >= height || (below < height && above >= below);
        // The edge that faces what it keeps clear of, kept so that the far one stays inside the window.
        const float edge = isAbove ? std::max(std::min(clear.Top() + air, highest - height), lowest)
                                   : std::min(std::max(clear.Bottom() - air, lowest + height), highest);
        // The pivot sits on the edge facing the area, so the body grows away from it: up from its
        // bottom edge or down from its top edge.
        pivot.y = isAbove ? 0.0f : 1.0f;
        // The anchors are one point of the parent: the position is the pivot's offset from it.
        const float anchor = window.Bottom() + window.height * body->AnchorMin().y;
        // Back to canvas units. In the example, a clear top of 1000 gives an edge of 1012; with
        // the anchor at half the window, 960, the position is 52.
        position.y = (edge - anchor) / scale;
    }
    // Written only on a difference, so repeating a call with the same result leaves the rectangle
    // untouched.
    if (body->Pivot() != pivot)
        body->SetPivot(pivot);
    if (body->AnchoredPosition() != position)
        body->SetAnchoredPosition(position);
}

} // namespace Morvane::Template
