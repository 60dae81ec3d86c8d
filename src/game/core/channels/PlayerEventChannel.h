/*
 * Relays progress, hero, spell and aiming news between battle code and its listeners. Each method
 * forwards its arguments unchanged to one event, so there is no state here and no check of any
 * index. Many events carry only `int32_t` values, which means the argument order is the contract:
 * the compiler will not notice two that are swapped.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Morvane::Template {

/// The player's spells and heroes in battle, and the spell board's refresh.
class PlayerEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t> OnRaiseExp;
    ChannelEvent<int32_t> OnLevelUp;
    ChannelEvent<int32_t> OnCardAcquired;
    // Carries a hero index, whereas `OnAddHero` below carries a hero count; the shared type hides
    // the difference.
    ChannelEvent<int32_t> OnSpawnHero;
    ChannelEvent<int32_t> OnAddHero;
    ChannelEvent<> OnForceKill;
    ChannelEvent<> OnPlayerHit;
    // Spell index, then player index. In the summon, merge and execute events the player index
    // comes last.
    ChannelEvent<int32_t, int32_t> OnSpellSummoned;
    // Source spell, result spell, player. Merging spell 3 into spell 7 for player 0 raises (3, 7,
    // 0).
    ChannelEvent<int32_t, int32_t, int32_t> OnSpellMerged;
    // Spell, skill, player. The middle value is a skill index here, not a second spell as in the
    // merge event.
    ChannelEvent<int32_t, int32_t, int32_t> OnSpellExecuted;
    // The flag tells whether the mark is active, so the same event serves both to set and to clear
    // it.
    ChannelEvent<int32_t, bool, EEffectType> OnSpellMutateMarked;
    ChannelEvent<int32_t> OnSpellMutateReplaced;
    ChannelEvent<int32_t, bool> OnSpellBuffEffectChanged;
    ChannelEvent<> OnSpellBoardRefreshRequested;
    // Progress within one cooldown. How many are ready is reported apart, through
    // `OnBallCooldownCountUpdated`, and neither update raises the other.
    ChannelEvent<int32_t, float> OnBallCooldownUpdated;
    ChannelEvent<int32_t, int32_t, int32_t> OnBallCooldownCountUpdated;
    // A direction and whether aiming is active. The direction is forwarded even when the flag is
    // false, so a listener should read the flag first.
    ChannelEvent<glm::vec2, bool> OnTouchAim;
    // Carries the scene node itself, so a listener can go on reading its position after the event.
    ChannelEvent<Engine::Ref<Engine::Node>> OnPlayerSpawned;

    void RaiseExp(int32_t exp) const { OnRaiseExp.Raise(exp); }
    void LevelUp(int32_t level) const { OnLevelUp.Raise(level); }
    void CardAcquired(int32_t cardIndex) const { OnCardAcquired.Raise(cardIndex); }
    void SpawnHero(int32_t heroIndex) const { OnSpawnHero.Raise(heroIndex); }
    void AddHero(int32_t heroCount) const { OnAddHero.Raise(heroCount); }
    void ForceKill() const { OnForceKill.Raise(); }
    void PlayerHit() const { OnPlayerHit.Raise(); }
    void SpellSummoned(int32_t spellIndex, int32_t playerIndex) const
    {
        OnSpellSummoned.Raise(spellIndex, playerIndex);
    }
    void SpellMerged(int32_t sourceSpellIndex, int32_t resultSpellIndex, int32_t playerIndex) const
    {
        OnSpellMerged.Raise(sourceSpellIndex, resultSpellIndex, playerIndex);
    }
    void SpellExecuted(int32_t spellIndex, int32_t skillIndex, int32_t playerIndex) const
    {
        OnSpellExecuted.Raise(spellIndex, skillIndex, playerIndex);
    }
    void SpellMutateMarked(int32_t spellIndex, bool active, EEffectType effectType) const
    {
        OnSpellMutateMarked.Raise(spellIndex, active, effectType);
    }
    void SpellMutateReplaced(int32_t spellIndex) const { OnSpellMutateReplaced.Raise(spellIndex); }
    void SpellBuffEffectChanged(int32_t spellIndex, bool active) const
    {
        OnSpellBuffEffectChanged.Raise(spellIndex, active);
    }
    void RequestSpellBoardRefresh() const { OnSpellBoardRefreshRequested.Raise(); }
    void UpdateBallCooldown(int32_t heroIndex, float cooldownProgress) const
    {
        OnBallCooldownUpdated.Raise(heroIndex, cooldownProgress);
    }
    void UpdateBallCooldownCount(int32_t heroIndex, int32_t count, int32_t maxCount) const
    {
        OnBallCooldownCountUpdated.Raise(heroIndex, count, maxCount);
    }
    void TouchAim(const glm::vec2& direction, bool isActive) const { OnTouchAim.Raise(direction, isActive); }
    void PlayerSpawned(const Engine::Ref<Engine::Node>& playerTransform) const
    {
        OnPlayerSpawned.Raise(playerTransform);
    }
};

} // namespace Morvane::Template
