#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

#include <vector>

namespace Morvane::Template {

/// Re-checks red-dot nodes on user interface events: when enabled, when disabled, or when its button is clicked (the
/// next frame with `_frameDelay`, after the click's own effects).
class RedDotChecker final : public Engine::Component {
public:
    FIELDS(RedDotChecker, _redDotType, _clickCheck, _enableCheck, _disableCheck, _frameDelay)
    ACTIONS(RedDotChecker, Check)

    void Check() { CheckRedDot(); }
    void OnClickRedDot();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckRedDot();
    Engine::Task<> CheckNextFrameAsync();

    std::vector<RedDotRef> _redDotType;
    bool _clickCheck = false;
    bool _enableCheck = false;
    bool _disableCheck = false;
    bool _frameDelay = false;
    Engine::Ref<Engine::UI::Button> _button;
};

} // namespace Morvane::Template
