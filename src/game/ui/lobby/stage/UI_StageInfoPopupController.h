#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>

namespace Morvane::Template {

class SpecData_Stage;
class UI_StageInfoPopupView;

/// `Popup_StageInfo`: the description of a difficulty's stage. A stage without one closes the popup at once.
class UI_StageInfoPopupController final : public PopupBase {
    FIELDS(UI_StageInfoPopupController, _view)

public:
    void Setup() override;
    void Show(EDifficultyLevel difficulty);

private:
    Engine::Ref<UI_StageInfoPopupView> _view;
    std::shared_ptr<SpecData_Stage> _specStage;
};

} // namespace Morvane::Template
