#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
class UI_CurrencyText;
class UI_TimerDisplay;

/// The PvP start panel as it is drawn: the time left of the season, the season score, the rank with its tier icon,
/// the entry cost and the start button. Passive: the popup sets it.
class UI_PvPPanelView final : public Engine::Component {
    FIELDS(UI_PvPPanelView, _gameStartButton, _remainingTimer, _battleScoreText, _rankingText, _tierIconImage,
        _enterCurrencyText)

public:
    Engine::Event<> OnClickGameStart;

    void UpdateBattleScore(int64_t score);
    void UpdateRanking(const std::string& text);
    void UpdateEnterCurrency(int cost);
    void SetSeasonRemainingTime(const Engine::DateTime& end);
    /// Shows the image only with a sprite key.
    void UpdateTierIcon(const std::string& spriteKey);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGameStartClick() { OnClickGameStart.Raise(); }

    Engine::Ref<CustomButton> _gameStartButton;
    Engine::Ref<UI_TimerDisplay> _remainingTimer;
    Engine::Ref<Engine::UI::Label> _battleScoreText;
    Engine::Ref<Engine::UI::Label> _rankingText;
    Engine::Ref<Engine::UI::Image> _tierIconImage;
    Engine::Ref<UI_CurrencyText> _enterCurrencyText;
};

} // namespace Morvane::Template
