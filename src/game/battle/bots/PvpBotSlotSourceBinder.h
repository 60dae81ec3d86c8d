#pragma once

#include "engine/base/Ref.h"
#include "game/battle/bots/BotPersonaLevels.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/battle/bots/replay/BotReplayOwnerProfile.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Morvane::Template {

struct BotProfileResolver;
class BotReplayOwnerData;
class PvpBotOwnerStore;
class SpecData_HeroDef;
class StatCalculator;

/// Binds the stat sources of a PvP bot lane: the fetched owner of its recording, or the persona the match seed
/// gives the lane. Run by the remote-player registrar when it first sees a bot lane and again whenever the lane's
/// owner fetch settles; a pending fetch leaves the lane on the calculator's defaults.
class PvpBotSlotSourceBinder final {
public:
    PvpBotSlotSourceBinder(Engine::Ref<StatCalculator> statCalculator, std::shared_ptr<SpecData_HeroDef> specHeroDef,
        std::shared_ptr<const BotProfileResolver> botProfileResolver, Engine::Ref<PvpBotOwnerStore> ownerStore);
    ~PvpBotSlotSourceBinder();

    void Bind(int slot, int32_t pvpBotSeed);

private:
    struct Bound {
        Engine::Owned<BotReplayOwnerProfile> Owner;
        Engine::Owned<RemoteSlotBonusSource> Bonus;
        Engine::Owned<BotPersonaLevels> Persona;
    };

    void BindOwner(int slot, const BotReplayOwnerData& owner);
    void BindSeedProfile(int slot, int32_t seed);

    Engine::Ref<StatCalculator> _statCalculator;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<const BotProfileResolver> _botProfileResolver;
    Engine::Ref<PvpBotOwnerStore> _ownerStore;
    /// What each lane's registration points at, kept alive while registered.
    std::map<int, Bound> _bound;
};

} // namespace Morvane::Template
