/*
 * Fills the summon toast in two steps: initialising sets the title's text key, and the hero's
 * details then supply the title's parameter, the icon and the nickname. Parts the template leaves
 * unbound are skipped.
 */
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_HeroSummonToastController);

void UI_HeroSummonToastController::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    ToastBase::Initialize(toastKey, msgKey);
    if (_titleText)
        _titleText->SetKey(msgKey);
}

void UI_HeroSummonToastController::SetHeroInfo(
    const SpecRow<HeroDefData>& heroData, const std::string& nickname, int32_t ownerPlayerIndex)
{
    if (!heroData)
        return;
    if (_heroIcon) {
        const auto textures = GlobalServiceLocator::Instance().Get<ITextureService>();
        // The skin's icon wins when the resolver finds one for this hero and owner; otherwise the
        // row's own icon key is used.
        const std::string key
            = _skinAppearance.GetIconKey(heroData->HeroIdx, ownerPlayerIndex).value_or(heroData->IconSpriteKey);
        _heroIcon->SetFrame(textures ? textures->Get(key) : nullptr);
    }
    SetHeroTitle(heroData);
    if (_nicknameText)
        _nicknameText->SetText(nickname);
}

void UI_HeroSummonToastController::SetHeroTitle(const SpecRow<HeroDefData>& heroData)
{
    // Passes the name's key rather than finished text, as the title's parameter.
    if (heroData && _titleText)
        _titleText->SetLocalizedParameter(heroData->NameLocalKey);
}

} // namespace Morvane::Template
