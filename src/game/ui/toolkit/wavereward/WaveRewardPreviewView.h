#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/wavereward/WaveRewardClaimPolicy.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class LocalizedText;
class PopupEventChannel;
class UI_ItemSlotController;
class UserInGameModel;

/// The lobby's preview of the next wave reward on the chosen difficulty, or, once that difficulty is fully claimed,
/// a way on to the next one. Expects the player's data loaded when it is created; with none at all it shows a new
/// player's first reward.
class WaveRewardPreviewView final : public Engine::Component {
public:
    FIELDS(WaveRewardPreviewView, _rewardPanel, _nextDifficultyPanel, _noMorePanel, _rewardSlot, _nextWaveText,
        _nextDifficultyButton)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    /// The lobby's difficulty capped at Hell; anything below Hard reads as Normal.
    EDifficultyLevel BaseDifficulty() const;
    void ShowOnly(const Engine::Ref<Engine::Node>& panel);
    void HandleNextDifficultyClicked();
    void HandleLastClaimedIndexChanged(const EDifficultyLevel& difficulty, const int& slotIndex);
    void HandleHighestStageChanged(const int& stage);
    void HandleDifficultyChanged(const EDifficultyLevel& difficulty);

    Engine::Ref<Engine::Node> _rewardPanel;
    Engine::Ref<Engine::Node> _nextDifficultyPanel;
    Engine::Ref<Engine::Node> _noMorePanel;
    Engine::Ref<UI_ItemSlotController> _rewardSlot;
    Engine::Ref<LocalizedText> _nextWaveText;
    Engine::Ref<Engine::UI::Button> _nextDifficultyButton;
    WaveRewardClaimPolicy _claimPolicy;
    Engine::Ref<UserLobbyRewardModel> _userLobbyRewardModel;
    Engine::Ref<UserStageRecordModel> _userStageRecordModel;
    Engine::Ref<UserInGameRecordModel> _userInGameRecordModel;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
};

} // namespace Morvane::Template
