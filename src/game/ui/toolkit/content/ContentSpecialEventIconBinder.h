#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/content/SeasonNameKey.h"
#include "game/ui/toolkit/content/SeasonalEventIconBinder.h"

#include <string>

namespace Morvane::Template {

class ISpecialEventService;
class LocalizedText;

/// Beside the special event's content button: while a season runs, the button shows the season's lobby icon (also
/// in the unlock popup) and, when it has a name label, the season's name; otherwise the table's icon and the label's
/// own name.
class ContentSpecialEventIconBinder final : public SeasonalEventIconBinder<ISpecialEventService> {
public:
    FIELDS(ContentSpecialEventIconBinder, _nameText)

    bool AppliesToUnlockPopup() const override { return true; }

private:
    void ApplyNameKey() override;

    Engine::Ref<LocalizedText> _nameText; // optional
    SeasonNameKey _nameKey;
};

} // namespace Morvane::Template
