#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Node;
namespace UI {
class Label;
class Slider;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class LocalizedText;
class UI_ItemSlotController;

/// A counting mission's slot as drawn: its reward, name, a bar and "score/most", and the cleared label.
class UI_InGameMissionRecordSlotView final : public Engine::Component {
public:
    FIELDS(UI_InGameMissionRecordSlotView, _rewardSlot, _missionNameText, _clearLabel, _scoreSlider, _scoreText)

    Engine::Ref<UI_ItemSlotController> RewardSlot() const { return _rewardSlot; }
    Engine::Ref<LocalizedText> MissionNameText() const { return _missionNameText; }
    void SetScore(int score, int maximum);
    void SetCleared(bool isCleared);

private:
    Engine::Ref<UI_ItemSlotController> _rewardSlot;
    Engine::Ref<LocalizedText> _missionNameText;
    Engine::Ref<Engine::Node> _clearLabel;
    Engine::Ref<Engine::UI::Slider> _scoreSlider;
    Engine::Ref<Engine::UI::Label> _scoreText;
};

} // namespace Morvane::Template
