/*
 * Passes values on to one line of spell slots: label texts, the buff object's state and the
 * restart of the upgrade effect. Labels and effect nodes may be unset, and the call then does
 * nothing. The slots are handed out by index for callers to drive themselves.
 */
#include "game/ui/battle/UI_SpellBoardLineView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellBoardLineView);

Engine::Ref<UI_SpellBoardSlotView> UI_SpellBoardLineView::GetSlot(int32_t gradeIndex) const
{
    // Checked before the cast, which would turn a negative index into a huge size_t. With six
    // slots, 5 is the last valid index.
    if (gradeIndex < 0 || gradeIndex >= SlotCount())
        return {};
    return _slots[static_cast<size_t>(gradeIndex)];
}

void UI_SpellBoardLineView::SetEnhanceLevel(int32_t level)
{
    if (_enhanceLevelText)
        _enhanceLevelText->SetText(Engine::FormatNumber(level));
}

void UI_SpellBoardLineView::SetTotalCount(int32_t count)
{
    if (_totalCountText)
        _totalCountText->SetText(Engine::FormatNumber(count));
}

void UI_SpellBoardLineView::SetBuffEffectActive(bool active)
{
    if (_buffEffect && _buffEffect->IsActiveSelf() != active)
        _buffEffect->SetActive(active);
}

void UI_SpellBoardLineView::PlayUpgradeEffect()
{
    ReplayEffect(_upgradeEffect);
}

void UI_SpellBoardLineView::ReplayEffect(const Engine::Ref<Engine::Node>& effect)
{
    if (!effect)
        return;
    effect->SetActive(false);
    effect->SetActive(true);
}

void UI_SpellBoardLineView::OnDisable()
{
    // Left on, the effect's node would come back active together with the line.
    if (_upgradeEffect)
        _upgradeEffect->SetActive(false);
}

} // namespace Morvane::Template
