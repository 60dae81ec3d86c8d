#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>

namespace Morvane::Template {

class SpecData_InGameMission;
class UI_InGameMissionPopupViewer;

/// The battle's mission popup: every listed in-battle mission with its reward and its live progress.
class UI_InGameMissionPopupController final : public PopupBase {
public:
    FIELDS(UI_InGameMissionPopupController, _viewer)

    void Setup() override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<UI_InGameMissionPopupViewer> _viewer;
    std::shared_ptr<SpecData_InGameMission> _specMission;
};

} // namespace Morvane::Template
