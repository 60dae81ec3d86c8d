/*
 * Keeps the logo image hidden from creation until UpdateLogo shows it with the sprite for the
 * player's language. The language is read from the settings on each call, so a later change of
 * language shows only after another call.
 */
#include "game/ui/toolkit/widget/LocalizedLogo.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LocalizedLogo);

void LocalizedLogo::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // An image assigned in the fields wins; the one on this node is only the fallback.
    if (!_logoImage)
        _logoImage = GetNode().GetComponent<Engine::UI::Image>();
    if (_logoImage)
        _logoImage->GetNode().SetActive(false);
}

void LocalizedLogo::UpdateLogo()
{
    if (!_logoImage)
        return;
    _logoImage->GetNode().SetActive(true);
    const auto settings = _userDataManager ? _userDataManager->UserSettingModel() : nullptr;
    // Without user data or settings the language is None, which takes the default branch and keeps
    // the English logo.
    const ELocalization language = settings ? settings->Language() : ELocalization::None;
    const std::string* sprite = &_englishLogo;
    switch (language) {
    case ELocalization::Kr:
        sprite = &_koreanLogo;
        break;
    case ELocalization::Ja:
        sprite = &_japaneseLogo;
        break;
    case ELocalization::Cn:
        sprite = &_simplifiedChineseLogo;
        break;
    case ELocalization::Tw:
        sprite = &_traditionalChineseLogo;
        break;
    default:
        break;
    }
    // An empty sprite name leaves the image with the sprite it already has, though its node is
    // shown by now.
    if (!sprite->empty())
        _logoImage->SetSprite(*sprite);
}

} // namespace Morvane::Template
