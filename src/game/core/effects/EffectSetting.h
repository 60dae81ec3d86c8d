#pragma once

#include "engine/base/Event.h"
#include "engine/scene/DataAsset.h"

namespace Morvane::Template {

/// Whether effects and floating damage numbers are shown, kept in step with the player's settings.
class EffectSetting final : public Engine::DataAsset {
public:
    bool IsEffectVisible() const { return _isEffectVisible; }
    bool IsDamageVisible() const { return _isDamageVisible; }
    /// Each raises its event also when the value did not change.
    void SetEffectVisible(bool visible)
    {
        _isEffectVisible = visible;
        OnEffectSettingChanged.Raise();
    }
    void SetDamageVisible(bool visible)
    {
        _isDamageVisible = visible;
        OnDamageSettingChanged.Raise();
    }

    Engine::Event<> OnEffectSettingChanged;
    Engine::Event<> OnDamageSettingChanged;

private:
    bool _isEffectVisible = true;
    bool _isDamageVisible = true;
};

} // namespace Morvane::Template
