/*
 * Draws one hero slot from the values pushed into it and turns button clicks into events that
 * carry its hero index. Setup comes first: it sets that index and voids the cached values, so the
 * next state, lock and ban updates draw in full. Readiness and selection arrive through separate
 * calls and meet in one shared panel.
 */
#include "game/ui/battle/UI_MenuHeroSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/tutorial/TutorialTrigger.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuHeroSlotView);

// Clicks are heard only while the slot is enabled; OnDisable removes the same two handlers, so
// repeated enabling does not stack them.
void UI_MenuHeroSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_MenuHeroSlotView::HandleClick);
    if (_bookmarkButton)
        _bookmarkButton->Clicked().Subscribe(this, &UI_MenuHeroSlotView::HandleBookmarkClick);
}

void UI_MenuHeroSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_MenuHeroSlotView::HandleClick);
    if (_bookmarkButton)
        _bookmarkButton->Clicked().Unsubscribe(this, &UI_MenuHeroSlotView::HandleBookmarkClick);
}

void UI_MenuHeroSlotView::Setup(int heroIndex, std::shared_ptr<const Engine::SpriteFrame> heroSprite)
{
    _heroIndex = heroIndex;
    if (_heroIcon)
        _heroIcon->SetFrame(std::move(heroSprite));
    // The tutorial finds the slot of a hero under this key.
    if (_slotButton)
        if (const auto trigger = _slotButton->GetComponent<TutorialTrigger>())
            trigger->SetKey("Tutorial_Hero_Slot_" + std::to_string(heroIndex));
    // A slot may be set up again for another hero. Without these resets, an update equal to the
    // previous hero's values would be skipped.
    _cachedStateValid = false;
    _cachedLockedValid = false;
    _cachedBannedValid = false;
    SetSelected(false);
    SetBookmarked(false);
}

void UI_MenuHeroSlotView::UpdateState(int progressPercent, bool isReady)
{
    // Both values must match to skip: a slot staying at 100 percent still has to redraw when a ban
    // takes its readiness away.
    if (_cachedStateValid && _cachedProgressPercent == progressPercent && _isReady == isReady)
        return;
    _cachedStateValid = true;
    _cachedProgressPercent = progressPercent;
    _isReady = isReady;
    if (_countText)
        _countText->SetText(Engine::FormatNumber(progressPercent) + "%");
    if (_backgroundImage)
        _backgroundImage->SetSprite(isReady ? _readyBackground : _normalBackground);
    if (_heroIcon)
        _heroIcon->SetColor(isReady ? _readyIconColor : _disabledIconColor);
    RefreshReadySelectPanel();
}

void UI_MenuHeroSlotView::SetSelected(bool isSelected)
{
    _isSelected = isSelected;
    if (_selectIndicator)
        _selectIndicator->SetActive(isSelected);
    RefreshReadySelectPanel();
}

void UI_MenuHeroSlotView::SetBookmarked(bool isBookmarked)
{
    if (_bookmarkIcon)
        _bookmarkIcon->SetSprite(isBookmarked ? _bookmarkedSprite : _unbookmarkedSprite);
}

// Called from UpdateState and SetSelected, because either can change last; the panel needs both
// flags.
void UI_MenuHeroSlotView::RefreshReadySelectPanel()
{
    if (_readySelectPanel)
        _readySelectPanel->SetActive(_isReady && _isSelected);
}

void UI_MenuHeroSlotView::SetLocked(bool isLocked)
{
    if (_cachedLockedValid && _cachedLocked == isLocked)
        return;
    _cachedLockedValid = true;
    _cachedLocked = isLocked;
    if (_lockedLabel)
        _lockedLabel->SetActive(isLocked);
    // The lock label and the percentage exclude each other. The text is still updated while
    // hidden, so it is current once the hero unlocks.
    if (_countText)
        _countText->GetNode().SetActive(!isLocked);
}

void UI_MenuHeroSlotView::SetBanned(bool isBanned)
{
    if (_cachedBannedValid && _cachedBanned == isBanned)
        return;
    _cachedBannedValid = true;
    _cachedBanned = isBanned;
    if (_banPanel)
        _banPanel->SetActive(isBanned);
}

void UI_MenuHeroSlotView::HandleClick()
{
    OnSlotClicked.Raise(_heroIndex);
}

void UI_MenuHeroSlotView::HandleBookmarkClick()
{
    OnBookmarkClicked.Raise(_heroIndex);
}

} // namespace Morvane::Template
