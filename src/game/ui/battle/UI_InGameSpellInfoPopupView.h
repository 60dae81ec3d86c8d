#pragma once

#include "game/ui/battle/UI_InGameInfoPopupViewBase.h"

#include <string>

namespace Morvane::Template {

/// The spell info popup's view: the shared fields, the spell's grade in its colour and its element.
class UI_InGameSpellInfoPopupView final : public UI_InGameInfoPopupViewBase {
public:
    FIELDS(UI_InGameSpellInfoPopupView, _icon, _nameText, _attackText, _cooldownText, _descriptionText, _gradeText,
        _elementIconImage, _typeText)

    /// A colour that does not parse leaves the text's colour as it was.
    void UpdateGradeText(const std::string& gradeLocalKey, const std::string& colorHex);
    /// An empty sprite hides the element icon.
    void UpdateType(const std::string& elementSprite, const std::string& typeLocalKey);

private:
    Engine::Ref<LocalizedText> _gradeText;
    Engine::Ref<Engine::UI::Image> _elementIconImage;
    Engine::Ref<LocalizedText> _typeText;
};

} // namespace Morvane::Template
