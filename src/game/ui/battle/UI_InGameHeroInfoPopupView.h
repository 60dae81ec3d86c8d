#pragma once

#include "engine/base/Event.h"
#include "engine/render/Geometry.h"
#include "engine/scene/TemplateRef.h"
#include "game/tables/enums/EDamageType.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/ui/battle/UI_InGameInfoPopupViewBase.h"

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class InputBlocker;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class UI_InGameSkillSlot;

/// The battle's hero info popup as drawn: level, damage type, the skills with their locks, the chosen skill's name,
/// ultimate mark and trigger; and a background that closes it for a hero tapped on the board.
class UI_InGameHeroInfoPopupView final : public UI_InGameInfoPopupViewBase {
public:
    FIELDS(UI_InGameHeroInfoPopupView, _icon, _nameText, _attackText, _cooldownText, _descriptionText, _levelText,
        _skillSlotPrefab, _skillSlotParent, _backgroundCloseButton, _skillNameText, _ultimateLabel,
        _triggerConditionLabel, _triggerConditionText, _damageIcon, _physicalDamageSprite, _magicalDamageSprite)

    Engine::Event<int> OnSkillSlotClick;
    Engine::Event<> OnBackgroundClick;

    void SetBackgroundCloseEnabled(bool isEnabled);
    void UpdateDamageIcon(EDamageType damageType);
    void UpdateLevelText(int level);
    /// The first n slots show the skills; slots are made as needed and never removed.
    void SetupSkillSlots(const std::vector<int>& skillIndexes, const std::vector<bool>& unlockStates,
        const std::vector<std::string>& iconKeys);
    void UpdateSkillNameText(const std::string& localKey);
    void SetUltimateVisible(bool isVisible);
    void SetTriggerCondition(ESkillTriggerCondition condition);
    void HandleBackgroundClick();
    /// Where the popup's body stands. With no area, where its template puts it (above the hero menu, clear of its
    /// title). With an area of the window (pixels, from the lower left: a hero on the board and the buttons over
    /// it), it stands above the area when it fits there, else below it when it fits there, else on the side with
    /// more room, inside the window all the same. `around` are wider rectangles about the area, widest first (the
    /// boards around the hero): it keeps clear of the first one it fits above or below, in the same way, and of the
    /// area alone when it fits beside none.
    void KeepClearOf(const std::optional<Engine::Rect>& area, std::span<const Engine::Rect> around = {});

    const std::vector<Engine::Ref<UI_InGameSkillSlot>>& SkillSlots() const noexcept { return _skillSlots; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureCapacity(size_t count);
    void HandleSkillSlotClick(const int& skillIndex);

    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::TemplateRef<UI_InGameSkillSlot> _skillSlotPrefab;
    Engine::Ref<Engine::Node> _skillSlotParent;
    /// The dimmed screen behind the popup: a tap on it closes a board hero's popup; a menu card's has none, so the
    /// menu stays tappable.
    Engine::Ref<Engine::UI::InputBlocker> _backgroundCloseButton;
    Engine::Ref<LocalizedText> _skillNameText;
    Engine::Ref<Engine::Node> _ultimateLabel;
    Engine::Ref<Engine::Node> _triggerConditionLabel;
    Engine::Ref<LocalizedText> _triggerConditionText;
    Engine::Ref<Engine::UI::Image> _damageIcon;
    std::string _physicalDamageSprite;
    std::string _magicalDamageSprite;
    std::vector<Engine::Ref<UI_InGameSkillSlot>> _skillSlots;
    /// The body's rectangle and the pivot and position its template gives it.
    Engine::Ref<Engine::UI::RectTransform> _bodyRect;
    glm::vec2 _templatePivot { 0.5f, 0.5f };
    glm::vec2 _templatePosition { 0, 0 };
};

} // namespace Morvane::Template
