/*
 * Collects slow rates per lane and source, and sends a lane's total to the simulation as a command
 * when it has changed. SetSlow edits the rates, LanesToSend picks the lanes to look at,
 * GetSendRate sums and weakens them, and Send drops a lane without authority or with an unchanged
 * rate. _lastSent remembers the last rate sent per lane; ResyncWithSimulation compares with the
 * predicted frame instead and overrides that memory where the two differ.
 */
#include "game/battle/units/status/GlobalSlowService.h"

#include "engine/base/FloatCompare.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/enums/EStatType.h"
#include "lockstep/Frame.h"
#include "simulation/commands/SpeedModifierCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

int LocalLane()
{
    return LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
}

} // namespace

void GlobalSlowService::SetSlow(int lane, const Engine::Ref<Engine::Object>& source, float rate)
{
    // Lanes later index _lastSent, so one out of range must stop here.
    if (lane < 0 || lane >= LANE_COUNT || !source)
        return;
    Sources* sources = _ratesByLane.Find(lane);
    if (!sources) {
        if (rate <= 0.0f)
            return;
        sources = &_ratesByLane[lane];
    }
    // The lane keeps its entry even when its last source goes, so in PvP it is still listed and
    // its rate of 0 can be sent.
    if (rate <= 0.0f)
        sources->Erase(source);
    else
        sources->InsertOrAssign(source, rate);
    for (const int sendLane : LanesToSend())
        Send(sendLane);
}

const std::vector<int>& GlobalSlowService::LanesToSend()
{
    _laneScratch.clear();
    const int local = LocalLane();
    const bool localValid = local >= 0 && local < LANE_COUNT;
    if (!ViewPositionHelper::IsPvpMode()) {
        if (localValid)
            _laneScratch.push_back(local);
        return _laneScratch;
    }
    for (const auto& [lane, sources] : _ratesByLane)
        _laneScratch.push_back(lane);
    if (localValid && std::ranges::find(_laneScratch, local) == _laneScratch.end())
        _laneScratch.push_back(local);
    return _laneScratch;
}

float GlobalSlowService::GetSendRate(int lane) const
{
    float sum = 0.0f;
    if (!ViewPositionHelper::IsPvpMode()) {
        // Outside PvP one lane carries every slow this client holds.
        for (const auto& [anyLane, sources] : _ratesByLane)
            for (const auto& [source, rate] : sources)
                sum += rate;
    } else if (const Sources* sources = _ratesByLane.Find(lane)) {
        for (const auto& [source, rate] : *sources)
            sum += rate;
    }
    // Rates of 0.2 and 0.3 under a stage multiplier of 0.8 give 0.4.
    return std::max(0.0f, sum * GetStageSlowMultiplier());
}

// A stage may weaken the players' slows: by its slow debuff, read through the hero views' stat calculator. Without
// one no slow is weakened.
float GlobalSlowService::GetStageSlowMultiplier() const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto heroes
        = locator ? Engine::RefCast<HeroManager>(locator->Get<IHeroService>()) : Engine::Ref<HeroManager>();
    const Engine::Ref<StatCalculator> calculator = heroes ? heroes->GetStatCalculator() : Engine::Ref<StatCalculator>();
    if (!calculator)
        return 1.0f;
    // A debuff of 0.2 gives 0.8; one above 1 gives 0 rather than a negative factor.
    return std::max(0.0f, 1.0f - calculator->GetStageDebuffStat(EStatType::Slow));
}

void GlobalSlowService::Send(int lane)
{
    if (!SlotAuthorityResolver::HasAuthority(lane))
        return;
    const float rate = GetSendRate(lane);
    if (Engine::Approximately(rate, _lastSent[static_cast<size_t>(lane)]) || !QuantumViewFrame::RunningGame())
        return;
    auto command = std::make_unique<SpeedModifierCommand>();
    command->LaneIndex = lane;
    command->Rate = DeterministicFP::FromFloat(rate);
    UnitOpCommandSender::Send(std::move(command));
    // Noted only after a send, so a rate held back while no game runs is tried again at the next
    // call.
    _lastSent[static_cast<size_t>(lane)] = rate;
}

void GlobalSlowService::ResyncWithSimulation()
{
    const Lockstep::Frame* predicted = QuantumViewFrame::Predicted();
    if (!predicted)
        return;
    const auto& globals = ::Globals(*predicted);
    // Copied, because the returned list is the scratch vector that the next LanesToSend call
    // refills.
    for (const int lane : std::vector<int>(LanesToSend())) {
        Lockstep::Fixed expected = DeterministicFP::FromFloat(GetSendRate(lane));
        // Send passes the rate uncapped, while the comparison holds it within 0 to MaxSlowRate:
        // 1.2 is compared as 0.9.
        expected = std::clamp(expected, Lockstep::Fixed(), MaxSlowRate);
        if (expected == globals.PlayerSlowRate[static_cast<size_t>(lane)])
            continue;
        // No send rate is below 0, so -1 makes Send see a change.
        _lastSent[static_cast<size_t>(lane)] = -1.0f;
        Send(lane);
    }
}

void GlobalSlowService::Clear()
{
    _ratesByLane.clear();
    _lastSent.fill(0.0f);
}

} // namespace Morvane::Template
