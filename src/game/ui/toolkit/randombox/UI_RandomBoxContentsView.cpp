/*
 * Lays a random box's values out over a fixed row of slots. `Apply` asks the service whether the
 * item is a box, shows or hides the row accordingly, reads the values into a buffer and then
 * decides for each slot between an item, the unknown icon and hiding.
 */
#include "game/ui/toolkit/randombox/UI_RandomBoxContentsView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RandomBoxContentsView);

void UI_RandomBoxContentsView::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _randomBoxService = GlobalServiceLocator::Instance().Get<IRandomBoxService>();
    _unknownIconSprite = UNKNOWN_ICON_KEY;
}

void UI_RandomBoxContentsView::Apply(int itemIdx)
{
    Initialize();
    const bool isBox = _randomBoxService && _randomBoxService->IsRandomBox(itemIdx);
    if (_contentsRoot)
        _contentsRoot->SetActive(isBox);
    if (!isBox)
        return;
    _randomBoxService->GetValues(itemIdx, _valueBuffer);
    const size_t values = _valueBuffer.size();
    if (values > _contentSlots.size())
        RLog::LogError(fmt::format("랜덤 상자 구성({})이 구성 슬롯 수({})보다 많습니다 - itemIdx: {}", values,
                           _contentSlots.size(), itemIdx),
            LogTag);
    // Walks the slots rather than the values, so spare slots are handled too. With values 12, 0, 7
    // and five slots, slot 0 shows 12, slot 1 is unknown and slot 2 shows 7; slots 3 and 4 are
    // hidden with `_hideUnusedSlots` and unknown without it.
    for (size_t i = 0; i < _contentSlots.size(); ++i) {
        const Engine::Ref<UI_ItemSlotController>& slot = _contentSlots[i];
        if (!slot)
            continue;
        if (_hideUnusedSlots) {
            // Also switches slots back on that a shorter box had hidden.
            slot->GetNode().SetActive(i < values);
            if (i >= values)
                continue;
        }
        if (i >= values || _valueBuffer[i] < 1) {
            SetUnknown(*slot);
            continue;
        }
        slot->Setup(_valueBuffer[i]);
        slot->SetAmount(0);
    }
}

void UI_RandomBoxContentsView::SetUnknown(UI_ItemSlotController& slot) const
{
    slot.Setup(0);
    slot.SetAmount(0);
    // The icon comes last, so that setting up item 0 cannot replace it.
    slot.SetIcon(_unknownIconSprite);
}

void UI_RandomBoxContentsView::Hide()
{
    if (_contentsRoot)
        _contentsRoot->SetActive(false);
}

} // namespace Morvane::Template
