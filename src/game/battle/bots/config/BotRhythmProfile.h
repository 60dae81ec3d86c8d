#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

/// A bot's human-like pace: bursts of a few actions at short pauses with rests between them, rapid streaks of spell
/// summons while coin allows, and a quick pace right after a life was lost. Times in seconds.
struct BotRhythmProfile {
    struct FloatRange {
        float Min = 0.0f;
        float Max = 0.0f;
        FIELDS(FloatRange, Min, Max)
    };
    struct IntRange {
        int Min = 0;
        int Max = 0;
        FIELDS(IntRange, Min, Max)
    };

    FloatRange _burstInterval { 0.35f, 0.9f };
    IntRange _burstActions { 3, 7 };
    FloatRange _restDuration { 1.5f, 4.0f };
    FloatRange _rapidInterval { 0.06f, 0.15f };
    IntRange _rapidActions { 2, 4 };
    /// Coin a streak needs, in multiples of the next summon's cost.
    float _rapidCoinMultiple = 2.0f;
    FloatRange _crisisInterval { 0.25f, 0.5f };
    /// How long after a life loss the crisis pace holds.
    float _crisisHoldSeconds = 5.0f;
    FIELDS(BotRhythmProfile, _burstInterval, _burstActions, _restDuration, _rapidInterval, _rapidActions,
        _rapidCoinMultiple, _crisisInterval, _crisisHoldSeconds)

    FloatRange BurstInterval() const { return _burstInterval; }
    IntRange BurstActions() const { return _burstActions; }
    FloatRange RestDuration() const { return _restDuration; }
    FloatRange RapidInterval() const { return _rapidInterval; }
    IntRange RapidActions() const { return _rapidActions; }
    float RapidCoinMultiple() const { return _rapidCoinMultiple; }
    FloatRange CrisisInterval() const { return _crisisInterval; }
    float CrisisHoldSeconds() const { return _crisisHoldSeconds; }
};

} // namespace Morvane::Template
