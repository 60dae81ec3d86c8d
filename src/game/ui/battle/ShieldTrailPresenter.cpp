/*
 * Turns shield gains into flying trails and lets the hearts catch up as they land. Spell triggers
 * queue their source slots, and the next life change that raises the shield takes one source and
 * launches the trails. Two shield counts are kept: the one the game has reached and the one the
 * hearts show. Landings raise the shown count step by step; a change without trails sets it at
 * once.
 */
#include "game/ui/battle/ShieldTrailPresenter.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/ui/battle/UI_LifeSlotPanel.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(ShieldTrailPresenter);

void ShieldTrailPresenter::OnCreate()
{
    _trailEventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
    _enemyEventChannel = EventHub::Instance()->GetEvent<EnemyEventChannel>();
}

void ShieldTrailPresenter::OnEnable()
{
    if (_trailEventChannel)
        _trailEventChannel->OnShieldTriggered.Subscribe(this, &ShieldTrailPresenter::HandleShieldTriggered);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeChanged.Subscribe(this, &ShieldTrailPresenter::HandleLifeChanged);
}

void ShieldTrailPresenter::OnDisable()
{
    if (_trailEventChannel)
        _trailEventChannel->OnShieldTriggered.Unsubscribe(this, &ShieldTrailPresenter::HandleShieldTriggered);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeChanged.Unsubscribe(this, &ShieldTrailPresenter::HandleLifeChanged);
}

void ShieldTrailPresenter::HandleShieldTriggered(const int32_t& sourceSpellIndex)
{
    // At eight waiting sources the oldest is dropped, so triggers that bring no shield gain cannot
    // grow the queue without limit.
    if (_pendingSources.size() >= MAX_PENDING)
        _pendingSources.pop_front();
    _pendingSources.push_back(sourceSpellIndex);
}

void ShieldTrailPresenter::HandleLifeChanged(
    const int32_t& currentLife, const int32_t& targetShield, const int32_t& maxLife)
{
    if (!_lifeSlotPanel)
        return;
    // Stored before any trail starts, because HandleTrailArrived redraws from these values and not
    // from those of the launch.
    _currentLife = currentLife;
    _maxLife = maxLife;
    _targetShield = targetShield;
    const int32_t rising = targetShield - _displayedShield;

    glm::vec2 start;
    if (rising > 0 && !_pendingSources.empty() && _trailEventChannel
        && _trailEventChannel->TryGetSlotScreenPosition(_pendingSources.front(), start)) {
        _pendingSources.pop_front();
        // The hearts take the new life now and their new shields as the trails land.
        _lifeSlotPanel->UpdateLife(currentLife, _displayedShield, maxLife);
        for (int32_t k = 1; k <= rising; ++k) {
            // Shields cover hearts from the highest index down. With life 5, one shield shown and
            // a target of 3, rising is 2 and the trails go to hearts 3 and 2, as heart 4 is
            // already covered.
            const int32_t heart = currentLife - k - _displayedShield;
            if (heart < 0)
                break;
            glm::vec2 end;
            if (_lifeSlotPanel->TryGetSlotScreenPosition(heart, end))
                _trailEventChannel->RequestShieldTrail(
                    start, end, Callback<void()>(this, &ShieldTrailPresenter::HandleTrailArrived));
        }
        return;
    }
    _displayedShield = targetShield;
    _lifeSlotPanel->UpdateLife(currentLife, targetShield, maxLife);
}

void ShieldTrailPresenter::HandleTrailArrived()
{
    // The cap matters when the shield falls while trails are in the air: with a target of 0, a
    // late landing gives min(0 + 1, 0) = 0 and adds nothing.
    _displayedShield = std::min(_displayedShield + 1, _targetShield);
    if (_lifeSlotPanel)
        _lifeSlotPanel->UpdateLife(_currentLife, _displayedShield, _maxLife);
    if (!_soundService)
        _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Spell_Water_02_Heart, true, false, false, 1, 1, 0, true).Forget();
}

} // namespace Morvane::Template
