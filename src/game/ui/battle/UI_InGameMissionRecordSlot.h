#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/UI_InGameMissionSlotBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

class LocalizedText;
class UI_InGameMissionRecordSlotView;

/// A counting mission of the mission popup, live until it is cleared; a cleared one shows its target reached and
/// no longer changes.
class UI_InGameMissionRecordSlot final : public UI_InGameMissionSlotBase {
public:
    FIELDS(UI_InGameMissionRecordSlot, _view)

    void Setup(int missionIndex, int rewardIndex, int rewardAmount, const std::string& missionNameKey) override;
    void Refresh() override;

    /// The mission's name with its numbers: each value becomes a parameter, then the key is set.
    static void SetMissionName(LocalizedText& text, const std::string& key, const std::vector<int>& values);

private:
    Engine::Ref<UI_InGameMissionRecordSlotView> _view;
};

} // namespace Morvane::Template
