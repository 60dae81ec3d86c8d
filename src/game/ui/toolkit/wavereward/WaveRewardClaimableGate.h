#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/wavereward/WaveRewardClaimPolicy.h"

namespace Morvane::Template {

/// The lobby's reward box: open while some wave reward can be claimed, closed otherwise. Expects the player's data
/// loaded when it is created.
class WaveRewardClaimableGate final : public Engine::Component {
public:
    FIELDS(WaveRewardClaimableGate, _openedBox, _closedBox)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void HandleLastClaimedIndexChanged(const EDifficultyLevel& difficulty, const int& slotIndex);
    void HandleHighestStageChanged(const int& stage);

    Engine::Ref<Engine::Node> _openedBox;
    Engine::Ref<Engine::Node> _closedBox;
    WaveRewardClaimPolicy _claimPolicy;
    Engine::Ref<UserLobbyRewardModel> _userLobbyRewardModel;
    Engine::Ref<UserStageRecordModel> _userStageRecordModel;
    Engine::Ref<UserInGameRecordModel> _userInGameRecordModel;
};

} // namespace Morvane::Template
