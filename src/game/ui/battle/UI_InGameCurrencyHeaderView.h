#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"
#include "game/player/models/UserInGameModel.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class FloatingUI_Currency;

/// Coin, magic stone and the spells held against the capacity. A text is rewritten only when its value changes, and
/// the row is laid out again only when a number's count of digits changes. Gains float up from their counter.
class UI_InGameCurrencyHeaderView final : public Engine::Component {
public:
    FIELDS(UI_InGameCurrencyHeaderView, _layoutRoot, _coinText, _magicStoneText, _spellCountText, _floatingTemplate,
        _coinFloatingColor, _magicStoneFloatingColor, _relicCoinFloatingColor, _bountyCoinFloatingColor,
        _floatingOffset, _relicFloatingOffset)

    void SetCoinText(int64_t value);
    void SetMagicStoneText(int64_t value);
    /// Shown in the shortage colour once the board is full.
    void SetSpellCountText(int32_t current, int32_t max);
    void RebuildLayout();
    void SpawnCoinFloating(int64_t amount, ECoinGainSource source);
    void SpawnMagicStoneFloating(int64_t amount);

    /// Decimal digits; 1 for 0 and for negative values.
    static int32_t DigitCount(int64_t value);
    /// How many times the row was laid out again.
    int32_t LayoutRebuildCount() const noexcept { return _layoutRebuilds; }

private:
    void SpawnCurrencyFloating(
        const Engine::Ref<Engine::UI::Label>& anchor, int64_t amount, const Engine::Color& color, glm::vec2 offset);
    void RefreshLayoutIfDigitsChanged(
        const Engine::Ref<Engine::UI::Label>& text, int32_t& prevDigits, int32_t newDigits);
    void RebuildParentOf(const Engine::Ref<Engine::UI::Label>& text);
    /// Writes a counter's new value, or, while simulation events are being handed out and its digits stay, once
    /// they are all in.
    void ShowNumber(const Engine::Ref<Engine::UI::Label>& text, int64_t value, int32_t& prevDigits, bool& pending);
    void ShowPendingNumbers();

    Engine::Ref<Engine::Node> _layoutRoot;
    Engine::Ref<Engine::UI::Label> _coinText;
    Engine::Ref<Engine::UI::Label> _magicStoneText;
    Engine::Ref<Engine::UI::Label> _spellCountText;
    Engine::TemplateRef<FloatingUI_Currency> _floatingTemplate;
    Engine::Color _coinFloatingColor { 1, 0.84f, 0, 1 };
    Engine::Color _magicStoneFloatingColor { 0.6f, 0.4f, 1, 1 };
    Engine::Color _relicCoinFloatingColor { 0.18f, 1, 0.71f, 1 };
    Engine::Color _bountyCoinFloatingColor { 1, 0.55f, 0.2f, 1 };
    glm::vec2 _floatingOffset { 0, 30 };
    glm::vec2 _relicFloatingOffset { 0, 80 };

    int64_t _displayedCoin = std::numeric_limits<int64_t>::min();
    int64_t _displayedMagicStone = std::numeric_limits<int64_t>::min();
    int32_t _displayedSpellCurrent = std::numeric_limits<int32_t>::min();
    int32_t _displayedSpellMax = std::numeric_limits<int32_t>::min();
    int32_t _prevCoinDigits = 0;
    int32_t _prevMagicStoneDigits = 0;
    int32_t _prevSpellDigits = 0;
    Engine::Color _spellCountNormalColor = Engine::Color::White();
    bool _spellCountColorCached = false;
    bool _coinTextPending = false; // the coin text waits for the end of the delivery under way
    bool _magicStoneTextPending = false;
    OnceAfterDelivery _numbersLater;
    int32_t _layoutRebuilds = 0;
};

} // namespace Morvane::Template
