#pragma once

#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/content/SeasonalEventIconBinder.h"

#include <string>

namespace Morvane::Template {

class ISeasonSkinEventService;

/// Beside a content button's `ContentController`: shows the running season-skin season's lobby icon instead of the
/// table's, also in the unlock popup.
class ContentSeasonSkinIconBinder final : public SeasonalEventIconBinder<ISeasonSkinEventService> {
public:
    FIELDS(ContentSeasonSkinIconBinder)

    bool AppliesToUnlockPopup() const override { return true; }
};

} // namespace Morvane::Template
