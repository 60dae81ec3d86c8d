#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

class UI_RankingModePanelBase;

/// The two boards of a ranking popup; the popups' mode toggles use menu index 0 for `Coop` and 1 for `Hero`.
enum class ERankingMode { Coop = 0, Hero = 1 };
ENUM_NAMES(ERankingMode, Coop, Hero)

/// Shows one of a ranking popup's two mode panels and hides the other.
class RankingModeSwitcher final {
public:
    RankingModeSwitcher(Engine::Ref<UI_RankingModePanelBase> coopPanel, Engine::Ref<UI_RankingModePanelBase> heroPanel);

    void Initialize();
    /// Opens both panels, then shows the mode's.
    void Open(ERankingMode mode);
    /// Shows the mode's panel unless it is the one shown.
    void Switch(ERankingMode mode);
    ERankingMode CurrentMode() const noexcept { return _currentMode; }

private:
    /// Any mode but `Hero` counts as `Coop`.
    void Apply(ERankingMode mode);

    Engine::Ref<UI_RankingModePanelBase> _coopPanel;
    Engine::Ref<UI_RankingModePanelBase> _heroPanel;
    ERankingMode _currentMode = ERankingMode::Coop;
};

} // namespace Morvane::Template
