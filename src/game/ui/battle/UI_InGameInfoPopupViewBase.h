#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// What the battle's hero and spell info popups share: icon, name, attack with its in-battle bonus, cooldown and a
/// description with its numbers.
class UI_InGameInfoPopupViewBase : public Engine::Component {
public:
    void UpdateIcon(const std::string& spriteKey);
    void UpdateNameText(const std::string& localKey);
    /// The base attack alone below a bonus of 1, else the base with the bonus under it in the bonus colour.
    void UpdateAttackText(int64_t baseAttack, int64_t bonusAttack);
    void UpdateCooldownText(float cooldown);
    /// The final cooldown, in the bonus colour when it is more than 0.01 below the base.
    void UpdateCooldownText(float baseCooldown, float finalCooldown);
    void UpdateDescriptionText(const std::string& descKey);
    void UpdateDescriptionText(const std::string& descKey, const std::vector<float>& values);

    /// The bonus colour as six hex digits, RGB.
    static const std::string& BonusStatColorHex();

protected:
    void OnCreate() override;
    /// The popup's body (its second child) takes every tap on it, so that none reaches the background button.
    void EnsureBodyRaycastBlock();

    Engine::Ref<Engine::UI::Image> _icon;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<Engine::UI::Label> _attackText;
    Engine::Ref<Engine::UI::Label> _cooldownText;
    Engine::Ref<LocalizedText> _descriptionText;
};

} // namespace Morvane::Template
