/*
 * Declares a component that keeps two separately cancellable tasks, one for the countdown and
 * bubble and one for the check after enabling.
 */
#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class BountyEventChannel;

/// A bubble that pops up for a few seconds whenever the local player's bounty cooldown ends.
class UI_BountyReadyBubble final : public Engine::Component {
public:
    FIELDS(UI_BountyReadyBubble, _bubbleObject, _showDuration)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleCooldownStarted(const float& coolTime);
    void RestartFlow(float remain);
    Engine::Task<> FlowAsync(float remain, Engine::CancellationToken token);
    Engine::Task<> StartupCheckAsync(Engine::CancellationToken token);
    void SetBubbleVisible(bool visible);

    Engine::Ref<Engine::Node> _bubbleObject;
    float _showDuration = 3; // seconds, real time
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    // Empty until the first flow; replaced on each restart, after the previous source is
    // cancelled.
    std::optional<Engine::CancellationSource> _flowCts;
    std::optional<Engine::CancellationSource> _initCheckCts;
    // Set by the cooldown event and cleared on enable; once true, a waiting startup check stops
    // without starting a flow.
    bool _flowStartedByEvent = false;
};

} // namespace Morvane::Template
