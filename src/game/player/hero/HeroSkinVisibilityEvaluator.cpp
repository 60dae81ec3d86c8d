/*
 * Decides visibility in two steps: the skin row's own show flag, then the release check, which
 * compares the start of the skin's first pass season with the time channel's current time.
 */
#include "game/player/hero/HeroSkinVisibilityEvaluator.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/skin/SpecData_HeroSkin.h"

namespace Morvane::Template {

HeroSkinVisibilityEvaluator::HeroSkinVisibilityEvaluator(
    std::shared_ptr<SpecData_EventHeroSkinPassSchedule> specPassSchedule,
    Engine::Ref<TimeEventChannel> timeEventChannel)
    : _specPassSchedule(std::move(specPassSchedule))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

bool HeroSkinVisibilityEvaluator::IsVisible(const HeroSkinData& skin) const
{
    return skin.IsShow && IsReleased(skin.HeroSkinIdx);
}

bool HeroSkinVisibilityEvaluator::IsReleased(int skinIdx) const
{
    // Without a schedule table each skin counts as one of no pass and is released.
    return IsReleasedFrom(
        _specPassSchedule ? _specPassSchedule->TryGetFirstStartTimeBySkin(skinIdx) : std::nullopt, _timeEventChannel);
}

bool HeroSkinVisibilityEvaluator::IsReleasedFrom(
    const std::optional<Engine::DateTime>& firstStart, const Engine::Ref<TimeEventChannel>& timeEventChannel)
{
    if (!firstStart)
        return true;
    Engine::DateTime now;
    if (!timeEventChannel || !timeEventChannel->TryGetNow(now))
        return false;
    // Inclusive, so the skin appears at the very instant its season starts.
    return now >= *firstStart;
}

} // namespace Morvane::Template
