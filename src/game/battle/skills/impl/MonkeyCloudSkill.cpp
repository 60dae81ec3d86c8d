/*
 * Runs a timed ride in which the hero is replaced by a stone and a cloud projectile does the
 * striking. A trigger on the authority picks a seed, sends it with the duration and starts the
 * ride; other clients start theirs from that command through the same StartRide. _isUltimateActive
 * covers the whole span from the vanish delay to EndUltimate, which both the cloud's return and
 * deactivation reach. The cloud reports back through the Notify methods.
 */
#include "game/battle/skills/impl/MonkeyCloudSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/MonkeyCloudProjectile.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/util/GameSpeedHelper.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(MonkeyCloudSkill);

namespace {

void SetActive(const Engine::Ref<Engine::Node>& node, bool active)
{
    if (node && node->IsActiveSelf() != active)
        node->SetActive(active);
}

} // namespace

// Seed 3 and 12.5 seconds give 3 * 65536 + 125 = 196733. Only the low 16 bits of the seed survive
// the shift. The clamp keeps the tenths from spilling into the seed, which limits the duration to
// 6553.5 seconds.
int32_t MonkeyCloudSkill::PackStartPayload(int32_t seed, float duration)
{
    const int32_t tenths = std::clamp(Engine::RoundHalfEvenToInt(duration * 10.0f), 0, 65535);
    return static_cast<int32_t>((static_cast<uint32_t>(seed) << 16) | static_cast<uint32_t>(tenths));
}

MonkeyCloudSkill::StartPayload MonkeyCloudSkill::UnpackStartPayload(int32_t payload)
{
    // Seeds from 32768 up make the payload negative; shifting it as unsigned fills with zeros and
    // returns the seed unchanged. 196733 splits into 3 and 125, that is 12.5 seconds.
    const auto bits = static_cast<uint32_t>(payload);
    return { static_cast<int32_t>(bits >> 16), static_cast<float>(bits & 0xFFFFu) / 10.0f };
}

void MonkeyCloudSkill::OnCooldownActivate()
{
    _damageRate = GetSkillLevelValue(1) / 100.0f;
    _isUltimateActive = false;
    SetActive(_stoneObject, false);
    // A placeable owner tells its own player index; otherwise the index from the context is used.
    const auto placeable = Engine::RefCast<ICellPlaceable>(_context.Owner);
    _playerIndex = placeable ? placeable->OwnerPlayerIndex() : _context.OwnerPlayerIndex;
    _heroView = OwnerHeroView();
    SkillCancellation::Renew(_cts);
    PreloadProjectile();
    ListenSkillInteractions(true);
}

void MonkeyCloudSkill::OnCooldownDeactivate()
{
    ListenSkillInteractions(false);
    // Cancelling comes first, so a ride still waiting out its vanish delay does not go on to hide
    // the hero and spawn a cloud.
    SkillCancellation::Cancel(_cts);
    _cts.reset();
    // The member is emptied before the call, so a NotifyCloudReturned raised from within
    // RequestComplete finds no active cloud to clear.
    if (const Engine::Ref<MonkeyCloudProjectile> cloud = std::exchange(_activeCloud, {}))
        cloud->RequestComplete();
    // Must precede the reset of _heroView, through which the attack and movement locks are lifted.
    EndUltimate();
    _heroView.Reset();
}

void MonkeyCloudSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    if (_isUltimateActive)
        return;
    const float duration = GetSkillLevelValue(0);
    const int32_t seed = Engine::Random::Shared().Range(0, 65536);
    // The local ride uses the exact duration while the others receive it rounded to tenths: 12.34
    // seconds arrives as 12.3.
    if (_heroView)
        SendSyncCommand(ActionCloudStart, PackStartPayload(seed, duration));
    StartRide(duration, seed);
}

void MonkeyCloudSkill::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority has already started its own ride in OnTriggerExecute and must not act on the
    // command a second time.
    if (IsLocalAuthority() || !_heroView)
        return;
    if (interaction.ActionKind == ActionCloudExtend) {
        // The payload is in milliseconds, so 1500 adds 1.5 seconds. Without a registered cloud the
        // extension is dropped.
        if (_activeCloud)
            _activeCloud->ExtendDuration(static_cast<float>(interaction.IntPayload) / 1000.0f);
    } else if (interaction.ActionKind == ActionCloudStart && !_isUltimateActive) {
        const StartPayload start = UnpackStartPayload(interaction.IntPayload);
        StartRide(start.Duration, start.Seed);
    }
}

void MonkeyCloudSkill::StartRide(float duration, int32_t seed)
{
    if (_cts)
        RideAsync(duration, seed, _cts->Token()).Forget();
}

Engine::Task<> MonkeyCloudSkill::RideAsync(float duration, int32_t seed, Engine::CancellationToken token)
{
    // Set before the wait, so that a further trigger or start command during the vanish delay is
    // refused.
    _isUltimateActive = true;
    if (_vanishDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_vanishDelay, token);
    // EndUltimate may have run during the wait; going on would lock a hero that nothing is left to
    // release.
    if (!_isUltimateActive)
        co_return;
    if (_heroView) {
        _heroView->SetAttackSuppressed(true);
        _heroView->SetMovementLocked(true);
    }
    const Engine::Ref<Engine::Node> owner
        = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _visibility.Hide(owner, _stoneObject);
    SetActive(_stoneObject, true);
    SpawnCloud(duration, seed);
}

void MonkeyCloudSkill::SpawnCloud(float duration, int32_t seed)
{
    ProjectileManager* projectiles = Projectiles();
    if (!projectiles)
        return;
    ProjectileRequest request;
    request.ProjectileKey = GetSkillData().ProjectileKey;
    request.SpawnPosition = OwnerPosition();
    request.DamageInfo = CreateDamageInfo(SkillDamage(_damageRate));
    request.IsLocal = IsLocalAuthority();
    // The airborne bonus rides as a share of the normal hit, which the cloud adds on top of it.
    const float airborneBonus = _damageRate > 0.0f ? (GetSkillLevelValue(3) / 100.0f) / _damageRate : 0.0f;
    // The order is a contract with the cloud: duration, player index, seconds per airborne
    // contact, airborne share, seed. With value 1 at 200 and value 3 at 50 the share is 0.5 / 2 =
    // 0.25. A 16-bit seed passes through float without loss.
    request.Values = std::make_shared<const std::vector<float>>(std::vector<float> {
        duration, static_cast<float>(_playerIndex), GetSkillLevelValue(2), airborneBonus, static_cast<float>(seed) });
    projectiles->Fire(request);
}

void MonkeyCloudSkill::NotifyCloudExtended(float seconds)
{
    if (IsLocalAuthority() && _heroView)
        SendSyncCommand(ActionCloudExtend, Engine::TruncateToInt(seconds * 1000.0f));
}

void MonkeyCloudSkill::NotifyCloudReturned(const Engine::Ref<MonkeyCloudProjectile>& cloud)
{
    if (cloud && cloud == _activeCloud)
        _activeCloud.Reset();
    EndUltimate();
}

// Undoes what RideAsync set up. The flag makes a second call do nothing, so the cloud's return and
// deactivation may both end the same ride.
void MonkeyCloudSkill::EndUltimate()
{
    if (!_isUltimateActive)
        return;
    _isUltimateActive = false;
    SetActive(_stoneObject, false);
    _visibility.Show();
    if (_heroView) {
        _heroView->SetAttackSuppressed(false);
        _heroView->SetMovementLocked(false);
    }
}

} // namespace Morvane::Template
