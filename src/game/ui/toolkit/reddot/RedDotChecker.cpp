/*
 * Re-evaluates a list of red-dot nodes at the moments its flags select; the paths for enabling,
 * disabling, clicking and the `Check` action all meet in `CheckRedDot`.
 */
#include "game/ui/toolkit/reddot/RedDotChecker.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

REGISTER_COMPONENT(RedDotChecker);

void RedDotChecker::OnCreate()
{
    _button = GetNode().GetComponent<Engine::UI::Button>();
}

void RedDotChecker::OnEnable()
{
    if (_enableCheck)
        CheckRedDot();
    if (_button && _clickCheck)
        _button->Clicked().Subscribe(this, &RedDotChecker::OnClickRedDot);
}

void RedDotChecker::OnDisable()
{
    if (_disableCheck)
        CheckRedDot();
    if (_button && _clickCheck)
        _button->Clicked().Unsubscribe(this, &RedDotChecker::OnClickRedDot);
}

void RedDotChecker::OnClickRedDot()
{
    if (!_button)
        return;
    if (!_frameDelay)
        CheckRedDot();
    else
        CheckNextFrameAsync().Forget();
}

Engine::Task<> RedDotChecker::CheckNextFrameAsync()
{
    // Yields false when the component is destroyed during the wait, and the check is then skipped.
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    CheckRedDot();
}

void RedDotChecker::CheckRedDot()
{
    for (const RedDotRef& type : _redDotType)
        if (const auto node = type.Get()) {
            // Without this `IsNotice` would return its cached answer. Only the listed node is
            // marked; its linked children keep their own dirty flags.
            node->SetDirty();
            node->UpdateAndNotify();
        }
}

} // namespace Morvane::Template
