#pragma once

#include "engine/base/Ref.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/sound/ESoundType.h"
#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

class EffectEventChannel;
class HeroController;
class ISoundService;
struct HeroSpawnStats;
struct SkillContext;

/// The commands with which a hero's skill reshapes it: a transform into another hero index (with that row's default
/// skill and spawn stats) and a removal from the board; and the battle log's record of the player's tap.
class HeroFormCommands final {
public:
    /// The hero table has a row for `heroIndex`: a form without one is never taken.
    static bool HasFormRow(int heroIndex);
    /// False, and nothing sent, without a hero, an entity or a row for `newHeroIndex`.
    static bool SendTransform(const SkillContext& context, const Engine::Ref<HeroController>& hero, int newHeroIndex);
    /// Sends the transform of `oldHero` into `newHeroIndex` for the one-based `playerNumber`, as every transform
    /// is sent: by the hero's own skill, an enemy's, a duel's randomizer or a bot.
    static void SendTransform(Lockstep::EntityHandle oldHero, int newHeroIndex, int playerNumber, int defaultSkillIndex,
        const HeroSpawnStats& stats);
    static void SendDespawn(const Engine::Ref<HeroController>& hero);
    /// Sends the removal of `hero` for the one-based `playerNumber`, as every removal is sent.
    static void SendDespawn(Lockstep::EntityHandle hero, int playerNumber);
    /// A hero-interaction entry (base hero, skill index), written only with local authority and a recorder.
    static void RecordInteraction(const SkillContext& context);
    /// The sound and the effect of an accepted tap, at the hero; each only when set and its service exists.
    static void PlayTapFeedback(const Engine::Ref<HeroController>& hero, const Engine::Ref<ISoundService>& sound,
        ESoundType soundType, const Engine::Ref<EffectEventChannel>& effects, EEffectType effectType);
};

} // namespace Morvane::Template
