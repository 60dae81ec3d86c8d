/*
 * Fills a counting mission's slot and keeps its score current. Setup picks the mission, draws the
 * fixed parts, subscribes and then draws the progress; later change events reach Refresh through
 * the base class.
 */
#include "game/ui/battle/UI_InGameMissionRecordSlot.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/battle/UI_InGameMissionRecordSlotView.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionRecordSlot);

void UI_InGameMissionRecordSlot::SetMissionName(
    LocalizedText& text, const std::string& key, const std::vector<int>& values)
{
    if (!values.empty()) {
        std::vector<std::string> parameters;
        for (const int value : values)
            parameters.push_back(Engine::Format("{0}", value));
        text.SetParameter(std::move(parameters));
    }
    // Set after the parameters, so the text already has its numbers when the key arrives.
    text.SetKey(key);
}

void UI_InGameMissionRecordSlot::Setup(
    int missionIndex, int rewardIndex, int rewardAmount, const std::string& missionNameKey)
{
    // Comes first because it looks up the service that the name's values, Listen and Refresh rely
    // on.
    Follow(missionIndex);
    if (_view) {
        if (const auto reward = _view->RewardSlot()) {
            reward->Setup(rewardIndex);
            reward->SetAmount(rewardAmount);
        }
        if (const auto name = _view->MissionNameText())
            SetMissionName(*name.Get(), missionNameKey,
                _missionService ? _missionService->GetMissionValue(missionIndex) : std::vector<int>());
    }
    Listen();
    Refresh();
}

void UI_InGameMissionRecordSlot::Refresh()
{
    if (!_view || !_missionService)
        return;
    const bool cleared = _missionService->IsCleared(_missionIndex);
    const int maximum = _missionService->GetMaxProgress(_missionIndex);
    // A cleared mission shows its maximum whatever the counter says: progress 3 of 5 reads 5/5
    // once cleared.
    _view->SetScore(cleared ? maximum : _missionService->GetProgress(_missionIndex), maximum);
    _view->SetCleared(cleared);
    // From here the base class ignores change events until Follow unfreezes the slot for its next
    // mission.
    _clearedFrozen = cleared;
}

} // namespace Morvane::Template
