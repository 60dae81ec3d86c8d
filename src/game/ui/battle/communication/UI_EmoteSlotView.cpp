/*
 * Holds one emoticon's id and reports it on click; the id is 0 until data is set.
 */
#include "game/ui/battle/communication/UI_EmoteSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_EmoteSlotView);

void UI_EmoteSlotView::OnCreate()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_EmoteSlotView::HandleClicked);
}

void UI_EmoteSlotView::SetData(int32_t emoticonId, const std::string& sprite)
{
    _emoticonId = emoticonId;
    // An empty sprite name leaves the image as the template has it, while the id above is still
    // updated.
    if (_iconImage && !sprite.empty())
        _iconImage->SetSprite(sprite);
}

} // namespace Morvane::Template
