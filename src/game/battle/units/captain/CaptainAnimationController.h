#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/Component.h"
#include "game/battle/units/captain/ICaptainAnimation.h"
#include "game/battle/units/common/IAnimation.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class AnimationClip;
} // namespace Engine

namespace Morvane::Template {

class TweenPlayer;
class CaptainElementEffectHandler;

/// Loads the captain's skin under its skin root and plays the skin's clips: idle, two attacks, the death, the flight
/// and the tumble. Clips are named after the skin with fixed suffixes ("azure_idle", "azure_attack_1", ...).
class CaptainAnimationController final : public Engine::Component, public ICaptainAnimation, public IAnimation {
public:
    FIELDS(CaptainAnimationController, _skinRoot, _idleTweenPlayer, _facingTarget, _initialFacingIsRight)

    static constexpr std::array<const char*, 2> AttackTriggerNames { "attackTrigger_1", "attackTrigger_2" };
    static constexpr const char* IdleClipSuffix = "idle";
    static constexpr const char* EasterEggClipSuffix = "tumble";
    static constexpr std::array<const char*, 2> AttackClipSuffixes { "attack_1", "attack_2" };

    /// Raised after the facing flips.
    Engine::Event<> OnFacingChanged;

    /// Loads the skin's template unless it is the one shown; a newer request wins over one still loading.
    Engine::Task<> SetupSkinAsync(std::string animPrefabKey);
    bool IsSkinReady() const { return static_cast<bool>(_animator); }
    /// The loaded skin's element effects, or empty.
    const Engine::Ref<CaptainElementEffectHandler>& ElementEffectHandler() const { return _elementEffectHandler; }

    void PlayAttack(ESpellElement element) override;
    void SetFacing(int direction) override;
    void PlayDie() override;
    void SnapToDieEnd() override;
    void PlayFly() override;
    void PlayEasterEgg() override;
    void Clear() override;
    void Idle() override;

    const Engine::Ref<Engine::Node>& FacingTarget() const { return _facingTarget; }
    float EasterEggLength() const { return _easterEggLength; }
    float AttackLength() const { return _attackLength; }
    float AnimationSpeed() const { return _animationSpeed; }
    void SetAnimationSpeed(float speed);
    bool IsDead() const { return _isDead; }
    const std::string& CurrentSkinKey() const { return _currentSkinKey; }
    /// The first clip of the skin's controller whose name ends with `suffix`.
    std::shared_ptr<const Engine::AnimationClip> FindClip(const std::string& suffix) const;

protected:
    void OnCreate() override;

private:
    bool BeginDie();
    void ResetAttackTriggers();

    Engine::Ref<Engine::Node> _skinRoot;
    Engine::Ref<TweenPlayer> _idleTweenPlayer;
    Engine::Ref<Engine::Node> _facingTarget;
    bool _initialFacingIsRight = true;
    float _facingInitialSignX = 1;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<CaptainElementEffectHandler> _elementEffectHandler;
    std::string _currentSkinKey;
    Engine::Ref<Engine::Node> _skinInstance;
    bool _isDead = false;
    float _easterEggLength = 0;
    float _attackLength = 0;
    std::string _idleStateName; // empty when the skin has no idle clip
    float _animationSpeed = 1;
    Engine::SortingGroup _sortingGroup; // keeps the captain's parts together among other units
};

} // namespace Morvane::Template
