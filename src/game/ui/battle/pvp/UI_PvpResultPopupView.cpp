/*
 * Draws one duel result onto whichever widgets are bound, checking each reference before use. The
 * numbers, names and icons arrive together in one call that goes through every widget, so a second
 * call replaces the first. A quit click is only passed on as an event while the component is
 * enabled, and acting on it is left to the subscriber.
 */
#include "game/ui/battle/pvp/UI_PvpResultPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvpResultPopupView);

void UI_PvpResultPopupView::OnCreate()
{
    // UpdateResult puts the board back to this rotation, so it has to be read before anything
    // turns the board.
    if (_defeatBoard)
        _defeatBoardRotation = _defeatBoard->LocalRotation();
}

void UI_PvpResultPopupView::OnEnable()
{
    if (_quitButton)
        _quitButton->OnClick.Subscribe(this, &UI_PvpResultPopupView::HandleQuitClick);
}

void UI_PvpResultPopupView::OnDisable()
{
    if (_quitButton)
        _quitButton->OnClick.Unsubscribe(this, &UI_PvpResultPopupView::HandleQuitClick);
}

void UI_PvpResultPopupView::UpdateResult(int wave, int64_t previousScore, int64_t gainedPoint,
    std::span<const std::string> rankNicknames, std::span<const std::string> rankIcons, int localSlotIndex,
    bool isSuccess)
{
    if (_waveText)
        _waveText->SetText(Engine::Format("{0}", wave));
    if (_prevScoreText)
        _prevScoreText->SetText(Engine::Format("{0}", previousScore));
    if (_gainedPointText)
        _gainedPointText->SetText(Engine::Format("(+{0})", gainedPoint));
    if (_failHeader)
        _failHeader->SetActive(!isSuccess);
    // On success the header goes off and then on, so one that was already active is activated
    // anew; on a fail both calls leave it off.
    if (_successHeader) {
        _successHeader->SetActive(false);
        _successHeader->SetActive(isSuccess);
    }
    if (_defeatBoard) {
        _defeatBoard->SetLocalRotation(_defeatBoardRotation);
        _defeatBoard->SetActive(!isSuccess);
    }
    // Labels beyond the names given are blanked rather than left with old text: with four labels
    // and three names the fourth becomes empty. A local index outside the labels, such as -1,
    // gives no name the local colour.
    for (size_t i = 0; i < _rankNameTexts.size(); ++i) {
        const auto& text = _rankNameTexts[i];
        if (!text)
            continue;
        text->SetText(i < rankNicknames.size() ? rankNicknames[i] : std::string());
        text->SetColor(static_cast<int>(i) == localSlotIndex ? _localPlayerNameColor : _defaultNameColor);
    }
    for (size_t i = 0; i < _rankIcons.size(); ++i) {
        const auto& icon = _rankIcons[i];
        if (!icon)
            continue;
        // A missing or empty icon hides the image; its old sprite stays set but unseen until a
        // later call supplies a new one.
        const bool has = i < rankIcons.size() && !rankIcons[i].empty();
        if (has)
            icon->SetSprite(rankIcons[i]);
        icon->SetEnabled(has);
    }
}

void UI_PvpResultPopupView::EnableQuitButton(bool isEnable)
{
    if (_quitButton)
        _quitButton->SetInteractable(isEnable);
}

} // namespace Morvane::Template
