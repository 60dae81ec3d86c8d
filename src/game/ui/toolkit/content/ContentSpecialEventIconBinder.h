#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/content/IContentSubCondition.h"
#include "game/ui/toolkit/content/SeasonNameKey.h"
#include "game/ui/toolkit/content/SeasonalEventLook.h"

#include <string>

namespace Morvane::Template {

class ISpecialEventService;
class LocalizedText;

/// Beside the special event's content button: while a season runs, the button shows the season's lobby icon (also
/// in the unlock popup) and, when it has a name label, the season's name; otherwise the table's icon and the label's
/// own name.
class ContentSpecialEventIconBinder final : public Engine::Component, public IContentIconKeyProvider {
public:
    FIELDS(ContentSpecialEventIconBinder, _nameText)

    Engine::Event<>& OnIconKeyChanged() override { return _onIconKeyChanged; }
    /// The active season's lobby icon; empty outside a season.
    std::string IconKey() const override;
    bool AppliesToUnlockPopup() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyNameKey();
    void HandleChanged();

    Engine::Event<> _onIconKeyChanged;
    Engine::Ref<LocalizedText> _nameText; // optional
    SeasonalEventLook<ISpecialEventService> _event;
    SeasonNameKey _nameKey;
};

} // namespace Morvane::Template
