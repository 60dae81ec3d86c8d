#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EntityHandle.h"

#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

struct EventSodaSelfZoneChangedEvent;
namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class RandomSodaProjectile;
class SodaThrowLauncher;
struct DamageInfo;

/// The soda hero's fixed self zones: pairs each zone the simulation keeps with the projectile that shows it. A zone is
/// known and pending when the simulation reports it, placed when flushed, attached when its projectile arrives; each
/// key holds at most one projectile.
class SodaSelfZoneTracker final {
public:
    struct PendingZone {
        int Key = 0;
        int SodaType = 0; // 1 to 5
        glm::vec2 Position { 0.0f }; // simulation units
    };

    void CollectFromSim(const Lockstep::Frame& frame, Lockstep::EntityHandle ownerHero);
    void HandleChanged(const EventSodaSelfZoneChangedEvent& e, Lockstep::EntityHandle ownerHero);
    void Flush(SodaThrowLauncher& launcher, const std::array<float, 5>& buffRates, int activationSerial,
        int heroEntityIndex, const DamageInfo& damageInfo);
    bool TryAttach(const Engine::Ref<RandomSodaProjectile>& zone, int key);
    void Detach(const Engine::Ref<RandomSodaProjectile>& zone);
    void Remove(int key);
    void EndAll();

    size_t KnownCount() const noexcept { return _zones.size(); }
    size_t PendingCount() const noexcept { return _pending.size(); }

private:
    void Add(int key, int sodaType, glm::vec2 position);

    std::map<int, Engine::Ref<RandomSodaProjectile>> _zones; // an empty projectile: known, not attached yet
    std::vector<PendingZone> _pending;
};

} // namespace Morvane::Template
