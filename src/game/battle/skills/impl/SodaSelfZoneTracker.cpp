/*
 * Matches zones reported by the simulation with the projectiles that display them, using the zone
 * entity's index as key. Reports arrive through a scan of the frame or through change events, and
 * both record a key once and queue it. Flush launches the queue, and TryAttach later fills the
 * empty slot when a projectile presents its key. Removal forgets a zone before ending its
 * projectile.
 */
#include "game/battle/skills/impl/SodaSelfZoneTracker.h"

#include "game/battle/projectiles/RandomSodaProjectile.h"
#include "game/battle/skills/impl/SodaThrowLauncher.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/SodaSelfZoneComponent.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

glm::vec2 ToFloat(Lockstep::FixedVector2 position)
{
    // The raw value has 16 fractional bits, so 98304 becomes 1.5.
    return { static_cast<float>(position.X.Raw) / 65536.0f, static_cast<float>(position.Y.Raw) / 65536.0f };
}

} // namespace

void SodaSelfZoneTracker::Add(int key, int sodaType, glm::vec2 position)
{
    // The empty reference marks the key as known. Callers check for the key first, because the
    // push below would queue a repeated zone twice.
    _zones.emplace(key, Engine::Ref<RandomSodaProjectile>());
    _pending.push_back({ key, sodaType, position });
}

void SodaSelfZoneTracker::CollectFromSim(const Lockstep::Frame& frame, Lockstep::EntityHandle ownerHero)
{
    frame.ForEach<SodaSelfZoneComponent>([&](Lockstep::EntityHandle entity, const SodaSelfZoneComponent& zone) {
        if (zone.OwnerHero == ownerHero && !_zones.contains(entity.Index))
            Add(entity.Index, zone.SodaType, ToFloat(zone.Position));
    });
}

void SodaSelfZoneTracker::HandleChanged(const EventSodaSelfZoneChangedEvent& e, Lockstep::EntityHandle ownerHero)
{
    const int key = e.ZoneEntity.Index;
    // Type 0 means the zone is gone. Ownership is not checked here, since Remove ignores keys this
    // tracker does not know.
    if (e.SodaType == 0) {
        Remove(key);
        return;
    }
    if (e.OwnerHero == ownerHero && !_zones.contains(key))
        Add(key, e.SodaType, ToFloat(e.Position));
}

void SodaSelfZoneTracker::Flush(SodaThrowLauncher& launcher, const std::array<float, 5>& buffRates,
    int activationSerial, int heroEntityIndex, const DamageInfo& damageInfo)
{
    // The queue is taken out before the loop, so a zone added while launching waits for the next
    // flush instead of disturbing the iteration.
    const std::vector<PendingZone> pending = std::move(_pending);
    _pending.clear();
    for (const PendingZone& zone : pending) {
        // A peer's soda type outside 1 to 5 would index past the rates.
        const int index = std::clamp(zone.SodaType - 1, 0, static_cast<int>(buffRates.size()) - 1);
        launcher.PlaceFixed(index, buffRates[static_cast<size_t>(index)], activationSerial, heroEntityIndex, zone.Key,
            zone.Position, damageInfo);
    }
}

bool SodaSelfZoneTracker::TryAttach(const Engine::Ref<RandomSodaProjectile>& zone, int key)
{
    const auto found = _zones.find(key);
    // Refuses an unknown key and a key that already has its projectile.
    if (found == _zones.end() || found->second)
        return false;
    found->second = zone;
    return true;
}

void SodaSelfZoneTracker::Detach(const Engine::Ref<RandomSodaProjectile>& zone)
{
    for (auto it = _zones.begin(); it != _zones.end(); ++it)
        if (it->second == zone) {
            _zones.erase(it);
            return;
        }
}

void SodaSelfZoneTracker::Remove(int key)
{
    const auto found = _zones.find(key);
    if (found == _zones.end())
        return;
    // The reference is copied because erasing destroys the map's own. The entry goes before
    // EndZone, so a Detach made from there would find nothing left to erase.
    const Engine::Ref<RandomSodaProjectile> zone = found->second;
    _zones.erase(found);
    std::erase_if(_pending, [key](const PendingZone& p) { return p.Key == key; });
    if (zone)
        zone->EndZone();
}

void SodaSelfZoneTracker::EndAll()
{
    _pending.clear();
    // Projectiles are gathered first and ended after the map is cleared, so a call back into the
    // tracker cannot break a running iteration.
    std::vector<Engine::Ref<RandomSodaProjectile>> attached;
    for (const auto& [key, zone] : _zones)
        if (zone)
            attached.push_back(zone);
    _zones.clear();
    for (const auto& zone : attached)
        zone->EndZone();
}

} // namespace Morvane::Template
