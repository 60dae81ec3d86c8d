/*
 * Writes a spell's grade and element into localized text and an icon. The two updates are
 * independent, and each skips a widget that is not bound, so a layout without one of them still
 * shows the rest.
 */
#include "game/ui/battle/UI_InGameSpellInfoPopupView.h"

#include "engine/base/Color.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpellInfoPopupView);

void UI_InGameSpellInfoPopupView::UpdateGradeText(const std::string& gradeLocalKey, const std::string& colorHex)
{
    if (!_gradeText)
        return;
    _gradeText->SetKey(gradeLocalKey);
    if (const auto color = Engine::Color::ParseHtml(colorHex))
        if (const auto label = _gradeText->GetComponent<Engine::UI::Label>())
            label->SetColor(*color);
}

void UI_InGameSpellInfoPopupView::UpdateType(const std::string& elementSprite, const std::string& typeLocalKey)
{
    if (_elementIconImage) {
        // The node is switched on again here too, so an icon hidden for one spell comes back for
        // the next that has a sprite.
        _elementIconImage->GetNode().SetActive(!elementSprite.empty());
        if (!elementSprite.empty())
            _elementIconImage->SetSprite(elementSprite);
    }
    if (_typeText)
        _typeText->SetKey(typeLocalKey);
}

} // namespace Morvane::Template
