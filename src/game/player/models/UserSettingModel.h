/*
 * Keeps the player's options in one struct, with an event for each option that has a setter. A
 * setter hands the field, the new value and its event to Change, so storing and announcing follow
 * one path for all options. Loading and resetting replace the data as a whole and then raise every
 * event through RaiseAll, which brings listeners up to date without asking what differs.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/core/localize/ELocalization.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

/// How the captain aims: on its own, or while the player holds.
enum class EAimBehaviorMode : int32_t { Auto = 0, Hold = 1 };
// Repeats the enumerators by name, so a new aim mode has to be added to both lists.
ENUM_NAMES(EAimBehaviorMode, Auto, Hold)

struct UserSettingData {
    // Full volume until the player or loaded data says otherwise.
    float _bgmSound = 1.0f;
    float _sfxSound = 1.0f;
    bool _showDamageFloating = true;
    bool _showEffect = true;
    bool _switchingRight = true;
    bool _showAimEffect = true;
    bool _isPush = true;
    bool _isVibration = true;
    bool _isCameraShake = true;
    EAimBehaviorMode _aimBehaviorMode = EAimBehaviorMode::Auto;
    // None means that no language has been chosen yet; code that reads Language() has to be ready
    // for it.
    ELocalization _language = ELocalization::None;
    // A new option belongs in this list too, next to the members already named here.
    FIELDS(UserSettingData, _bgmSound, _sfxSound, _showDamageFloating, _showEffect, _switchingRight, _showAimEffect,
        _isPush, _isVibration, _isCameraShake, _aimBehaviorMode, _language)
};

/// The options of the settings screen.
class UserSettingModel final : public UserModel<UserSettingData> {
public:
    explicit UserSettingModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    float BgmSound() const noexcept { return _data._bgmSound; }
    float SfxSound() const noexcept { return _data._sfxSound; }
    bool ShowDamageFloating() const noexcept { return _data._showDamageFloating; }
    bool ShowEffect() const noexcept { return _data._showEffect; }
    bool IsPush() const noexcept { return _data._isPush; }
    bool IsVibration() const noexcept { return _data._isVibration; }
    bool IsCameraShake() const noexcept { return _data._isCameraShake; }
    EAimBehaviorMode AimBehaviorMode() const noexcept { return _data._aimBehaviorMode; }
    ELocalization Language() const noexcept { return _data._language; }

    // The value is passed on as given: this class sets no range for either volume.
    void SetBgmSound(float value) { Change(_data._bgmSound, value, OnBgmSoundChanged); }
    void SetSfxSound(float value) { Change(_data._sfxSound, value, OnSfxSoundChanged); }
    void SetShowDamageFloating(bool value) { Change(_data._showDamageFloating, value, OnShowDamageFloatingChanged); }
    void SetShowEffect(bool value) { Change(_data._showEffect, value, OnShowEffectChanged); }
    void SetIsPush(bool value) { Change(_data._isPush, value, OnIsPushChanged); }
    void SetIsVibration(bool value) { Change(_data._isVibration, value, OnIsVibrationChanged); }
    void SetIsCameraShake(bool value) { Change(_data._isCameraShake, value, OnIsCameraShakeChanged); }
    void SetAimBehaviorMode(EAimBehaviorMode value) { Change(_data._aimBehaviorMode, value, OnAimBehaviorModeChanged); }
    void SetLanguage(ELocalization value) { Change(_data._language, value, OnLanguageChanged); }
    void ToggleAimMode()
    {
        // Goes through the setter so that OnAimBehaviorModeChanged is handled as for a direct
        // choice. Auto becomes Hold, and whatever is not Auto becomes Auto.
        SetAimBehaviorMode(
            _data._aimBehaviorMode == EAimBehaviorMode::Auto ? EAimBehaviorMode::Hold : EAimBehaviorMode::Auto);
    }

    // Listeners that subscribed before the load still hold earlier values, so they get all the
    // loaded ones here.
    void OnDataLoaded() override { RaiseAll(); }
    void ResetData() override
    {
        // Has to come before RaiseAll, which reads the values it sends from _data.
        _data = {};
        RaiseAll();
    }

    Engine::Event<float> OnBgmSoundChanged;
    Engine::Event<float> OnSfxSoundChanged;
    Engine::Event<bool> OnShowDamageFloatingChanged;
    Engine::Event<bool> OnShowEffectChanged;
    Engine::Event<bool> OnIsPushChanged;
    Engine::Event<bool> OnIsVibrationChanged;
    Engine::Event<bool> OnIsCameraShakeChanged;
    Engine::Event<EAimBehaviorMode> OnAimBehaviorModeChanged;
    Engine::Event<ELocalization> OnLanguageChanged;

private:
    // Sends the current values whether or not they changed, so a handler must cope with a value it
    // already has. An option with a new event needs a line here, or its listeners miss loads and
    // resets.
    void RaiseAll()
    {
        OnBgmSoundChanged.Raise(_data._bgmSound);
        OnSfxSoundChanged.Raise(_data._sfxSound);
        OnShowDamageFloatingChanged.Raise(_data._showDamageFloating);
        OnShowEffectChanged.Raise(_data._showEffect);
        OnIsPushChanged.Raise(_data._isPush);
        OnIsVibrationChanged.Raise(_data._isVibration);
        OnIsCameraShakeChanged.Raise(_data._isCameraShake);
        OnAimBehaviorModeChanged.Raise(_data._aimBehaviorMode);
        OnLanguageChanged.Raise(_data._language);
    }
};

} // namespace Morvane::Template
