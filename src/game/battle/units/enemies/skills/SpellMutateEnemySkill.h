#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/enemies/skills/EnemySkillBase.h"
#include "game/core/effects/EEffectType.h"
#include "game/player/models/UserInGameModel.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class PlayerEventChannel;
class SpellSummonService;

/// Marks random spells of the threatened player when cast on the local user's board and, `Value[1]` seconds of
/// battle time later, takes every copy of each marked spell away without payment and grants as many copies of one
/// random other spell.
class SpellMutateEnemySkill final : public EnemySkillBase {
public:
    FIELDS(SpellMutateEnemySkill, _mutateMarkEffect)

    SpellMutateEnemySkill();
    ~SpellMutateEnemySkill() override;

    /// Cancels a running mutation and starts a new one on the local user's spells.
    void StartMutation();
    /// The spells marked by the running mutation, in marking order.
    const std::vector<int>& MarkedSpells() const noexcept { return _markedSpells; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Engine::Task<> MutateAsync(Engine::CancellationToken token);
    void MarkSpells();
    void UnmarkAll();

    EEffectType _mutateMarkEffect = EEffectType::Effect_Enemy_Skill_Mutate_Spell;
    std::vector<UserInGameSpellData> _candidates;
    std::vector<int> _markedSpells;
    std::unique_ptr<Engine::CancellationSource> _mutationCts;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Owned<SpellSummonService> _spellSummonService;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
};

} // namespace Morvane::Template
