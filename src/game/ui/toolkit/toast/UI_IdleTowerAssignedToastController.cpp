/*
 * Dresses the toast for one tower: the visual table gives the sprites, name key and colour for the
 * tower's key, and the texture service turns sprite names into frames. Season and coloured name go
 * into the texts as parameters.
 */
#include "game/ui/toolkit/toast/UI_IdleTowerAssignedToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/ui/idle/IdleTowerVisualTable.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_IdleTowerAssignedToastController);

void UI_IdleTowerAssignedToastController::OnCreate()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    // A table set beforehand is kept.
    if (!_towerVisualTable)
        _towerVisualTable = locator.Get<IdleTowerVisualTable>();
    if (const auto localization = locator.Get<ILocalizationService>())
        _localizationDictionary = localization->Dictionary();
}

void UI_IdleTowerAssignedToastController::SetTower(const std::string& towerKey, int season)
{
    // Looks again, for a table registered only after creation.
    if (!_towerVisualTable)
        _towerVisualTable = GlobalServiceLocator::Instance().Get<IdleTowerVisualTable>();
    if (!_towerVisualTable)
        throw std::out_of_range("외형이 없는 마탑 키");
    const IdleTowerVisual& visual = _towerVisualTable->Get(towerKey);
    const auto textures = GlobalServiceLocator::Instance().Get<ITextureService>();
    // Skips an unbound image; without a texture service the image's frame is cleared.
    const auto show = [&](const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite) {
        if (image)
            image->SetFrame(textures ? textures->Get(sprite) : nullptr);
    };
    show(_backgroundImage, visual.AssignBackgroundSprite());
    // Must follow the new frame, whose size it takes.
    if (_backgroundImage)
        _backgroundImage->SetNativeSize();
    show(_towerImage, visual.AssignTowerSprite());
    show(_lightImage, visual.AssignLightSprite());
    if (_seasonText)
        _seasonText->SetParameter(std::to_string(season));
    if (_messageText) {
        // The name key doubles as the fallback, so an untranslated tower shows its key.
        const std::string name = GameText::Or(_localizationDictionary, visual.NameKey(), visual.NameKey());
        _messageText->SetParameter(fmt::format("<color=#{}>{}</color>", visual.NameColor().ToHtmlRgb(), name));
    }
}

} // namespace Morvane::Template
