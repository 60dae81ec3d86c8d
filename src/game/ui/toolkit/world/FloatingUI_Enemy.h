#pragma once

#include "game/battle/units/common/DamageInfo.h"
#include "game/ui/toolkit/world/FloatingUI.h"

#include <string_view>

namespace Morvane::Template {

/// A damage number over an enemy, abbreviated ("1.23K"); it keeps the hit it shows.
class FloatingUI_Enemy : public FloatingUI {
public:
    FIELDS(FloatingUI_Enemy)

    void SetValueText(int64_t value) override { SetAbbreviatedText(value); }
    void Setup(const DamageInfo& damageInfo, bool isCritical);
    /// An HTML colour ("#ff0000" or a name); one that does not parse leaves the colour as it is.
    void SetDamageColor(std::string_view html);

    const DamageInfo& GetDamageInfo() const { return _damageInfo; }

private:
    DamageInfo _damageInfo;
};

/// A damage number in PvP: it pops up from a scattered point, falls while drifting to the side it scattered to,
/// shrinks from its pop scale and fades.
class FloatingUI_PvpDamage final : public FloatingUI {
public:
    FIELDS(FloatingUI_PvpDamage, _scatterRadius, _popDistance, _popDuration, _dropDistance, _dropDuration,
        _driftDistance, _fadeDelay, _popScale, _popScaleDuration)

    void SetValueText(int64_t value) override { SetAbbreviatedText(value); }
    void PlayAnimation() override;

protected:
    void OnDisable() override;
    /// The scatter may take it up by its radius, and it pops up from there.
    float RiseAbove() const override { return _scatterRadius + _popDistance; }

private:
    float _scatterRadius = 22;
    float _popDistance = 26;
    float _popDuration = 0.12f;
    float _dropDistance = 70;
    float _dropDuration = 0.55f;
    glm::vec2 _driftDistance { 6, 26 }; // the least and the most
    float _fadeDelay = 0.25f;
    float _popScale = 1.35f;
    float _popScaleDuration = 0.14f;
};

} // namespace Morvane::Template
