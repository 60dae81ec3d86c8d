/*
 * Holds the values behind a bot's reaction to losing lives: when a loss counts as a crisis, which
 * responses are switched on, and how long they last or must wait. The switches and their numbers
 * are independent fields, so turning a response off leaves its duration or chance in place for
 * later. Each getter passes the general value and its first-match twin to the inherited Pick and
 * returns the chosen one.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

namespace Morvane::Template {

/// Tuning of the bot's emergency reflex.
class CrisisDecisionParameters final : public BotDecisionParametersBase {
public:
    /// Crisis when the lives lost within the window reach this share of the maximum.
    float _threatThreshold = 0.2f;
    // Works together with the threshold: with the defaults and a maximum of 20 lives, losing 4
    // within 15 seconds reaches the 0.2 share, while losing 3 does not.
    float _threatWindowSeconds = 15.0f;
    bool _repositionCaptainToDefense = true;
    float _vipSlowDownChance = 0.5f;
    bool _spendAllOnLifeLost = true;
    // Paired with the switch above: the switch decides whether a lost life starts the spending,
    // this value how many seconds it goes on.
    float _spendAllDurationSeconds = 5.0f;
    float _crisisCooldown = 3.0f; // seconds between crisis actions
    float _firstPlayThreatThreshold = 0.2f;
    float _firstPlayThreatWindowSeconds = 15.0f;
    bool _firstPlayRepositionCaptainToDefense = true;
    float _firstPlayVipSlowDownChance = 0.5f;
    bool _firstPlaySpendAllOnLifeLost = true;
    float _firstPlaySpendAllDurationSeconds = 5.0f;
    float _firstPlayCrisisCooldown = 3.0f;
    // Both twins of a value belong in this list; a field left out of it is not known to the
    // reflection.
    FIELDS(CrisisDecisionParameters, _threatThreshold, _threatWindowSeconds, _repositionCaptainToDefense,
        _vipSlowDownChance, _spendAllOnLifeLost, _spendAllDurationSeconds, _crisisCooldown, _firstPlayThreatThreshold,
        _firstPlayThreatWindowSeconds, _firstPlayRepositionCaptainToDefense, _firstPlayVipSlowDownChance,
        _firstPlaySpendAllOnLifeLost, _firstPlaySpendAllDurationSeconds, _firstPlayCrisisCooldown)

    std::string DisplayName() const override { return "Crisis Response (위기 대응)"; }
    std::string DisplaySummary() const override
    {
        return "목숨을 잃은 뒤 잠시 동안 살 수 있는 강화와 주술 소환에 모두 쓴다.\n위협이 높으면 지휘관을 골에 가장 "
               "가까운 "
               "칸으로 옮기고, 협동의 VIP 봇은 속도를 1배로 낮췄다가 위기가 끝나면 되돌린다.";
    }

    float ThreatThreshold() const { return Pick(_threatThreshold, _firstPlayThreatThreshold); }
    float ThreatWindowSeconds() const { return Pick(_threatWindowSeconds, _firstPlayThreatWindowSeconds); }
    bool RepositionCaptainToDefense() const
    {
        return Pick(_repositionCaptainToDefense, _firstPlayRepositionCaptainToDefense);
    }
    float VipSlowDownChance() const { return Pick(_vipSlowDownChance, _firstPlayVipSlowDownChance); }
    bool SpendAllOnLifeLost() const { return Pick(_spendAllOnLifeLost, _firstPlaySpendAllOnLifeLost); }
    float SpendAllDurationSeconds() const { return Pick(_spendAllDurationSeconds, _firstPlaySpendAllDurationSeconds); }
    float CrisisCooldown() const { return Pick(_crisisCooldown, _firstPlayCrisisCooldown); }
};

} // namespace Morvane::Template
