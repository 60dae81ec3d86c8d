#pragma once

#include "engine/scene/Component.h"

namespace Morvane::Template {

/// One mode's panel of a ranking popup (co-op or hero): set up once, opened with the popup, and shown or hidden as
/// the popup switches modes.
class UI_RankingModePanelBase : public Engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void Open() = 0;
    /// Activates the panel's object, then tells the panel.
    void Show();
    /// Deactivates the panel's object, then tells the panel.
    void Hide();

protected:
    virtual void OnShown() = 0;
    virtual void OnHidden() = 0;
};

} // namespace Morvane::Template
