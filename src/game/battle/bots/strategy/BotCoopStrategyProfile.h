#pragma once

#include "engine/reflect/Reflect.h"
#include "game/tables/enums/ESpellGrade.h"

namespace Morvane::Template {

/// How a co-op bot plays its opening and which spells it keeps: authored as a data asset beside the behaviour
/// profiles and named by them.
class BotCoopStrategyProfile final {
public:
    bool _useOpeningSaving = true;
    /// A spell of at least this grade on either side ends the summon-only start.
    ESpellGrade _openingTriggerGrade = ESpellGrade::Epic;
    /// The summon-chance level that ends the saving.
    int _summonChanceTargetLevel = 7;
    /// The only gamble grade allowed while waiting or saving.
    ESpellGrade _savingGambleGrade = ESpellGrade::Epic;
    float _crisisHoldSeconds = 5.0f;
    int _shieldSpellIndex = 100008;
    int _shieldKeepMax = 6;
    int _stunSpellIndex = 100013;
    int _targetHeroCount = 2;
    FIELDS(BotCoopStrategyProfile, _useOpeningSaving, _openingTriggerGrade, _summonChanceTargetLevel,
        _savingGambleGrade, _crisisHoldSeconds, _shieldSpellIndex, _shieldKeepMax, _stunSpellIndex, _targetHeroCount)

    bool UseOpeningSaving() const { return _useOpeningSaving; }
    ESpellGrade OpeningTriggerGrade() const { return _openingTriggerGrade; }
    int SummonChanceTargetLevel() const { return _summonChanceTargetLevel; }
    ESpellGrade SavingGambleGrade() const { return _savingGambleGrade; }
    float CrisisHoldSeconds() const { return _crisisHoldSeconds; }
    int ShieldSpellIndex() const { return _shieldSpellIndex; }
    int ShieldKeepMax() const { return _shieldKeepMax; }
    int StunSpellIndex() const { return _stunSpellIndex; }
    int TargetHeroCount() const { return _targetHeroCount; }
};

} // namespace Morvane::Template
