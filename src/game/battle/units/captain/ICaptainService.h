#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace Morvane::Template {

class ICaptain;
class CaptainController;
template <typename T> class IFactory;

/// The battle's captain views, one per player slot, made and moved by the simulation's captain events. Slots are
/// zero-based; `OnSpellExecuted` takes the one-based player number.
class ICaptainService {
public:
    /// Raised with the slot of a captain that has just become visible.
    virtual Engine::Event<int32_t>& OnCaptainAppeared() = 0;
    virtual Engine::Task<> Initialize(std::shared_ptr<IFactory<ICaptain>> factory) = 0;
    /// Completes at once: captains appear only through the simulation.
    virtual Engine::Task<> SpawnCaptain(int32_t commanderIdx) = 0;
    /// The local player's captain, or empty.
    virtual Engine::Ref<ICaptain> CurrentCaptain() const = 0;
    virtual void OnSpellExecuted(
        int32_t spellIndex, int32_t skillIndex, int32_t playerIndex, Lockstep::EntityHandle targetEntity)
        = 0;
    /// `newQuantumPos` in simulation units.
    virtual void OnCaptainMoved(Lockstep::EntityHandle entity, int32_t playerIndex, const glm::vec3& newQuantumPos) = 0;
    virtual Engine::Ref<ICaptain> GetCaptainByPlayerIndex(int32_t playerIndex) const = 0;
    virtual Engine::Ref<CaptainController> GetCaptainController(int32_t playerIndex) const = 0;
    virtual void Clear() = 0;

protected:
    ~ICaptainService() = default;
};

} // namespace Morvane::Template
