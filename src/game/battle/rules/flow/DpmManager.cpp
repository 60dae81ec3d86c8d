/*
 * Answers damage queries from three sources in a fixed order: the totals frozen at match end, then
 * the simulation's current frame, then a tally built from damage events. The event channel is
 * looked up once in OnCreate, and listening to it follows enable and disable, while the tally
 * itself lasts until Clear.
 */
#include "game/battle/rules/flow/DpmManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/DpmEventChannel.h"
#include "game/core/events/EventHub.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"

namespace Morvane::Template {
REGISTER_COMPONENT(DpmManager);

void DpmManager::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _dpmEventChannel = hub->GetEvent<DpmEventChannel>();
}

void DpmManager::OnEnable()
{
    if (_dpmEventChannel)
        _dpmEventChannel->OnDamageDealt.Subscribe(this, &DpmManager::HandleDamageDealt);
}

void DpmManager::OnDisable()
{
    if (_dpmEventChannel)
        _dpmEventChannel->OnDamageDealt.Unsubscribe(this, &DpmManager::HandleDamageDealt);
}

Engine::Task<> DpmManager::Initialize()
{
    Clear();
    co_return;
}

void DpmManager::Clear()
{
    _damageByPlayer.clear();
    _finalSnapshot.fill(-1);
    _hasFinalSnapshot = false;
}

// Negative indexes and non-positive damage are dropped, so an entry can only grow between clears.
void DpmManager::HandleDamageDealt(const Engine::Ref<IUnit>&, int32_t playerIndex, int64_t damage)
{
    if (playerIndex >= 0 && damage > 0)
        _damageByPlayer[playerIndex] += damage;
}

int64_t DpmManager::ReadQuantumDamage(int32_t slot)
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return -1;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    return frame ? PlayerResourceMutation::ReadDamage(*frame, slot) : -1;
}

int64_t DpmManager::GetPlayerTotalDamage(int32_t playerIndex) const
{
    if (playerIndex < 0)
        return 0;
    // An index past the last slot skips the snapshot and the simulation and is looked up in the
    // tally alone.
    if (_hasFinalSnapshot && playerIndex < SLOT_COUNT && _finalSnapshot[size_t(playerIndex)] >= 0)
        return _finalSnapshot[size_t(playerIndex)];
    if (const int64_t simulated = ReadQuantumDamage(playerIndex); simulated >= 0)
        return simulated;
    const auto found = _damageByPlayer.find(playerIndex);
    return found == _damageByPlayer.end() ? 0 : found->second;
}

int64_t DpmManager::GetTotalDamage() const
{
    int64_t total = 0;
    if (_hasFinalSnapshot) {
        for (const int64_t entry : _finalSnapshot)
            total += entry >= 0 ? entry : 0;
        return total;
    }
    // One answering slot is enough to use the simulation for the whole sum, so it is never mixed
    // with the tally: readings of 300, -1, 200 and -1 give 500.
    bool answered = false;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (const int64_t simulated = ReadQuantumDamage(slot); simulated >= 0) {
            answered = true;
            total += simulated;
        }
    if (answered)
        return total;
    for (const auto& [slot, damage] : _damageByPlayer)
        total += damage;
    return total;
}

float DpmManager::GetPlayerDpmPercent(int32_t playerIndex) const
{
    const int64_t total = GetTotalDamage();
    // Avoids dividing by zero before any damage is dealt; afterwards 250 of 1000 gives 25.
    if (total < 1)
        return 0;
    return float(GetPlayerTotalDamage(playerIndex)) / float(total) * 100.0f;
}

void DpmManager::CaptureFinalSnapshot()
{
    // The first successful capture holds until Clear, so damage dealt later cannot change the
    // result.
    if (_hasFinalSnapshot)
        return;
    bool answered = false;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
        const int64_t simulated = ReadQuantumDamage(slot);
        answered = answered || simulated >= 0;
        _finalSnapshot[size_t(slot)] = simulated >= 0 ? simulated : 0;
    }
    // If no slot answered, the zeros written above are turned back into -1 and the flag stays
    // down, so a later call can try again.
    if (answered)
        _hasFinalSnapshot = true;
    else
        _finalSnapshot.fill(-1);
}

} // namespace Morvane::Template
