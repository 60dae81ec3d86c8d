#pragma once

#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_CommanderSkin;
class SpecData_EventSeasonSkinSchedule;
class TimeEventChannel;
struct CommanderSkinData;

/// Whether a captain skin shows on the skin screens: shown in its table, and an event skin only from its event's
/// first season on.
class CommanderSkinVisibilityEvaluator {
public:
    CommanderSkinVisibilityEvaluator(std::shared_ptr<SpecData_CommanderSkin> specSkin,
        std::shared_ptr<SpecData_EventSeasonSkinSchedule> specSchedule, Engine::Ref<TimeEventChannel> timeEventChannel);

    bool IsVisible(int skinIdx) const;
    /// A skin of no event always; an event skin once the clock has reached its first season, never without a clock.
    bool IsReleased(int skinIdx) const;
    /// Clears the list, then adds the shown and released rows in table order.
    void GetVisibleDatas(std::vector<SpecRow<CommanderSkinData>>& buffer) const;

private:
    std::shared_ptr<SpecData_CommanderSkin> _specSkin;
    std::shared_ptr<SpecData_EventSeasonSkinSchedule> _specSchedule;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
