/*
 * Joins a cost button to the balance and to the caller's permission check. The button's arrival
 * and balance changes both lead to Refresh, which reads the current values anew; presses go
 * straight to the caller's callback. A change in what canChange returns raises no event here, so
 * the caller must call Refresh itself. Release ends the presenter's work, as it drops the handler
 * and both callbacks.
 */
#include "game/battle/skills/controls/SodaZoneButtonPresenter.h"

#include "game/battle/rules/economy/IHeroSkillCostService.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/core/channels/WorldUIEventChannel.h"

namespace Morvane::Template {

SodaZoneButtonPresenter::SodaZoneButtonPresenter(Engine::Ref<IHeroSkillCostService> costService,
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, int magicStoneCost, Callback<void()> onClicked,
    Callback<bool()> canChange, const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner,
    glm::vec3 offset)
    : _costService(std::move(costService))
    , _magicStoneCost(magicStoneCost)
    , _onClicked(std::move(onClicked))
    , _canChange(std::move(canChange))
{
    _uiHandler = Engine::New<IronManTransformUIHandler>(
        std::move(worldUIEventChannel), _costService ? _costService->GetCostIcon(EResourceKind::MagicStone) : nullptr);
    // Subscriptions come before RequestUI, so OnUIReady is heard even if the control is delivered
    // during the request itself.
    _uiHandler->OnTransformClicked().Subscribe(this, &SodaZoneButtonPresenter::HandleClicked);
    _uiHandler->OnUIReady.Subscribe(this, &SodaZoneButtonPresenter::Refresh);
    if (_costService)
        _costService->OnBalanceChanged().Subscribe(this, &SodaZoneButtonPresenter::HandleBalanceChanged);
    _uiHandler->RequestUI(prefab, owner, offset);
}

void SodaZoneButtonPresenter::HandleClicked()
{
    if (_onClicked)
        _onClicked();
}

void SodaZoneButtonPresenter::Refresh()
{
    // After Release this also stops a late call from reaching the emptied _canChange.
    if (!_uiHandler)
        return;
    const bool canAfford = _costService && _costService->CanAfford(EResourceKind::MagicStone, _magicStoneCost);
    const bool canChange = _canChange();
    _uiHandler->Refresh(_magicStoneCost, canAfford, false);
    // Must follow the handler's Refresh, which enables the button on affordability alone. With
    // enough stones but no change allowed, that call turns it on and this one turns it off, then
    // the lock is shown.
    _uiHandler->RefreshInteractable(canAfford && canChange);
    _uiHandler->RefreshLocked(!canChange);
}

void SodaZoneButtonPresenter::SetVisible(bool visible)
{
    if (_uiHandler)
        _uiHandler->SetFocusAreaVisible(visible);
}

void SodaZoneButtonPresenter::Release()
{
    if (_costService)
        _costService->OnBalanceChanged().Unsubscribe(this, &SodaZoneButtonPresenter::HandleBalanceChanged);
    // Drops a refresh that an earlier balance change requested and that has not run yet.
    _balanceRefresh.Cancel();
    if (_uiHandler) {
        _uiHandler->OnTransformClicked().Unsubscribe(this, &SodaZoneButtonPresenter::HandleClicked);
        _uiHandler->OnUIReady.Unsubscribe(this, &SodaZoneButtonPresenter::Refresh);
        _uiHandler->Release();
        _uiHandler = {};
    }
    _onClicked = {};
    _canChange = {};
}

} // namespace Morvane::Template
