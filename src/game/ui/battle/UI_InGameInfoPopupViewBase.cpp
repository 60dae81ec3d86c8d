/*
 * Turns plain values into the texts and sprites shared by the info popups, and makes the popup's
 * body catch taps. Each setter stands alone, can be called in any order and does nothing when its
 * element is not set. Raised attack and shortened cooldown share one highlight colour, written
 * into the text as a colour tag.
 */
#include "game/ui/battle/UI_InGameInfoPopupViewBase.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/core/util/ColorPalette.h"

#include <cmath>
#include <cstdio>

namespace Morvane::Template {

const std::string& UI_InGameInfoPopupViewBase::BonusStatColorHex()
{
    // Built on the first call and kept, so a later change of the palette colour would not show.
    // Channels from 0 to 1 are scaled and rounded: 0.5 becomes 127.5, then 128, written as 80.
    static const std::string hex = [] {
        const Engine::Color& c = ColorPalette::BonusStatColor;
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
            static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return std::string(text);
    }();
    return hex;
}

void UI_InGameInfoPopupViewBase::OnCreate()
{
    EnsureBodyRaycastBlock();
}

void UI_InGameInfoPopupViewBase::EnsureBodyRaycastBlock()
{
    Engine::Node& node = GetNode();
    // The body is found by position, so the template's child order matters.
    if (node.ChildCount() < 2)
        return;
    Engine::Node& body = *node.Child(1);
    auto image = body.GetComponent<Engine::UI::Image>();
    // A raycast needs a graphic to hit. A body without an image gets a fully transparent one; an
    // existing image keeps its colour.
    if (!image) {
        image = body.AddComponent<Engine::UI::Image>();
        image->SetColor(Engine::Color(0, 0, 0, 0));
    }
    image->SetRaycastTarget(true);
}

void UI_InGameInfoPopupViewBase::UpdateIcon(const std::string& spriteKey)
{
    if (!_icon)
        return;
    const auto textures = GlobalServiceLocator::Instance().Get<ITextureService>();
    // Without a texture service the frame is cleared, so no earlier icon stays behind.
    _icon->SetFrame(textures ? textures->Get(spriteKey) : nullptr);
}

void UI_InGameInfoPopupViewBase::UpdateNameText(const std::string& localKey)
{
    if (_nameText)
        _nameText->SetKey(localKey);
}

void UI_InGameInfoPopupViewBase::UpdateAttackText(int64_t baseAttack, int64_t bonusAttack)
{
    if (!_attackText)
        return;
    // Zero and negative bonuses show the base alone; the two numbers are never summed, so 120 and
    // 35 read as 120 with +35 beneath.
    if (bonusAttack < 1)
        _attackText->SetText(Engine::Format("{0}", baseAttack));
    else
        _attackText->SetText(
            Engine::Format("{0}<br><color=#{1}>+{2}</color>", baseAttack, BonusStatColorHex(), bonusAttack));
}

void UI_InGameInfoPopupViewBase::UpdateCooldownText(float cooldown)
{
    if (_cooldownText)
        _cooldownText->SetText(Engine::Format("{0:F1}", cooldown));
}

void UI_InGameInfoPopupViewBase::UpdateCooldownText(float baseCooldown, float finalCooldown)
{
    if (!_cooldownText)
        return;
    // The margin keeps tiny float differences from being highlighted: 4.995 against a base of 5
    // stays plain, 4.5 is coloured. A cooldown longer than the base is plain too.
    if (finalCooldown < baseCooldown - 0.01f)
        _cooldownText->SetText(Engine::Format("<color=#{0}>{1:F1}</color>", BonusStatColorHex(), finalCooldown));
    else
        _cooldownText->SetText(Engine::Format("{0:F1}", finalCooldown));
}

void UI_InGameInfoPopupViewBase::UpdateDescriptionText(const std::string& descKey)
{
    if (_descriptionText)
        _descriptionText->SetKey(descKey);
}

void UI_InGameInfoPopupViewBase::UpdateDescriptionText(const std::string& descKey, const std::vector<float>& values)
{
    if (!_descriptionText)
        return;
    _descriptionText->SetKey(descKey);
    // Without values only the key is set and SetParameter is not called.
    if (values.empty())
        return;
    std::vector<std::string> texts;
    texts.reserve(values.size());
    // Order is kept, so the value at index 0 becomes the first parameter.
    for (const float value : values)
        texts.push_back(Engine::FormatNumber(value));
    _descriptionText->SetParameter(std::move(texts));
}

} // namespace Morvane::Template
