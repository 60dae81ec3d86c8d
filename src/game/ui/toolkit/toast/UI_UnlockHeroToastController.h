#pragma once

#include "game/ui/toolkit/toast/ToastBase.h"

namespace Morvane::Template {

/// Tells that a hero was unlocked; it shows its template's content whatever hero it is.
class UI_UnlockHeroToastController final : public ToastBase {
public:
    FIELDS(UI_UnlockHeroToastController)

    void SetUnlockCard(int heroIndex, int cardIndex) { (void)heroIndex, (void)cardIndex; }
};

} // namespace Morvane::Template
