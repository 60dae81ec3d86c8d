#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IMembershipService;
class TimeScaleEventChannel;
class ToastEventChannel;
class UI_InGameSpeedButtonView;
class UserInfoModel;

/// Switches the battle between normal speed and the boost. The speed lives in the simulation: a tap only sends the
/// command, and the button changes when the simulation reports the new speed, on every client of the match. Only a
/// VVIP member or a player with a speed ticket reserved for this match may switch; after each change the button
/// rests for a few seconds of real time.
class UI_InGameSpeedButtonController final : public Engine::Component {
public:
    FIELDS(UI_InGameSpeedButtonController, _view, _cooldownDuration)

    static constexpr float NormalSpeed = 1.0f;
    static constexpr float BoostSpeed = 1.7f;
    static constexpr const char* VvipOnlyToastKey = "toast_speed_vvip_only";
    static constexpr const char* SpeedNormalToastKey = "toast_speed_change_1x";
    static constexpr const char* SpeedBoostToastKey = "toast_speed_change_2x";

    void HandleSpeedButtonClick();
    void HandleGameSpeedChanged(const float& speed);
    void HandleGameSpeedSynced(const float& speed);
    void SyncSpeedFromSimulation();
    void StartCooldown();

    float CurrentSpeed() const noexcept { return _currentSpeed; }
    bool IsCooldown() const noexcept { return _isCooldown; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void EndCooldown();
    void ShowSpeed();

    Engine::Ref<UI_InGameSpeedButtonView> _view;
    float _cooldownDuration = 3.0f; // seconds, real time
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<IMembershipService> _membershipService;
    Engine::Ref<UserInfoModel> _userInfoModel;
    float _currentSpeed = 1.0f;
    // The last speed above 0: what the button shows while the tutorial holds the battle still.
    float _runningSpeed = 1.0f;
    float _cooldownTimer = 0;
    bool _isCooldown = false;
};

} // namespace Morvane::Template
