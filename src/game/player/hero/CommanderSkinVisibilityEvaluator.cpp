/*
 * Filters captain skins by two tests, the shown flag of the skin table and the release of an event
 * skin. `IsVisible` answers for one skin and `GetVisibleDatas` collects the rows; both use
 * `IsReleased`, so a list and a single query agree.
 */
#include "game/player/hero/CommanderSkinVisibilityEvaluator.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/player/hero/HeroSkinVisibilityEvaluator.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"

namespace Morvane::Template {

CommanderSkinVisibilityEvaluator::CommanderSkinVisibilityEvaluator(std::shared_ptr<SpecData_CommanderSkin> specSkin,
    std::shared_ptr<SpecData_EventSeasonSkinSchedule> specSchedule, Engine::Ref<TimeEventChannel> timeEventChannel)
    : _specSkin(std::move(specSkin))
    , _specSchedule(std::move(specSchedule))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

bool CommanderSkinVisibilityEvaluator::IsVisible(int skinIdx) const
{
    return _specSkin && _specSkin->IsShown(skinIdx) && IsReleased(skinIdx);
}

bool CommanderSkinVisibilityEvaluator::IsReleased(int skinIdx) const
{
    // Without a schedule table there is no start date, the same input as for a skin of no event,
    // so the skin counts as released.
    return HeroSkinVisibilityEvaluator::IsReleasedFrom(
        _specSchedule ? _specSchedule->TryGetFirstStartDate(skinIdx) : std::nullopt, _timeEventChannel);
}

void CommanderSkinVisibilityEvaluator::GetVisibleDatas(std::vector<SpecRow<CommanderSkinData>>& buffer) const
{
    // Cleared before the table check, so a reused buffer comes back empty and not with old rows
    // when there is no table.
    buffer.clear();
    if (!_specSkin)
        return;
    for (const auto& row : _specSkin->ShownDatas())
        if (IsReleased(row->CommanderSkinIdx))
            buffer.push_back(row);
}

} // namespace Morvane::Template
