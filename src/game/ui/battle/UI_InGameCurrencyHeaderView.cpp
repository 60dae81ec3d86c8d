#include "game/ui/battle/UI_InGameCurrencyHeaderView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"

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
    for (; value > 0; value /= 10)
        ++digits;
    return digits;
}

void UI_InGameCurrencyHeaderView::SetCoinText(int64_t value)
{
    if (value == _displayedCoin)
        return;
    _displayedCoin = value;
    if (_coinText)
        _coinText->SetText(Engine::FormatNumber(value));
    RefreshLayoutIfDigitsChanged(_coinText, _prevCoinDigits, DigitCount(value));
}

void UI_InGameCurrencyHeaderView::SetMagicStoneText(int64_t value)
{
    if (value == _displayedMagicStone)
        return;
    _displayedMagicStone = value;
    if (_magicStoneText)
        _magicStoneText->SetText(Engine::FormatNumber(value));
    RefreshLayoutIfDigitsChanged(_magicStoneText, _prevMagicStoneDigits, DigitCount(value));
}

void UI_InGameCurrencyHeaderView::SetSpellCountText(int32_t current, int32_t max)
{
    if (!_spellCountText)
        return;
    if (!_spellCountColorCached) {
        _spellCountNormalColor = _spellCountText->GetColor();
        _spellCountColorCached = true;
    }
    if (current != _displayedSpellCurrent || max != _displayedSpellMax) {
        _displayedSpellCurrent = current;
        _displayedSpellMax = max;
        _spellCountText->SetText(Engine::Format("{0}/{1}", current, max));
        RefreshLayoutIfDigitsChanged(_spellCountText, _prevSpellDigits, DigitCount(current) + DigitCount(max));
    }
    _spellCountText->SetColor(current < max ? _spellCountNormalColor : ColorPalette::NotEnoughColor);
}

void UI_InGameCurrencyHeaderView::RebuildParentOf(const Engine::Ref<Engine::UI::Label>& text)
{
    if (text)
        Rebuild(text->GetNode().Parent());
}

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
    prevDigits = newDigits;
    ++_layoutRebuilds;
    RebuildParentOf(text);
    Rebuild(_layoutRoot);
}

void UI_InGameCurrencyHeaderView::SpawnCoinFloating(int64_t amount, ECoinGainSource source)
{
    switch (source) {
    case ECoinGainSource::Bounty:
        SpawnCurrencyFloatingAsync(_coinText, amount, _bountyCoinFloatingColor, _floatingOffset).Forget();
        break;
    case ECoinGainSource::Relic:
        SpawnCurrencyFloatingAsync(_coinText, amount, _relicCoinFloatingColor, _relicFloatingOffset).Forget();
        break;
    default:
        SpawnCurrencyFloatingAsync(_coinText, amount, _coinFloatingColor, _floatingOffset).Forget();
        break;
    }
}

void UI_InGameCurrencyHeaderView::SpawnMagicStoneFloating(int64_t amount)
{
    SpawnCurrencyFloatingAsync(_magicStoneText, amount, _magicStoneFloatingColor, _floatingOffset).Forget();
}

Engine::Task<> UI_InGameCurrencyHeaderView::SpawnCurrencyFloatingAsync(
    Engine::Ref<Engine::UI::Label> anchor, int64_t amount, Engine::Color color, glm::vec2 offset)
{
    if (!_floatingTemplate)
        co_return;
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    const auto prefab = _floatingTemplate.Get();
    if (!_poolService || !prefab || !anchor)
        co_return;
    const Engine::Ref<Engine::Node> copy
        = co_await _poolService->SpawnAsync(_floatingTemplate.Name(), prefab, NodeRef());
    if (!copy)
        co_return;
    const auto floating = copy->GetComponent<FloatingUI_Currency>();
    if (IsDestroyed() || !floating || !anchor) {
        if (_poolService)
            _poolService->Release(_floatingTemplate.Name(), copy);
        co_return;
    }
    const glm::vec3 at = anchor->GetNode().Position() + glm::vec3(offset, 0);
    floating->Initialize(
        at, amount, color, Callback<void()>(this, std::function<void()>([this, copy] { ReleaseFloating(copy); })));
}

void UI_InGameCurrencyHeaderView::ReleaseFloating(Engine::Ref<Engine::Node> floating)
{
    if (_poolService && floating)
        _poolService->Release(_floatingTemplate.Name(), floating);
}

} // namespace Morvane::Template
