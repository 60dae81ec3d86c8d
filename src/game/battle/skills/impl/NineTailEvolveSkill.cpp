/*
 * Turns the hero into a randomly picked form after a paid tap. HandleEvolveClicked picks, pays and
 * starts the wait; CompleteEvolve sends the transform to the index kept in _targetHeroIndex.
 * _isEvolved then blocks further taps until the next activation.
 */
#include "game/battle/skills/impl/NineTailEvolveSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/DelayedCompletion.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailEvolveSkill);

void NineTailEvolveSkill::OnPassiveActivate()
{
    PreparePaidButton();
    _isEvolved = false;
    _targetHeroIndex = 0;
    _effectEventChannel = EventHub::HasInstance() ? EventHub::Instance()->GetEvent<EffectEventChannel>()
                                                  : Engine::Ref<EffectEventChannel>();
}

// With four values, Range(0, 3) + 1 gives index 1, 2 or 3, which skips the cost at index 0. A row
// holding only the cost yields 0, which the caller takes as no candidate.
int NineTailEvolveSkill::PickCandidate() const
{
    const int count = SkillLevelValueLength();
    if (count - CandidateStartIndex < 1)
        return 0;
    const int index = Engine::Random::Shared().Range(0, count - CandidateStartIndex) + CandidateStartIndex;
    return Engine::TruncateToInt(GetSkillLevelValue(index));
}

void NineTailEvolveSkill::HandleEvolveClicked()
{
    if (_isEvolved || _isPlayingAnim || !_heroController)
        return;
    // Picking comes before paying, so a row without a usable form costs the player nothing.
    const int pick = PickCandidate();
    if (pick <= 0)
        return;
    if (!TryPay())
        return;
    _targetHeroIndex = pick;
    HeroFormCommands::RecordInteraction(_context);

    HeroFormCommands::PlayTapFeedback(
        _heroController, _soundService, _evolveSoundType, _effectEventChannel, _evolveEffectType);

    PlayThenComplete({}, Callback<void()>(this, &NineTailEvolveSkill::CompleteEvolve));
    RefreshUI();
}

void NineTailEvolveSkill::CompleteEvolve()
{
    // The hero may have gone during the wait, so both conditions are tested again before the
    // command is sent.
    if (_isEvolved || !_heroController)
        return;
    _isEvolved = true;
    _isPlayingAnim = false;
    HeroFormCommands::SendTransform(_context, _heroController, _targetHeroIndex);
    RefreshUI();
}

} // namespace Morvane::Template
