#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"
#include "game/ui/toolkit/content/SeasonalEventLook.h"

#include <string>

namespace Morvane::Template {

class ISeasonSkinEventService;

/// Beside a content button's `ContentController`: shows the running season-skin season's lobby icon instead of the
/// table's, also in the unlock popup.
class ContentSeasonSkinIconBinder final : public Engine::Component, public IContentIconKeyProvider {
public:
    FIELDS(ContentSeasonSkinIconBinder)

    Engine::Event<>& OnIconKeyChanged() override { return _onIconKeyChanged; }
    /// The active season's `LobbyIconKey` while the event runs; empty otherwise.
    std::string IconKey() const override;
    bool AppliesToUnlockPopup() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleChanged();

    Engine::Event<> _onIconKeyChanged;
    SeasonalEventLook<ISeasonSkinEventService> _event;
};

} // namespace Morvane::Template
