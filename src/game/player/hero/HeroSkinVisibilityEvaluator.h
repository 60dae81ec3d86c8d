#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <optional>

namespace Engine {
class DateTime;
}

namespace Morvane::Template {

class SpecData_EventHeroSkinPassSchedule;
class TimeEventChannel;
struct HeroSkinData;

/// Whether a hero skin shows on the skin screens: a pass skin only from its pass's first season on.
class HeroSkinVisibilityEvaluator {
public:
    HeroSkinVisibilityEvaluator(std::shared_ptr<SpecData_EventHeroSkinPassSchedule> specPassSchedule,
        Engine::Ref<TimeEventChannel> timeEventChannel);

    bool IsVisible(const HeroSkinData& skin) const;
    /// A skin of no pass always; a pass skin once the clock has reached its first season, never without a clock.
    bool IsReleased(int skinIdx) const;
    /// The rule of both skin kinds: no first season is released; otherwise the clock must have reached it.
    static bool IsReleasedFrom(
        const std::optional<Engine::DateTime>& firstStart, const Engine::Ref<TimeEventChannel>& timeEventChannel);

private:
    std::shared_ptr<SpecData_EventHeroSkinPassSchedule> _specPassSchedule;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
