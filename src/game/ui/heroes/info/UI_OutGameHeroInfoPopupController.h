#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class UI_OutGameHeroInfoPanel;

/// One hero of the player's collection: where it is bought and levelled. The opener calls `SetIndex`.
class UI_OutGameHeroInfoPopupController final : public PopupBase {
    FIELDS(UI_OutGameHeroInfoPopupController, _infoPanel)

public:
    void SetIndex(int heroIndex);
    void Setup() override { }
    int HeroIndex() const noexcept { return _heroIndex; }

private:
    Engine::Ref<UI_OutGameHeroInfoPanel> _infoPanel;
    int _heroIndex = 0;
};

} // namespace Morvane::Template
