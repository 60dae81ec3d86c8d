/*
 * Carries requests to create and remove effects from game code to whoever listens. A spawned
 * effect comes back through the callback, not as a return value, so a caller that wants to destroy
 * it later must keep the reference it receives there.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class IEffect;

/// Requests to spawn and remove visual effects; the effect service serves them.
class EffectEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<EEffectType, glm::vec3, Callback<void(Engine::Ref<IEffect>)>> OnSpawnEffect;
    ChannelEvent<Engine::Ref<IEffect>> OnDestroyEffect;

    void SpawnEffect(
        EEffectType type, const glm::vec3& position, const Callback<void(Engine::Ref<IEffect>)>& onComplete) const
    {
        OnSpawnEffect.Raise(type, position, onComplete);
    }
    void DestroyEffect(const Engine::Ref<IEffect>& effect) const { OnDestroyEffect.Raise(effect); }
};

} // namespace Morvane::Template
