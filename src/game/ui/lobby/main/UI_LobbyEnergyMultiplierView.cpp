/*
 * Relays button clicks outward as the view's own events and writes the values it is given into
 * labels and nodes, holding no game state itself. Button subscriptions live from OnEnable to
 * OnDisable, so each one added in the first needs its match in the second. Every widget is
 * optional: a missing one is skipped and the others still update.
 */
#include "game/ui/lobby/main/UI_LobbyEnergyMultiplierView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyEnergyMultiplierView);

namespace {

/// The format with "{0}", "{1}" as positional arguments; the format itself when it does not read.
std::string Positional(const std::string& format, int first, int second = 0)
{
    // The format is known only at run time, so fmt::runtime turns off the compile-time check and a
    // bad format throws instead. fmt ignores surplus arguments, which lets one-value formats pass
    // through here with second left at 0.
    try {
        return fmt::format(fmt::runtime(format), first, second);
    } catch (const fmt::format_error&) {
        // A format such as "{2}" asks for a third argument, throws, and is shown as written rather
        // than letting the exception escape into the UI.
        return format;
    }
}

} // namespace

void UI_LobbyEnergyMultiplierView::OnEnable()
{
    if (_decreaseButton)
        _decreaseButton->OnClick.Subscribe(this, &UI_LobbyEnergyMultiplierView::HandleDecrease);
    if (_increaseButton)
        _increaseButton->OnClick.Subscribe(this, &UI_LobbyEnergyMultiplierView::HandleIncrease);
    if (_adButton)
        _adButton->OnClick.Subscribe(this, &UI_LobbyEnergyMultiplierView::HandleAd);
    if (_lockButton)
        _lockButton->OnClick.Subscribe(this, &UI_LobbyEnergyMultiplierView::HandleLock);
}

void UI_LobbyEnergyMultiplierView::OnDisable()
{
    if (_decreaseButton)
        _decreaseButton->OnClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierView::HandleDecrease);
    if (_increaseButton)
        _increaseButton->OnClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierView::HandleIncrease);
    if (_adButton)
        _adButton->OnClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierView::HandleAd);
    if (_lockButton)
        _lockButton->OnClick.Unsubscribe(this, &UI_LobbyEnergyMultiplierView::HandleLock);
}

void UI_LobbyEnergyMultiplierView::UpdateMultiplier(int multiplier)
{
    // With the default format a multiplier of 3 reads "X3".
    if (_multiplierText)
        _multiplierText->SetText(Positional(_multiplierFormat, multiplier));
}

void UI_LobbyEnergyMultiplierView::UpdateButtonInteractable(bool canDecrease, bool canIncrease)
{
    if (_decreaseButton)
        _decreaseButton->SetInteractable(canDecrease);
    if (_increaseButton)
        _increaseButton->SetInteractable(canIncrease);
}

void UI_LobbyEnergyMultiplierView::UpdateRemainCount(bool visible, int remain, int limit)
{
    if (_remainCountRoot)
        _remainCountRoot->SetActive(visible);
    // The text is left alone while hidden, so a caller that shows the counter again must pass
    // current numbers in the same call.
    if (visible && _remainCountText)
        _remainCountText->SetText(Positional(_remainCountFormat, remain, limit));
}

void UI_LobbyEnergyMultiplierView::SetAdButtonActive(bool active)
{
    if (_adButtonRoot)
        _adButtonRoot->SetActive(active);
}

void UI_LobbyEnergyMultiplierView::SetLockActive(bool active)
{
    if (_lockRoot)
        _lockRoot->SetActive(active);
}

} // namespace Morvane::Template
