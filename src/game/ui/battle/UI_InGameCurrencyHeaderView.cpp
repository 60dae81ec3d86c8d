/*
 * Draws the coin, magic stone and spell counters and floats gains up from them. Setters compare
 * each value with the one last accepted, and a coin or stone text may then wait until the running
 * event delivery ends. Layout work is tied to the number of digits, on the assumption that a text
 * of equal length needs no new room. The stored values, digit counts and pending flags must change
 * together for a delayed write to show the latest amount.
 */
#include "game/ui/battle/UI_InGameCurrencyHeaderView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"
#include "lockstep/EventDispatcher.h"

#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameCurrencyHeaderView);

namespace {

void Rebuild(const Engine::Ref<Engine::Node>& node)
{
    if (!node)
        return;
    if (const auto rect = node->GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
}

} // namespace

int32_t UI_InGameCurrencyHeaderView::DigitCount(int64_t value)
{
    if (value <= 0)
        return 1;
    int32_t digits = 0;
    // Dividing by ten drops one digit per round: 1250, 125, 12, 1 gives 4.
    for (; value > 0; value /= 10)
        ++digits;
    return digits;
}

void UI_InGameCurrencyHeaderView::SetCoinText(int64_t value)
{
    if (value == _displayedCoin)
        return;
    // Stored before ShowNumber, because a delayed write reads the amount from this field and not
    // from an argument. The field starts at the lowest int64, so a first value of 0 still counts
    // as new.
    _displayedCoin = value;
    ShowNumber(_coinText, value, _prevCoinDigits, _coinTextPending);
}

void UI_InGameCurrencyHeaderView::SetMagicStoneText(int64_t value)
{
    if (value == _displayedMagicStone)
        return;
    _displayedMagicStone = value;
    ShowNumber(_magicStoneText, value, _prevMagicStoneDigits, _magicStoneTextPending);
}

void UI_InGameCurrencyHeaderView::ShowNumber(
    const Engine::Ref<Engine::UI::Label>& text, int64_t value, int32_t& prevDigits, bool& pending)
{
    // A tick that pays for several kills sets the coin several times while its events are handed out, and only the
    // last text is ever drawn: it is written once they are all in. A new count of digits is written at once, as the
    // row is laid out again with it, and a gain floated after it starts from where the counter then stands.
    const int32_t digits = DigitCount(value);
    // The digit count starts at 0 and DigitCount gives at least 1, so the first value is written
    // at once. Within one delivery, 950 to 980 waits, but a following 1020 has four digits and is
    // written immediately with a new layout; the delayed call then writes 1020 again. If Defer
    // declines, the text is also written now.
    if (digits == prevDigits
        && _numbersLater.Defer<UI_InGameCurrencyHeaderView, &UI_InGameCurrencyHeaderView::ShowPendingNumbers>(*this)) {
        pending = true;
        return;
    }
    if (text)
        text->SetText(Engine::FormatNumber(value));
    RefreshLayoutIfDigitsChanged(text, prevDigits, digits);
}

void UI_InGameCurrencyHeaderView::ShowPendingNumbers()
{
    // The flag is cleared as it is read, so a counter that did not wait is left alone and the next
    // delivery starts afresh.
    if (std::exchange(_coinTextPending, false) && _coinText)
        _coinText->SetText(Engine::FormatNumber(_displayedCoin));
    if (std::exchange(_magicStoneTextPending, false) && _magicStoneText)
        _magicStoneText->SetText(Engine::FormatNumber(_displayedMagicStone));
}

void UI_InGameCurrencyHeaderView::SetSpellCountText(int32_t current, int32_t max)
{
    if (!_spellCountText)
        return;
    // The normal colour must be read before the first SetColor below, or the shortage colour could
    // be remembered as the normal one.
    if (!_spellCountColorCached) {
        _spellCountNormalColor = _spellCountText->GetColor();
        _spellCountColorCached = true;
    }
    if (current != _displayedSpellCurrent || max != _displayedSpellMax) {
        _displayedSpellCurrent = current;
        _displayedSpellMax = max;
        _spellCountText->SetText(Engine::Format("{0}/{1}", current, max));
        // Both numbers share one label, so their digits are added: 9/20 counts 3 and 10/20 counts
        // 4, which triggers a new layout.
        RefreshLayoutIfDigitsChanged(_spellCountText, _prevSpellDigits, DigitCount(current) + DigitCount(max));
    }
    // A count equal to the capacity already takes the shortage colour: 19/20 is normal, 20/20 is
    // not.
    _spellCountText->SetColor(current < max ? _spellCountNormalColor : ColorPalette::NotEnoughColor);
}

void UI_InGameCurrencyHeaderView::RebuildParentOf(const Engine::Ref<Engine::UI::Label>& text)
{
    if (text)
        Rebuild(text->GetNode().Parent());
}

// Rebuilds without looking at digit counts. The parents of the labels come before the root, so the
// root arranges groups that already have their new sizes.
void UI_InGameCurrencyHeaderView::RebuildLayout()
{
    ++_layoutRebuilds;
    RebuildParentOf(_coinText);
    RebuildParentOf(_magicStoneText);
    RebuildParentOf(_spellCountText);
    Rebuild(_layoutRoot);
}

void UI_InGameCurrencyHeaderView::RefreshLayoutIfDigitsChanged(
    const Engine::Ref<Engine::UI::Label>& text, int32_t& prevDigits, int32_t newDigits)
{
    if (newDigits == prevDigits)
        return;
    // Remembered even when the label is null, so the same digit count does not ask for another
    // rebuild.
    prevDigits = newDigits;
    ++_layoutRebuilds;
    RebuildParentOf(text);
    Rebuild(_layoutRoot);
}

// Relic gains use their own offset as well as their own colour; with the default offsets they
// start at 80 instead of 30. Sources without a case use the plain coin colour.
void UI_InGameCurrencyHeaderView::SpawnCoinFloating(int64_t amount, ECoinGainSource source)
{
    switch (source) {
    case ECoinGainSource::Bounty:
        SpawnCurrencyFloating(_coinText, amount, _bountyCoinFloatingColor, _floatingOffset);
        break;
    case ECoinGainSource::Relic:
        SpawnCurrencyFloating(_coinText, amount, _relicCoinFloatingColor, _relicFloatingOffset);
        break;
    default:
        SpawnCurrencyFloating(_coinText, amount, _coinFloatingColor, _floatingOffset);
        break;
    }
}

void UI_InGameCurrencyHeaderView::SpawnMagicStoneFloating(int64_t amount)
{
    SpawnCurrencyFloating(_magicStoneText, amount, _magicStoneFloatingColor, _floatingOffset);
}

// The start point is the counter's position at the moment of the call plus the offset, with no
// change in depth. Without an anchor nothing is spawned.
void UI_InGameCurrencyHeaderView::SpawnCurrencyFloating(
    const Engine::Ref<Engine::UI::Label>& anchor, int64_t amount, const Engine::Color& color, glm::vec2 offset)
{
    if (anchor)
        FloatingUI_Currency::Spawn(
            _floatingTemplate, NodeRef(), anchor->GetNode().Position() + glm::vec3(offset, 0), amount, color);
}

} // namespace Morvane::Template
