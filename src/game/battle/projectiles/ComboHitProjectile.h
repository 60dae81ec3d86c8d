#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

/// A one-two strike: a short first hit window, a pause, and a short second window; a plain combo hits once in each
/// and completes at the second hit or when the second window closes. It flies as the base does (a template of speed 0
/// stands still). Every client runs the windows; only a local copy deals damage.
class ComboHitProjectile : public ProjectileController {
public:
    FIELDS(ComboHitProjectile, _initialDelay, _firstWindowDuration, _intervalBetweenHits, _secondWindowDuration)

    bool IsFirstWindowEnded() const noexcept { return _firstWindowEnded; }
    bool IsSecondWindowActive() const noexcept { return _secondWindowActive; }

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnHit(Engine::Collider2D& collider) override;
    void OnCompleted() override;
    void OnHitLimitReached() override { }
    void OnDestroy() override;

    /// Hits leave the windows open until they time out.
    virtual bool IsMultiHit() const { return false; }
    /// Opens the windows; the claw first moves onto its enemy.
    void StartCombo();
    int32_t ComboGeneration() const noexcept { return _comboGeneration; }

private:
    Engine::Task<> StartFirstWindowAfterAsync(float delay, int32_t combo);
    Engine::Task<> FirstWindowTimeoutAsync(int32_t combo);
    void EndFirstWindow();
    Engine::Task<> StartSecondWindowAfterAsync(float delay, int32_t combo);
    Engine::Task<> SecondWindowTimeoutAsync(int32_t combo);
    bool IsCombo(int32_t combo) const noexcept { return combo == _comboGeneration; }

    float _initialDelay = 0.0f; // seconds of game time
    float _firstWindowDuration = 0.2f;
    float _intervalBetweenHits = 0.5f;
    float _secondWindowDuration = 0.2f;

    int32_t _comboGeneration = 0; // a wait of an earlier combo finds it moved on
    bool _firstWindowEnded = false;
    bool _secondWindowActive = false;
};

} // namespace Morvane::Template
