#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/IInGameMissionSlot.h"

#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class LocalizedText;
class UI_InGameMissionConditionSlot;
class UI_ItemSlotController;

/// A collect mission's slot as drawn: its reward, name, the spells to own with their check marks, and the cleared
/// label.
class UI_InGameMissionCollectSlotView final : public Engine::Component {
public:
    FIELDS(UI_InGameMissionCollectSlotView, _rewardSlot, _missionNameText, _clearLabel, _conditionSlots)

    Engine::Ref<UI_ItemSlotController> RewardSlot() const { return _rewardSlot; }
    Engine::Ref<LocalizedText> MissionNameText() const { return _missionNameText; }
    /// The first slots show the conditions, as many as there are slots; the rest are hidden.
    void SetConditions(const std::vector<InGameMissionConditionInfo>& conditions);
    void SetChecked(size_t condition, bool isChecked);
    void SetCleared(bool isCleared);

private:
    Engine::Ref<UI_ItemSlotController> _rewardSlot;
    Engine::Ref<LocalizedText> _missionNameText;
    Engine::Ref<Engine::Node> _clearLabel;
    std::vector<Engine::Ref<UI_InGameMissionConditionSlot>> _conditionSlots;
};

} // namespace Morvane::Template
