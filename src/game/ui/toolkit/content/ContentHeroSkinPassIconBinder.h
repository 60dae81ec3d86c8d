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

class IHeroSkinPassService;
class LocalizedText;

/// Beside the hero skin pass's content button: while a pass season runs, the button shows the season's lobby icon
/// and name; otherwise the table's icon and the label's own name. The unlock popup keeps the table's icon.
class ContentHeroSkinPassIconBinder final : public Engine::Component, public IContentIconKeyProvider {
public:
    FIELDS(ContentHeroSkinPassIconBinder, _nameText)

    Engine::Event<>& OnIconKeyChanged() override { return _onIconKeyChanged; }
    /// The active season's lobby icon; empty outside a season.
    std::string IconKey() const override;
    bool AppliesToUnlockPopup() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyNameKey();
    void HandleChanged();

    Engine::Event<> _onIconKeyChanged;
    Engine::Ref<LocalizedText> _nameText; // required
    SeasonalEventLook<IHeroSkinPassService> _event;
    SeasonNameKey _nameKey;
};

} // namespace Morvane::Template
