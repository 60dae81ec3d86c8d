/*
 * Shows a reward, waits on game time and hands its node back through the callback given to Show.
 * The timer and OnDisable both end in ReleaseOnce, and the _released flag lets just the first of
 * them through.
 */
#include "game/ui/battle/UI_MissionNotice.h"

#include "engine/base/Combinators.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MissionNotice);

void UI_MissionNotice::Show(
    const std::string& rewardIcon, int rewardAmount, Callback<void(Engine::Ref<Engine::Node>)> onRelease)
{
    _onRelease = std::move(onRelease);
    _released = false;
    if (_rewardIcon)
        _rewardIcon->SetSprite(rewardIcon);
    if (_rewardAmountText)
        _rewardAmountText->SetText(Engine::Format("+{0}", rewardAmount));
    RunHideTimer().Forget();
}

Engine::Task<> UI_MissionNotice::RunHideTimer()
{
    // A cancelled timer ends without releasing, so one left from an earlier Show cannot cut the
    // new showing short.
    CancelHideTimer();
    _hideCts.emplace();
    const Engine::CancellationToken token = _hideCts->Token();
    // Game time: at double speed the notice goes in half the real time.
    if (co_await Engine::Delay(_showDuration, token).SuppressCancellation())
        ReleaseOnce();
}

void UI_MissionNotice::CancelHideTimer()
{
    if (_hideCts)
        _hideCts->Cancel();
    _hideCts.reset();
}

void UI_MissionNotice::ReleaseOnce()
{
    if (_released)
        return;
    // The flag and the callback are cleared before the call, because the receiver may switch the
    // node off, which comes back here through OnDisable, or show it again with a new callback.
    _released = true;
    const auto release = std::move(_onRelease);
    _onRelease = {};
    if (release)
        release(Engine::Ref<Engine::Node>(&GetNode()));
}

void UI_MissionNotice::OnDisable()
{
    CancelHideTimer();
    ReleaseOnce();
}

void UI_MissionNotice::OnDestroy()
{
    CancelHideTimer();
}

} // namespace Morvane::Template
