#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

class IdleTowerVisualTable;
class LocalizationDictionary;

/// Tells the player which idle tower they defend this season: the tower on its own background and light, the season
/// and the tower's name in its colour.
class UI_IdleTowerAssignedToastController final : public ToastBase {
public:
    FIELDS(UI_IdleTowerAssignedToastController, _backgroundImage, _towerImage, _lightImage, _seasonText, _messageText)

    /// The looks to show; the one the game registers at start-up unless set.
    void SetTowerVisualTable(Engine::Ref<IdleTowerVisualTable> table) { _towerVisualTable = std::move(table); }
    /// Throws std::out_of_range for a tower without a look.
    void SetTower(const std::string& towerKey, int season);

protected:
    void OnCreate() override;

private:
    Engine::Ref<IdleTowerVisualTable> _towerVisualTable;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Image> _towerImage;
    Engine::Ref<Engine::UI::Image> _lightImage;
    Engine::Ref<LocalizedText> _seasonText;
    Engine::Ref<LocalizedText> _messageText;
    Engine::Ref<LocalizationDictionary> _localizationDictionary;
};

} // namespace Morvane::Template
