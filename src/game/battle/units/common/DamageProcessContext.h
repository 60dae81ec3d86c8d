/*
 * Keeps two separate copies of a hit, so that the current one can be rewritten while the origin
 * stays as it was, along with a cancel flag, a hit direction and the target's debuff handler.
 * `Setup` resets all of these, while the other setters change only a part, so reusing a context
 * for another hit starts with `Setup`.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DamageInfo.h"

namespace Morvane::Template {

class IDebuffHandler;

/// Carries one hit through a chain of processors: the hit as it arrived and as changed so far.
class DamageProcessContext {
public:
    DamageProcessContext() = default;
    // Fills only the current hit; the origin stays a default record until `Setup` or
    // `SetOriginDamageInfo` is called.
    explicit DamageProcessContext(const DamageInfo& info)
        : _damageInfo(info)
    {
    }

    /// Starts over with `info` as both the origin and the current hit.
    void Setup(const DamageInfo& info)
    {
        _originDamageInfo = info;
        _damageInfo = info;
        // The handler belongs to the previous hit's target, so a new one has to be set after
        // `Setup`, not before.
        _targetStatusHandler.Reset();
        _isCancelled = false;
        _hitDir = EHitDirection::None;
    }
    // Also lifts a cancellation, which `ReplaceDamageInfo` and `SetDamageInfo` leave in place.
    void SetCurrentDamageInfo(const DamageInfo& info)
    {
        _damageInfo = info;
        _isCancelled = false;
    }
    void ReplaceDamageInfo(const DamageInfo& info) { _damageInfo = info; }

    const DamageInfo& OriginDamageInfo() const { return _originDamageInfo; }
    void SetOriginDamageInfo(const DamageInfo& info) { _originDamageInfo = info; }
    // Refers to the context's own record, so a reference held across a setter shows the new hit.
    const DamageInfo& GetDamageInfo() const { return _damageInfo; }
    void SetDamageInfo(const DamageInfo& info) { _damageInfo = info; }
    bool IsCancelled() const { return _isCancelled; }
    void SetIsCancelled(bool cancelled) { _isCancelled = cancelled; }
    EHitDirection EHitDir() const { return _hitDir; }
    void SetEHitDir(EHitDirection direction) { _hitDir = direction; }
    const Engine::Ref<IDebuffHandler>& TargetStatusHandler() const { return _targetStatusHandler; }
    void SetTargetStatusHandler(const Engine::Ref<IDebuffHandler>& handler) { _targetStatusHandler = handler; }

private:
    DamageInfo _originDamageInfo;
    DamageInfo _damageInfo;
    bool _isCancelled = false;
    EHitDirection _hitDir = EHitDirection::None;
    Engine::Ref<IDebuffHandler> _targetStatusHandler;
};

} // namespace Morvane::Template
