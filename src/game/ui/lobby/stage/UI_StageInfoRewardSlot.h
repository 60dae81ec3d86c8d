#pragma once

#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

/// A reward slot of a wave's result that marks a reward the bonus raised.
class UI_StageInfoRewardSlot final : public UI_ItemSlotController {
public:
    FIELDS(UI_StageInfoRewardSlot, _bonusLabelObject)

    void SetBonusLabel(bool isActive);

private:
    Engine::Ref<Engine::Node> _bonusLabelObject;
};

} // namespace Morvane::Template
