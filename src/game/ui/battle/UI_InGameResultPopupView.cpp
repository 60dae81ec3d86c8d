/*
 * Fills the battle result popup and passes its button clicks on. The Update, Show and Enable
 * methods are separate setters that each write straight to the widgets and keep no state, so they
 * can be called in whatever order suits the caller. While the component is enabled, a click on one
 * of the three buttons runs the matching Handle method, which raises this view's own event. What a
 * click leads to is left to the subscribers of those events. Widgets that are not assigned are
 * skipped.
 */
#include "game/ui/battle/UI_InGameResultPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameResultPopupView);

namespace {

// Turns a ratio into text, so 0.25 gives "25%". Rounding halves to even keeps two shares that add
// up to 1 at 100 together: 0.625 and 0.375 are 62.5 and 37.5, shown as 62% and 38%, where rounding
// halves up would give 63% and 38%.
std::string Percent(float ratio)
{
    const float percent = ratio * 100.0f;
    return Engine::Format("{0}%", Engine::RoundHalfEvenToInt(percent));
}

} // namespace

void UI_InGameResultPopupView::OnEnable()
{
    if (_quitButton)
        _quitButton->OnClick.Subscribe(this, &UI_InGameResultPopupView::HandleQuit);
    if (_adsButton)
        _adsButton->OnClick.Subscribe(this, &UI_InGameResultPopupView::HandleAds);
    if (_reportButton)
        _reportButton->OnClick.Subscribe(this, &UI_InGameResultPopupView::HandleReport);
}

// Mirrors OnEnable one for one. A handler left subscribed here would be added a second time by the
// next OnEnable, and one tap would then raise its event twice.
void UI_InGameResultPopupView::OnDisable()
{
    if (_quitButton)
        _quitButton->OnClick.Unsubscribe(this, &UI_InGameResultPopupView::HandleQuit);
    if (_adsButton)
        _adsButton->OnClick.Unsubscribe(this, &UI_InGameResultPopupView::HandleAds);
    if (_reportButton)
        _reportButton->OnClick.Unsubscribe(this, &UI_InGameResultPopupView::HandleReport);
}

void UI_InGameResultPopupView::UpdateTitle(bool isClear)
{
    if (_titleText)
        _titleText->SetText(isClear ? "@result_title_clear" : "@result_title_fail");
}

void UI_InGameResultPopupView::ShowLossReason(const std::string& key)
{
    if (!_lossReasonText)
        return;
    _lossReasonText->GetNode().SetActive(!key.empty());
    // An empty key leaves the earlier key in the text. That does not show, as the node has just
    // been switched off.
    if (!key.empty())
        _lossReasonText->SetKey(key);
}

void UI_InGameResultPopupView::UpdateClearWaveText(int32_t clearedWave)
{
    if (_clearWaveText)
        _clearWaveText->SetText(Engine::FormatNumber(clearedWave));
}

void UI_InGameResultPopupView::UpdateScore(float myRatio, float otherRatio)
{
    // The slider takes only this player's ratio. The other ratio is not derived from it, so the
    // caller must pass two values that fit together.
    if (_scoreSlider)
        _scoreSlider->SetValue(myRatio);
    if (_myScoreText)
        _myScoreText->SetText(Percent(myRatio));
    if (_otherScoreText)
        _otherScoreText->SetText(Percent(otherRatio));
}

void UI_InGameResultPopupView::UpdateRemainAdsText(int32_t remainAds, int32_t totalAds)
{
    if (_remainAdsText)
        _remainAdsText->SetParameter(Engine::FormatNumber(remainAds), Engine::FormatNumber(totalAds));
}

void UI_InGameResultPopupView::ShowRewards(bool hasRewards)
{
    if (_rewardsHeading)
        _rewardsHeading->SetActive(hasRewards);
    if (_rewardsRow)
        _rewardsRow->SetActive(hasRewards);
    // The ad doubles the rewards: with none there is nothing to offer, and the quit button stands alone mid-row;
    // beside the ads button it stands at the row's right end, level with that button wherever the row places it.
    if (_adsButton)
        _adsButton->GetNode().SetActive(hasRewards);
    if (_remainAdsText)
        _remainAdsText->GetNode().SetActive(hasRewards);
    const auto rect = _quitButton ? _quitButton->GetComponent<Engine::UI::RectTransform>()
                                  : Engine::Ref<Engine::UI::RectTransform>();
    if (!rect)
        return;
    const auto ads
        = _adsButton ? _adsButton->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    // Without the ads button's rect there is nothing to line up with, so the quit button falls
    // back to the middle even when there are rewards.
    const bool beside = hasRewards && ads;
    const glm::vec2 anchor = beside ? glm::vec2(1.0f, ads->AnchorMin().y) : glm::vec2(0.5f, 0.5f);
    // Both anchors get the same point, so the button keeps its size instead of stretching with the
    // row. Both cases set anchors and pivot in full, so a second call with the other value undoes
    // the first layout.
    rect->SetAnchors(anchor, anchor);
    // A pivot x of 1 ties the button's right edge to the row's right end. With 0.5 it would be the
    // button's middle that is tied there.
    rect->SetPivot(beside ? glm::vec2(1.0f, ads->Pivot().y) : glm::vec2(0.5f, 0.5f));
}

void UI_InGameResultPopupView::EnableAdsButton(bool enabled)
{
    // Changes only whether the button can be pressed. Whether it is seen at all is set by
    // ShowRewards.
    if (_adsButton)
        _adsButton->SetInteractable(enabled);
}

void UI_InGameResultPopupView::EnableQuitButton(bool enabled)
{
    if (_quitButton)
        _quitButton->SetInteractable(enabled);
}

void UI_InGameResultPopupView::EnableReportButton(bool enabled)
{
    if (_reportButton)
        _reportButton->SetInteractable(enabled);
}

void UI_InGameResultPopupView::ShowReportButton(bool shown)
{
    if (_reportRow)
        _reportRow->SetActive(shown);
}

void UI_InGameResultPopupView::ShowDamageShare(bool shown)
{
    if (_damageShareHeading)
        _damageShareHeading->SetActive(shown);
    if (_damageShareRow)
        _damageShareRow->SetActive(shown);
}

} // namespace Morvane::Template
