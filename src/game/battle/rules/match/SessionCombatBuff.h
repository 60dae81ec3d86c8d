#pragma once

namespace Morvane::Template {

/// The skill speed factor of idle and dungeon matches: skills multiply each mana charge by it and divide a
/// cooldown by it when it exceeds 1. Keeps its last value across matches; each idle or dungeon configuration sets
/// it anew.
class SessionCombatBuff final {
public:
    /// The stored factor in an idle or dungeon match; 1 in every other kind of match.
    static float SkillAccelMultiplier();
    /// Stores the factor, raised to 0.01 when smaller.
    static void SetSkillAccelMultiplier(float multiplier);

private:
    static inline float _skillAccelMultiplier = 1.0f;
};

} // namespace Morvane::Template
