/*
 * Shows one skill's icon and lock, and reports a click together with the index that Setup stored.
 * Clicks are heard only while the component is enabled.
 */
#include "game/ui/battle/UI_InGameSkillSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSkillSlot);

void UI_InGameSkillSlot::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &UI_InGameSkillSlot::HandleClick);
}

void UI_InGameSkillSlot::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &UI_InGameSkillSlot::HandleClick);
}

void UI_InGameSkillSlot::Setup(int skillIndex, bool isUnlocked, const std::string& iconKey)
{
    _skillIndex = skillIndex;
    // The lock is set before the early return, so it is right even for a slot without an icon
    // image.
    SetLocked(!isUnlocked);
    if (!_iconImage)
        return;
    // Fetched at the first Setup that needs it and then kept for later calls.
    if (!_textureService)
        _textureService = GlobalServiceLocator::Instance().Get<ITextureService>();
    auto icon = _textureService ? _textureService->Get(iconKey) : nullptr;
    // The check comes before the move below, which gives the icon away. A missing icon disables
    // the image, so a reused slot does not go on showing the previous skill's picture.
    _iconImage->SetEnabled(icon != nullptr);
    if (icon)
        _iconImage->SetFrame(std::move(icon));
}

void UI_InGameSkillSlot::SetLocked(bool isLocked)
{
    if (_lockIcon)
        _lockIcon->SetActive(isLocked);
}

void UI_InGameSkillSlot::HandleClick()
{
    OnClick.Raise(_skillIndex);
}

} // namespace Morvane::Template
