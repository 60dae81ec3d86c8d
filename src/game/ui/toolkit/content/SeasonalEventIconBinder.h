#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"
#include "game/ui/toolkit/content/SeasonalEventLook.h"

#include <string>

namespace Morvane::Template {

/// Beside a live event's content button: the running season's lobby icon in place of the table's, raised again
/// whenever the event starts, ends or changes season. A binder whose button also names the season writes the name
/// in `ApplyNameKey`, which runs on enabling and on each change.
template <typename Service>
class SeasonalEventIconBinder : public Engine::Component, public IContentIconKeyProvider {
public:
    Engine::Event<>& OnIconKeyChanged() override { return _onIconKeyChanged; }
    /// The active season's lobby icon; empty outside a season.
    std::string IconKey() const override { return _event.IconKey(); }

protected:
    void OnEnable() override
    {
        _event.Subscribe(this, &SeasonalEventIconBinder::HandleChanged);
        ApplyNameKey();
    }
    void OnDisable() override { _event.Unsubscribe(this, &SeasonalEventIconBinder::HandleChanged); }

    virtual void ApplyNameKey() { }

    SeasonalEventLook<Service> _event;

private:
    void HandleChanged()
    {
        _onIconKeyChanged.Raise();
        ApplyNameKey();
    }

    Engine::Event<> _onIconKeyChanged;
};

} // namespace Morvane::Template
