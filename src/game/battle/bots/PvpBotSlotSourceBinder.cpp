/*
 * Swaps the level and bonus sources that the stat calculator uses for one slot. Each bind first
 * withdraws what the slot had, then registers either the fetched owner's profile or a persona
 * picked from the seed, and last notifies the calculator. The map owns the registered objects, so
 * a slot's registrations and its map entry have to change together.
 */
#include "game/battle/bots/PvpBotSlotSourceBinder.h"

#include "game/battle/bots/BotPersonaLevels.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/bots/replay/BotReplayOwnerData.h"
#include "game/battle/bots/replay/BotReplayOwnerProfile.h"
#include "game/battle/bots/replay/PvpBotOwnerStore.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/StatCalculator.h"

namespace Morvane::Template {

PvpBotSlotSourceBinder::PvpBotSlotSourceBinder(Engine::Ref<StatCalculator> statCalculator,
    std::shared_ptr<SpecData_HeroDef> specHeroDef, std::shared_ptr<const BotProfileResolver> botProfileResolver,
    Engine::Ref<PvpBotOwnerStore> ownerStore)
    : _statCalculator(std::move(statCalculator))
    , _specHeroDef(std::move(specHeroDef))
    , _botProfileResolver(std::move(botProfileResolver))
    , _ownerStore(std::move(ownerStore))
{
}

PvpBotSlotSourceBinder::~PvpBotSlotSourceBinder() = default;

void PvpBotSlotSourceBinder::Bind(int slot, int32_t pvpBotSeed)
{
    if (!_statCalculator)
        return;
    // Withdrawn before the erase below, because the map entry owns the objects these registrations
    // refer to.
    _statCalculator->UnregisterHeroLevelProvider(slot);
    _statCalculator->UnregisterSpellLevelProvider(slot);
    _statCalculator->UnregisterSlotBonusSource(slot);
    _bound.erase(slot);
    const EPvpBotOwnerState state = _ownerStore ? _ownerStore->GetState(slot) : EPvpBotOwnerState::None;
    // The old sources are already gone here, and no notification is sent until a later Bind finds
    // the fetch settled.
    if (state == EPvpBotOwnerState::Pending)
        return;
    // A resolved state with a null owner still falls back to the seed persona, as does a missing
    // store.
    const std::shared_ptr<const BotReplayOwnerData> owner
        = state == EPvpBotOwnerState::Resolved ? _ownerStore->GetOwner(slot) : nullptr;
    if (owner)
        BindOwner(slot, *owner);
    else
        BindSeedProfile(slot, pvpBotSeed);
    _statCalculator->NotifySlotSourcesRegistered(slot);
}

void PvpBotSlotSourceBinder::BindOwner(int slot, const BotReplayOwnerData& owner)
{
    Bound& bound = _bound[slot];
    bound.Owner = Engine::New<BotReplayOwnerProfile>(owner, _specHeroDef);
    _statCalculator->RegisterHeroLevelProvider(slot, Engine::Ref<IHeroLevelProvider>(bound.Owner));
    _statCalculator->RegisterSpellLevelProvider(slot, Engine::Ref<ISpellLevelProvider>(bound.Owner));
    if (!bound.Owner->BonusSnapshot())
        return;
    // The bonus source refers to the owner profile in the same entry. Bound declares Owner first,
    // so it is destroyed after Bonus.
    bound.Bonus = Engine::New<RemoteSlotBonusSource>(
        *bound.Owner->BonusSnapshot(), Engine::Ref<IHeroLevelProvider>(bound.Owner));
    _statCalculator->RegisterSlotBonusSource(slot, bound.Bonus.Get());
}

void PvpBotSlotSourceBinder::BindSeedProfile(int slot, int32_t seed)
{
    const std::optional<BotProfileData> persona
        = _botProfileResolver ? _botProfileResolver->GetPvpProfileDataForSlot(slot, seed) : std::nullopt;
    if (!persona)
        return;
    // The entry is created only after a persona is found, so a slot without one adds nothing to
    // the map.
    Bound& bound = _bound[slot];
    bound.Persona = Engine::New<BotPersonaLevels>(*persona);
    _statCalculator->RegisterHeroLevelProvider(slot, Engine::Ref<IHeroLevelProvider>(bound.Persona));
    _statCalculator->RegisterSpellLevelProvider(slot, Engine::Ref<ISpellLevelProvider>(bound.Persona));
}

} // namespace Morvane::Template
