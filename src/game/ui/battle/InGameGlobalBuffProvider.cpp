/*
 * Computes the buff figures from the injected services, the wave table and the predicted
 * simulation frame. The defense figures form a chain: the caller reads the flat reduction and
 * passes it back, and the provider sets it against the current wave's defense and turns the
 * difference into a percentage. A missing service or frame counts as no effect and not as an
 * error.
 */
#include "game/ui/battle/InGameGlobalBuffProvider.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

InGameGlobalBuffProvider::InGameGlobalBuffProvider(Engine::Ref<GlobalDefenseReductionService> defenseReduction,
    Engine::Ref<IBuffService> buffService, Engine::Ref<StatCalculator> statCalculator)
    : _defenseReduction(std::move(defenseReduction))
    , _buffService(std::move(buffService))
    , _statCalculator(std::move(statCalculator))
{
}

// Each handle is looked up only while it is empty, so a service that registers late is picked up
// by a later call. The model and the table are then kept, but the wave and difficulty are read
// from the model each time.
void InGameGlobalBuffProvider::EnsureResolved()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (!_inGameModel)
        if (const auto data = services.Get<UserDataManager>())
            _inGameModel = data->UserInGameModel();
    if (!_specWave)
        if (const auto tables = services.Get<ISpecDataService>())
            _specWave = tables->GetSpecData<SpecData_WaveSpawn>();
}

// Adds the bonuses of all four player slots to the service's total, without a cap, so the sum may
// exceed the enemy's defense.
float InGameGlobalBuffProvider::GetDefenseReductionFlat() const
{
    float total = _defenseReduction ? _defenseReduction->GetTotalReduction() : 0.0f;
    if (_statCalculator)
        for (int slot = 0; slot < MaxPlayerSlot; ++slot)
            total += _statCalculator->GetDefenseReduceBonus(slot, -1);
    return total;
}

float InGameGlobalBuffProvider::GetCurrentWaveEnemyDefense()
{
    EnsureResolved();
    if (!_specWave || !_inGameModel)
        return 0;
    const SpecRow<WaveSpawnData> row = _specWave->GetWaveSpawnData(_inGameModel->Difficulty(), _inGameModel->Wave());
    return row ? static_cast<float>(row->EnemyDef) : 0.0f;
}

// Both branches give 1 at d = 0 and mirror each other around it. With defense 100, a reduction of
// 80 leaves d = 20 and 50 / 80 = 0.625, while a reduction of 120 gives d = -20 and 2 - 0.625 =
// 1.375. Choosing the branch by sign keeps both denominators at 50 or more.
float InGameGlobalBuffProvider::DefenseMultiplier(float defense, float reduction)
{
    const float d = defense - reduction;
    if (d >= 0)
        return 50.0f / (1.5f * d + 50.0f);
    return 2.0f - 50.0f / (50.0f - 1.5f * d);
}

float InGameGlobalBuffProvider::GetDefenseReductionDamagePercent(float reductionFlat)
{
    // The percentage is measured from the multiplier 1 of zero remaining defense, so it is
    // negative while defense exceeds the reduction: 0.625 reads as -37.5.
    return (DefenseMultiplier(GetCurrentWaveEnemyDefense(), reductionFlat) - 1.0f) * 100.0f;
}

float InGameGlobalBuffProvider::GetManaRecoveryPercent() const
{
    return _buffService ? _buffService->GetGlobalBuffTotal(EBuffType::ManaRecovery) * 100.0f : 0.0f;
}

float InGameGlobalBuffProvider::GetGlobalSlowPercent() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return 0;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    Lockstep::Fixed rate;
    if (MatchSessionType::IsPvpMatch()) {
        // A lane that is unresolved or out of range shows no slow instead of indexing outside the
        // array.
        const int32_t lane = LocalPlayerSlotResolver::UserGlobalSlot().Value;
        if (lane < 0 || lane >= static_cast<int32_t>(globals.PlayerSlowRate.size()))
            return 0;
        rate = globals.PlayerSlowRate[static_cast<size_t>(lane)] + globals.RelicSlowRate[static_cast<size_t>(lane)];
    } else {
        rate = globals.PlayerSlowRate[0] + globals.PlayerSlowRate[1] + globals.RelicSlowRate[0]
            + globals.RelicSlowRate[1];
    }
    // The cap applies to the sum, not to its parts: rates of 0.5, 0.3 and 0.2 add up to 1.0 and
    // show as 90.
    return static_cast<float>(Lockstep::Min(rate, MaxSlowRate).ToDouble()) * 100.0f;
}

} // namespace Morvane::Template
