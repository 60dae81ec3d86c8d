/*
 * Shows one affix row as localized text, in a single colour or a top-to-bottom gradient. `Apply`
 * activates the text's node, sets the key and takes the colours from the row through `ParseColor`;
 * `Hide` only deactivates the node, so the next `Apply` must set everything again.
 */
#include "game/ui/lobby/profile/UI_ProfileAffixText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/RLog.h"
#include "game/core/localize/LocalizedText.h"
#include "game/tables/profile/SpecData_UserProfile.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileAffixText);

Engine::Color UI_ProfileAffixText::ParseColor(const UserProfileData& data, size_t element)
{
    if (element < data.ColorString.size() && !data.ColorString[element].empty()) {
        const std::string& text = data.ColorString[element];
        // The table may give the colour with or without the leading "#": "FF8800" is parsed as
        // "#FF8800".
        if (const auto color = Engine::Color::ParseHtml(text.front() == '#' ? text : "#" + text))
            return *color;
    }
    RLog::LogError(
        fmt::format("접두사/접미사 ColorString[{}] 누락 또는 형식 오류 - ProfileIndex: {}", element, data.ProfileIndex),
        "UI_ProfileAffixText");
    return Engine::Color::White();
}

void UI_ProfileAffixText::Apply(const UserProfileData& data)
{
    if (!_text)
        return;
    _text->GetNode().SetActive(true);
    _text->SetKey(data.NameLocalKey);
    const auto label = _text->GetTMP();
    if (data.IsGradation) {
        const Engine::Color top = ParseColor(data, 0);
        const Engine::Color bottom = ParseColor(data, 1);
        // The label draws the gradient from its own colour down to the bottom one.
        _text->SetColor(top);
        if (label)
            label->SetGradient(bottom);
        return;
    }
    // The same label is reused from row to row, so a gradient left by an earlier one has to be
    // removed before the plain colour is set.
    if (label)
        label->SetGradient(std::nullopt);
    _text->SetColor(ParseColor(data, 0));
}

void UI_ProfileAffixText::Hide()
{
    if (_text)
        _text->GetNode().SetActive(false);
}

bool UI_ProfileAffixText::IsVisible() const
{
    return _text && _text->GetNode().IsActiveSelf();
}

} // namespace Morvane::Template
