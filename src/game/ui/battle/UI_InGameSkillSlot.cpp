#include "game/ui/battle/UI_InGameSkillSlot.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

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
    SetLocked(!isUnlocked);
    if (!_iconImage)
        return;
    const Engine::SpriteAtlas* atlas = Engine::SpriteAtlas::Current();
    const bool found = !iconKey.empty() && (!atlas || atlas->Exists(iconKey));
    _iconImage->SetEnabled(found);
    if (found)
        _iconImage->SetSprite(iconKey);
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
