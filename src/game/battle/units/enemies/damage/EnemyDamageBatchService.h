#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"

#include <cstdint>

namespace Morvane::Template {

class FrameBatchService;

/// The scene's way for enemy hits into the frame batch; a hit is dropped while the scene has no batch service.
class EnemyDamageBatchService final : public Engine::Component {
public:
    FIELDS(EnemyDamageBatchService)

    void Enqueue(Lockstep::EntityHandle target, Lockstep::Fixed damage, bool isCritical, Lockstep::Fixed hitX,
        Lockstep::Fixed hitY, int32_t attackerPlayerIndex, Lockstep::EntityHandle attackerEntity);
    /// Nothing to clear: entries leave at once.
    void Clear() { }

private:
    Engine::Ref<FrameBatchService> _frameBatch;
};

} // namespace Morvane::Template
