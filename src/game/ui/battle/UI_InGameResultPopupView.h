#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
}

namespace Engine::UI {
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// The co-op result: whether the stage was held, the cleared wave, both players' share of the damage, the rewards'
/// ad and the quit and report buttons.
class UI_InGameResultPopupView final : public Engine::Component {
public:
    FIELDS(UI_InGameResultPopupView, _quitButton, _adsButton, _reportButton, _titleText, _lossReasonText,
        _clearWaveText, _scoreSlider, _myScoreText, _otherScoreText, _remainAdsText, _rewardsHeading, _rewardsRow,
        _reportRow, _damageShareHeading, _damageShareRow)

    Engine::Event<> OnQuitButtonClick;
    Engine::Event<> OnAdsButtonClick;
    Engine::Event<> OnReportButtonClick;

    /// The title says whether the stage was held: a won match and a lost one otherwise looked alike. The title is the
    /// popup frame's, given the text's key so that it follows the language.
    void UpdateTitle(bool isClear);
    /// The line under a loss's title that says why the stage fell, in the text under `key`; an empty key hides it.
    /// "Defeat" alone read the same for a castle that fell and for a last wave whose time ran out with every life
    /// still lit.
    void ShowLossReason(const std::string& key);
    void UpdateClearWaveText(int32_t clearedWave);
    /// Each ratio as a whole percent, halves to even.
    void UpdateScore(float myRatio, float otherRatio);
    void UpdateRemainAdsText(int32_t remainAds, int32_t totalAds);
    /// Shows the rewards' heading and row, and the ad that doubles them with the day's count under it, only when the
    /// result pays something: a loss before any wave was cleared would otherwise show a heading over an empty row and
    /// an offer to double nothing.
    void ShowRewards(bool hasRewards);
    void EnableAdsButton(bool enabled);
    void EnableQuitButton(bool enabled);
    void EnableReportButton(bool enabled);
    /// Shows the report's row only when the result has a partner to name: in a match without one (the tutorial's)
    /// the button could do nothing, and its grey looks the same whether it can be pressed or not.
    void ShowReportButton(bool shown);
    /// Shows the damage share's heading and bar only when a partner fought beside the player: the tutorial's match has
    /// none, and its bar read 100 % against a 0 % of nobody.
    void ShowDamageShare(bool shown);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleQuit() { OnQuitButtonClick.Raise(); }
    void HandleAds() { OnAdsButtonClick.Raise(); }
    void HandleReport() { OnReportButtonClick.Raise(); }

    Engine::Ref<CustomButton> _quitButton;
    Engine::Ref<CustomButton> _adsButton;
    Engine::Ref<CustomButton> _reportButton;
    Engine::Ref<Engine::UI::Label> _titleText;
    Engine::Ref<LocalizedText> _lossReasonText;
    Engine::Ref<Engine::UI::Label> _clearWaveText;
    Engine::Ref<Engine::UI::Slider> _scoreSlider;
    Engine::Ref<Engine::UI::Label> _myScoreText;
    Engine::Ref<Engine::UI::Label> _otherScoreText;
    Engine::Ref<LocalizedText> _remainAdsText;
    Engine::Ref<Engine::Node> _rewardsHeading;
    Engine::Ref<Engine::Node> _rewardsRow;
    Engine::Ref<Engine::Node> _reportRow;
    Engine::Ref<Engine::Node> _damageShareHeading;
    Engine::Ref<Engine::Node> _damageShareRow;
};

} // namespace Morvane::Template
