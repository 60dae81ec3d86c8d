#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonView.h"

#include <cstdint>
#include <optional>

namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class BountyEventChannel;

/// The bounty tab: the local player's bounty cooldown as a countdown with a draining fill, and a notice while none
/// runs. The countdown runs on game time.
class UI_MenuTabButton_BountyController final : public UI_MenuTabButtonController {
    FIELDS(UI_MenuTabButton_BountyController, _cooldownPanel, _cooldownLabel, _cooldownText, _cooldownFillImage,
        _notiObject)

public:
    void SetCooldownVisible(bool visible);
    void StartCooldown(float coolTime);
    void HandleCooldownStarted(const float& coolTime);
    void UpdateCooldownText(int32_t seconds);
    void UpdateCooldownFill();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    Engine::Task<> CountdownAsync(Engine::CancellationToken token);
    Engine::Task<> StartupCheckAsync();

    Engine::Ref<Engine::Node> _cooldownPanel;
    Engine::Ref<Engine::Node> _cooldownLabel;
    Engine::Ref<Engine::UI::Label> _cooldownText;
    Engine::Ref<Engine::UI::Image> _cooldownFillImage;
    Engine::Ref<Engine::Node> _notiObject;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    std::optional<Engine::CancellationSource> _cooldownCts;
    float _cooldownRemain = 0;
    float _cooldownTotal = 0;
};

} // namespace Morvane::Template
