/*
 * Registers an anchor with the currency-absorption channel while the component is enabled and pops
 * it when a matching icon arrives. OnCreate resolves the channel, the canvas and an optional
 * currency display beside it, and the other methods rely on those references. When that display
 * reports a new reward index, HandleRegister moves the registration to it. Register and Unregister
 * read the same key fields, so those fields must not change between the two calls. Without a
 * channel there is no registration and no arrival pop.
 */
#include "game/ui/toolkit/absorption/CurrencyAbsorptionTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/ui/toolkit/currency/ICurrencyRegister.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CurrencyAbsorptionTarget);

void CurrencyAbsorptionTarget::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    // A target transform set in the template wins; otherwise the icon lands on this object's own
    // rectangle.
    if (!_targetTransform)
        _targetTransform = _rectTransform;
    _canvas = GetComponentInParent<Engine::UI::Canvas>(true);
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _absorptionEventChannel = hub->GetEvent<CurrencyAbsorptionEventChannel>();
    _currencyRegister = GetComponent<ICurrencyRegister>();
}

glm::vec3 CurrencyAbsorptionTarget::GetWorldPosition() const
{
    // Falls back to this node when neither a configured transform nor an own RectTransform was
    // found.
    return _targetTransform ? _targetTransform->GetNode().Position() : GetNode().Position();
}

void CurrencyAbsorptionTarget::Register()
{
    if (!_absorptionEventChannel)
        return;
    if (_useRewardType)
        _absorptionEventChannel->RegisterTypeTarget(_targetRewardType, Engine::Ref<CurrencyAbsorptionTarget>(this));
    else
        _absorptionEventChannel->RegisterTarget(_rewardIndex, Engine::Ref<CurrencyAbsorptionTarget>(this));
}

// Removes the entry under the current key, so it has to run before _rewardIndex changes.
void CurrencyAbsorptionTarget::Unregister()
{
    if (!_absorptionEventChannel)
        return;
    if (_useRewardType)
        _absorptionEventChannel->UnregisterTypeTarget(_targetRewardType, Engine::Ref<CurrencyAbsorptionTarget>(this));
    else
        _absorptionEventChannel->UnregisterTarget(_rewardIndex, Engine::Ref<CurrencyAbsorptionTarget>(this));
}

void CurrencyAbsorptionTarget::OnEnable()
{
    Register();
    if (_absorptionEventChannel)
        _absorptionEventChannel->OnCurrencyArrived.Subscribe(this, &CurrencyAbsorptionTarget::HandleCurrencyArrived);
    if (_currencyRegister)
        _currencyRegister->OnRegisterEvent().Subscribe(this, &CurrencyAbsorptionTarget::HandleRegister);
}

// Mirrors OnEnable step by step, so a disabled target gets neither arrivals nor index changes.
void CurrencyAbsorptionTarget::OnDisable()
{
    Unregister();
    if (_absorptionEventChannel)
        _absorptionEventChannel->OnCurrencyArrived.Unsubscribe(this, &CurrencyAbsorptionTarget::HandleCurrencyArrived);
    if (_currencyRegister)
        _currencyRegister->OnRegisterEvent().Unsubscribe(this, &CurrencyAbsorptionTarget::HandleRegister);
}

void CurrencyAbsorptionTarget::HandleRegister(const int& rewardIndex)
{
    // A target that answers for a whole reward type ignores which index the display shows.
    if (_useRewardType)
        return;
    // The order matters: going from index 5 to 8, the target is removed under 5, then added under
    // 8. Assigning first would ask the channel to remove 8 and leave the entry under 5.
    Unregister();
    _rewardIndex = rewardIndex;
    Register();
}

void CurrencyAbsorptionTarget::HandleCurrencyArrived(const int32_t& rewardIndex, const ERewardType& rewardType)
{
    // Only the key in use is compared: a type target matches any index of its type, and an index
    // target ignores the type.
    const bool mine = _useRewardType ? rewardType == _targetRewardType : rewardIndex == _rewardIndex;
    if (mine && _targetTransform)
        TweenExtensions::DoBigPop(&_targetTransform->GetNode());
}

} // namespace Morvane::Template
