#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/content/SeasonNameKey.h"
#include "game/ui/toolkit/content/SeasonalEventIconBinder.h"

#include <string>

namespace Morvane::Template {

class IHeroSkinPassService;
class LocalizedText;

/// Beside the hero skin pass's content button: while a pass season runs, the button shows the season's lobby icon
/// and name; otherwise the table's icon and the label's own name. The unlock popup keeps the table's icon.
class ContentHeroSkinPassIconBinder final : public SeasonalEventIconBinder<IHeroSkinPassService> {
public:
    FIELDS(ContentHeroSkinPassIconBinder, _nameText)

    bool AppliesToUnlockPopup() const override { return false; }

private:
    void ApplyNameKey() override;

    Engine::Ref<LocalizedText> _nameText; // required
    SeasonNameKey _nameKey;
};

} // namespace Morvane::Template
