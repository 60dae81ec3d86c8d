/*
 * Runs the activation cycle shared by enemy skills: `Activate` stores the data and opens a
 * cancellation scope before the derived hook runs, and `Deactivate` closes it again. The static
 * and frame queries tell derived skills whether this device may act and what the simulation has
 * confirmed.
 */
#include "game/battle/units/enemies/skills/EnemySkillBase.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/state/EnemySkillComponent.h"

#include <algorithm>

namespace Morvane::Template {

Engine::CancellationToken EnemySkillBase::LifetimeToken() const
{
    return _lifetimeCts ? _lifetimeCts->Token() : Engine::CancellationToken::Canceled();
}

void EnemySkillBase::Activate(EnemySkillData skillData, EnemySkillContext context)
{
    _skillData = std::move(skillData);
    _context = std::move(context);
    _isActivated = true;
    _lifetimeCts = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ DestroyToken() }));
    OnActivate();
}

void EnemySkillBase::Deactivate()
{
    // Makes a repeated call harmless, as destruction deactivates again after an explicit call.
    if (!_isActivated)
        return;
    _isActivated = false;
    // Subscriptions and token go before `OnDeactivate`, so the hook cleans up after event delivery
    // has been shut off.
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    if (_lifetimeCts)
        _lifetimeCts->Cancel();
    _lifetimeCts.reset();
    OnDeactivate();
}

float EnemySkillBase::GetSkillValue(size_t index) const
{
    return index < _skillData.Value.size() ? _skillData.Value[index] : 0.0f;
}

bool EnemySkillBase::IsExecutionAuthority(int ownerPlayerIndex)
{
    return SlotAuthorityResolver::HasAuthority(ownerPlayerIndex);
}

bool EnemySkillBase::HasLocalPlayer()
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return false;
    const auto& locals = game->LocalPlayers();
    // Negative entries do not count as players: -1 alone gives false, -1 and 2 give true.
    return std::any_of(locals.begin(), locals.end(), [](int32_t player) { return player >= 0; });
}

const EnemySkillComponent* EnemySkillBase::VerifiedSkillComponent() const
{
    // The verified frame is read because predicted state can still be rolled back.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame || !frame->Exists(_context.Entity))
        return nullptr;
    return frame->TryGet<EnemySkillComponent>(_context.Entity);
}

} // namespace Morvane::Template
