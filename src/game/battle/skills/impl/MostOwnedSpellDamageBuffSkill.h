#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/core/sound/ESoundType.h"

#include <optional>

namespace Morvane::Template {

class EffectEventChannel;
class ISoundService;
class OwnedSpellWatcher;
class PlayerEventChannel;

/// On a lucky attack, the spell its player holds most copies of deals more damage for a while, and the board marks
/// it; a new success picks again and starts the time anew. Values: 0 chance in percent, 1 seconds, 2 extra damage of
/// the chosen spell in percent.
class MostOwnedSpellDamageBuffSkill final : public ProbabilitySkillBase {
public:
    FIELDS(MostOwnedSpellDamageBuffSkill, _castDelay, _ownerEffectType, _ownerSoundType)

    int MarkedSpellIndex() const noexcept { return _markedSpellIndex; }
    int BuffedSpellIndex() const noexcept { return _buffedSpellIndex; }

protected:
    float TriggerChance() const override { return _triggerChance; }
    bool CanTrigger() const override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Apply();
    void UpdateBoardMark(int spellIndex);
    void EndBuff();
    Engine::Task<> ApplyAfterAsync(Engine::CancellationToken token);
    Engine::Task<> EndAfterAsync(Engine::CancellationToken token);

    float _castDelay = 0.0f; // seconds of game time
    EEffectType _ownerEffectType = EEffectType::None;
    ESoundType _ownerSoundType = ESoundType::None;

    Engine::Owned<OwnedSpellWatcher> _spellWatcher;
    float _triggerChance = 0.0f;
    float _duration = 0.0f;
    float _damageRate = 0.0f;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<ISoundService> _soundService;
    int _markedSpellIndex = 0;
    int _buffedSpellIndex = 0;
    std::optional<Engine::CancellationSource> _durationCts;
    std::optional<Engine::CancellationSource> _castCts;
};

} // namespace Morvane::Template
