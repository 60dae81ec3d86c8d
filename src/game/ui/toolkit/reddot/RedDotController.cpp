/*
 * Switches a badge object on and off with the answers its red-dot node pushes.
 */
#include "game/ui/toolkit/reddot/RedDotController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

REGISTER_COMPONENT(RedDotController);

Engine::Ref<RedDotData_Base> RedDotController::GetRedDotType() const
{
    return _redDotData.Get();
}

void RedDotController::CheckNotice()
{
    if (const auto node = GetRedDotType())
        node->InitializeRecursive();
}

void RedDotController::OnEnable()
{
    // Remembered so that `OnDisable` unsubscribes from this very node, whatever the reference
    // resolves to by then.
    _subscribed = GetRedDotType();
    if (_subscribed)
        _subscribed->OnChangeNotice.Subscribe(this, &RedDotController::HandleChangeNotice);
    // Must follow the subscription: the badge gets its first state from the notification this
    // check raises.
    if (_checkEnable)
        CheckNotice();
}

void RedDotController::OnStart()
{
    // Without the check on enabling, the first evaluation waits for start.
    if (!_checkEnable)
        CheckNotice();
}

void RedDotController::OnDisable()
{
    if (_subscribed)
        _subscribed->OnChangeNotice.Unsubscribe(this, &RedDotController::HandleChangeNotice);
    _subscribed.Reset();
}

void RedDotController::HandleChangeNotice(const bool& isNotice)
{
    if (_redDotObject)
        _redDotObject->SetActive(isNotice);
}

} // namespace Morvane::Template
