#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/tables/enums/ESpellGrade.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class IAnimationStatePlayer;
class PlayerEventChannel;
class SpecData_Spell;

/// One chance in the hero's life to evolve into another hero: each spell of the trigger grade that its owner
/// summons or merges into rolls for it; the first success plays the evolution and, a moment later, transforms the
/// hero. Only the client with authority over the slot rolls. Values: 0 chance per spell in percent, 1 the hero index
/// evolved into.
class DragonEvolveSkill final : public PassiveSkillBase, public ISkillResultPending {
public:
    FIELDS(DragonEvolveSkill, _triggerSpellGrade, _evolveStateName, _processDelay)

    bool IsResultPending() const override { return _isEvolving; }
    bool IsUsed() const noexcept { return _isUsed; }

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void OnAuthorityChanged(bool isLocalOwner) override;

private:
    void Listen(bool listen);
    void HandleSpellSummoned(const int32_t& spellIndex, const int32_t& playerIndex);
    void HandleSpellMerged(
        const int32_t& sourceSpellIndex, const int32_t& resultSpellIndex, const int32_t& playerIndex);
    void TrySpell(int spellIndex, int playerIndex);
    Engine::Task<> EvolveAsync(Engine::CancellationToken token);
    void Evolve();

    ESpellGrade _triggerSpellGrade = ESpellGrade::Legendary;
    std::string _evolveStateName = "Overclock_Success";
    float _processDelay = 0.5f; // seconds of game time

    float _evolveChance = 0.0f;
    int _targetHeroIndex = 0;
    bool _isUsed = false;
    bool _isEvolving = false;
    bool _listening = false;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    std::shared_ptr<const SpecData_Spell> _spellTable;
    Engine::Ref<HeroController> _hero;
    Engine::Ref<IAnimationStatePlayer> _animationPlayer;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
