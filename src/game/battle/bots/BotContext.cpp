/*
 * Builds the state that one bot's decisions share and answers their common questions about time,
 * free cells, preferred heroes and the opening phase. The constructor fixes the mode, profile,
 * services and seed for the context's lifetime, while preferences, play type and plans are set
 * afterwards. The queries read the current map, inventory and sets on each call, so their answers
 * can change from one tick to the next.
 */
#include "game/battle/bots/BotContext.h"

#include "engine/base/Time.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

#include <stdexcept>

namespace Morvane::Template {

namespace {

// Without a frame, or with a configuration of another type, the answer is false. The constructor
// stores it in a const member, so the frame must exist before the context is built for PvP to be
// recognised.
bool ReadIsPvp()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    return config && config->IsPvpMode;
}

std::optional<SpellChanceProvider> MakeChanceProvider(const std::shared_ptr<SpecDataManager>& specs)
{
    if (!specs)
        return std::nullopt;
    return SpellChanceProvider(
        specs->GetSpecData<SpecData_InGameSpellChance>(), specs->GetSpecData<SpecData_PvPInGameSpellChance>(), nullptr);
}

// Returns the same reference it was given, so the check can run inside the initialiser list and
// stop construction before `SlotEffects` is built on a null calculator.
const Engine::Ref<StatCalculator>& Required(const Engine::Ref<StatCalculator>& statCalculator)
{
    if (!statCalculator)
        throw std::logic_error("BotContext: statCalculator가 null입니다.");
    return statCalculator;
}

} // namespace

// Members are initialised in the order the class declares them. The chance provider reads the
// member `SpecManager`, since the parameter of that name has been moved from by then, and
// `SlotEffects` needs `StatCalculator` set first. Reordering the declarations would break both.
BotContext::BotContext(int playerIndex, BotBehaviorProfile profile, BotPerception perception, BotInventory inventory,
    BotMemory memory, std::shared_ptr<SpecDataManager> specManager, Engine::Ref<IMapService> mapService,
    Engine::Ref<Morvane::Template::StatCalculator> statCalculator, int32_t seed, int intelligencePercent)
    : PlayerIndex(playerIndex)
    , IsPvp(ReadIsPvp())
    , Perception(perception)
    , Inventory(std::move(inventory))
    , Memory(memory)
    , Profile(std::move(profile))
    , Random(seed)
    , SpecManager(std::move(specManager))
    , SpellChanceProvider(MakeChanceProvider(SpecManager))
    , IntelligencePercent(std::clamp(intelligencePercent, 0, 100))
    , Intelligence(intelligencePercent)
    , MapService(std::move(mapService))
    , StatCalculator(Required(statCalculator))
    , SlotEffects(StatCalculator, playerIndex)
{
}

float BotContext::Now()
{
    return static_cast<float>(GameSpeedHelper::MatchTime().value_or(Engine::Time::ScaledTime()));
}

bool BotContext::HasFreeHeroCell() const
{
    if (!MapService)
        return false;
    for (const Engine::Ref<MapCell>& cell : MapService->GetCellsForArea(PlayerIndex))
        if (cell && cell->IsAvailable() && cell->IsUsable())
            return true;
    return false;
}

bool BotContext::HeroMaterialsHeld() const
{
    // The map is tested here as well because `HasFreeHeroCell` also returns false without one,
    // which would otherwise read as a full area and release the materials.
    return !MapService || HasFreeHeroCell();
}

bool BotContext::IsPreferredHero(int heroIndex) const
{
    // A restricted pool with an empty set prefers no hero at all, while an unrestricted one with
    // an empty set accepts every hero.
    if (RestrictSummonPoolToPreferred || !PreferredHeroIndices.empty())
        return PreferredHeroIndices.count(heroIndex) > 0;
    return true;
}

void BotContext::SetPlayType(EBotPlayType playType, std::shared_ptr<PlayTypeDecisionParameters> parameters)
{
    // Cleared before anything else, so a second call replaces the earlier support lists instead of
    // adding to them.
    SupportHeroIndices.clear();
    SupportSpellIndices.clear();
    if (playType == EBotPlayType::None || !parameters) {
        PlayType = EBotPlayType::None;
        PlayTypeParams.reset();
        return;
    }
    PlayType = playType;
    SupportHeroIndices.insert(parameters->SupportHeroIndices().begin(), parameters->SupportHeroIndices().end());
    SupportSpellIndices.insert(parameters->SupportSpellIndices().begin(), parameters->SupportSpellIndices().end());
    // Moved last, because the two inserts above still read from `parameters`.
    PlayTypeParams = std::move(parameters);
}

bool BotContext::IsInStartupSpellBurst() const
{
    // With 3 forced summons the burst covers counts 0, 1 and 2 and ends once the third is counted.
    return IsPvp && Inventory.SpellSummonCount < Profile.StartupForcedSpellSummons();
}

} // namespace Morvane::Template
