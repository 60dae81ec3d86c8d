/*
 * Turns game happenings into named events: each sender fills an attribute table and passes it to
 * EventLogSender with the attribution flag set. Every table carries an "action" entry, which the
 * sender separates from the rest for attribution, so its value is often repeated under a key of
 * its own. Optional facts are left out of the table instead of being sent as placeholders. The
 * tutorial events alone keep state: saved preferences stop repeats across sessions, and two static
 * fields time the step in progress.
 */
#include "game/services/analytics/EventLoggers.h"

#include "engine/base/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/flow/IPingStatsService.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/traits/ITraitService.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tutorial/TutorialStepData.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

// A value without a known member name gives an empty name, so the attribute is still present in
// the event.
template <typename E> AnalyticsEnum Name(E value)
{
    return { std::string(Engine::EnumName(value).value_or("")) };
}

/// The local player's damage share as a fraction, 0 without a damage service or a resolved player.
float DpmRatio(const IDpmService* dpm)
{
    // Player numbers start at 1 and the damage service counts from 0: player 2 is asked for as
    // index 1, and an unresolved 0 becomes -1, which the check below rejects.
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (!dpm || local < 0)
        return 0;
    // The service reports percent, the event a fraction: 37 percent is sent as 0.37.
    return dpm->GetPlayerDpmPercent(local) / 100.0f;
}

// Event name and action are separate arguments because a cancel has its own event name but shares
// the action of a failure. An empty lastKey means there is no fourth attribute, as for an attempt,
// which has neither a transaction nor a result yet.
void PurchaseEvent(std::string_view event, std::string_view action, std::string_view productId, int32_t productIdx,
    std::string_view lastKey, std::string_view lastValue)
{
    AnalyticsAttributes attributes;
    attributes.InsertOrAssign("action", std::string(action));
    attributes.InsertOrAssign("product_id", std::string(productId));
    attributes.InsertOrAssign("product_idx", productIdx);
    if (!lastKey.empty())
        attributes.InsertOrAssign(std::string(lastKey), std::string(lastValue));
    EventLogSender::SendLog(event, attributes, true);
}

} // namespace

void CurrencyEventLogger::SendAcquired(
    ECurrencyType currencyType, int32_t currencyIndex, int64_t amount, int64_t balanceAfter)
{
    AnalyticsAttributes attributes;
    attributes.InsertOrAssign("action", Name(currencyType));
    attributes.InsertOrAssign("currency_index", currencyIndex);
    // Repeats "action" on purpose: attribution receives that entry as semantic, and this copy puts
    // the type among the custom attributes too.
    attributes.InsertOrAssign("currency_type", Name(currencyType));
    attributes.InsertOrAssign("amount", amount);
    attributes.InsertOrAssign("balance", balanceAfter);
    EventLogSender::SendLog("get_currency", attributes, true);
}

void PurchaseEventLogger::SendPurchaseAttempt(std::string_view productId, int32_t productIdx)
{
    PurchaseEvent("iap_purchase_attempt", "iap_purchase_attempt", productId, productIdx, "", "");
}

void PurchaseEventLogger::SendPurchaseComplete(
    std::string_view productId, int32_t productIdx, std::string_view transactionId)
{
    PurchaseEvent("iap_purchase", "iap_purchase", productId, productIdx, "transaction_id", transactionId);
}

void PurchaseEventLogger::SendPurchaseFailed(std::string_view productId, int32_t productIdx, std::string_view reason)
{
    PurchaseEvent("iap_purchase_failed", "iap_purchase_failed", productId, productIdx, "result", reason);
}

void PurchaseEventLogger::SendPurchaseCancel(std::string_view productId, int32_t productIdx, std::string_view reason)
{
    // The dashboards read a cancel as a failure of kind "Cancelled".
    PurchaseEvent("iap_purchase_cancel", "iap_purchase_failed", productId, productIdx, "result", reason);
}

// Reduces the drawn slots to summary values and two comma-separated lists in slot order, so the
// n-th grade belongs to the n-th trait. Grades 1, 3 and 2 give best_grade 3 and grades "1,3,2".
// Without slots the event still goes out, with slot_count 0, best_grade 0, both flags false and
// empty lists.
void TraitEventLogger::SendDraw(int32_t heroIdx, ETraitDrawType drawType, int32_t lockedCount,
    int32_t costCurrencyIndex, int32_t costAmount, const std::vector<TraitDrawSlotResult>& slotResults,
    const SpecData_Trait* specTrait)
{
    int32_t bestGrade = 0;
    bool gotMythic = false;
    bool gotExclusive = false;
    std::string traitIdxs;
    std::string grades;
    for (const TraitDrawSlotResult& slot : slotResults) {
        // A missing table yields an empty row, handled just like a trait the table does not know.
        const SpecRow<TraitData> trait = specTrait ? specTrait->GetData(slot.NewTraitIdx) : SpecRow<TraitData> {};
        const auto grade = static_cast<int32_t>(trait ? trait->Grade : ETraitGrade::None);
        // Grades are ranked by their numeric enum values, so reordering ETraitGrade would change
        // what counts as best.
        bestGrade = std::max(bestGrade, grade);
        gotMythic = gotMythic || grade == static_cast<int32_t>(ETraitGrade::Mythic);
        gotExclusive = gotExclusive || grade == static_cast<int32_t>(ETraitGrade::Exclusive);
        // The separator is added only once the list has content, so there is no leading comma.
        traitIdxs += (traitIdxs.empty() ? "" : ",") + std::to_string(slot.NewTraitIdx);
        grades += (grades.empty() ? "" : ",") + std::to_string(grade);
    }
    AnalyticsAttributes a;
    a.InsertOrAssign("action", Name(drawType));
    a.InsertOrAssign("hero_idx", heroIdx);
    a.InsertOrAssign("draw_type", Name(drawType));
    a.InsertOrAssign("locked_count", lockedCount);
    a.InsertOrAssign("cost_currency_index", costCurrencyIndex);
    a.InsertOrAssign("cost_amount", costAmount);
    a.InsertOrAssign("slot_count", static_cast<int32_t>(slotResults.size()));
    a.InsertOrAssign("best_grade", bestGrade);
    a.InsertOrAssign("got_mythic", gotMythic);
    a.InsertOrAssign("got_exclusive", gotExclusive);
    a.InsertOrAssign("trait_idxs", traitIdxs);
    a.InsertOrAssign("grades", grades);
    EventLogSender::SendLog("trait_draw", a, true);
}

void TraitEventLogger::SendUpgrade(int32_t heroIdx, int32_t slotIndex, int32_t traitIdx, ETraitGrade grade,
    int32_t fromLevel, bool isUpgraded, double successRate, int32_t bonusCountBefore)
{
    AnalyticsAttributes a;
    a.InsertOrAssign("action", std::string(isUpgraded ? "success" : "fail"));
    a.InsertOrAssign("hero_idx", heroIdx);
    a.InsertOrAssign("slot", slotIndex);
    a.InsertOrAssign("trait_idx", traitIdx);
    a.InsertOrAssign("grade", static_cast<int32_t>(grade));
    a.InsertOrAssign("from_level", fromLevel);
    // Only a success moves the level: from 4, a success reports to_level 5 and a failure 4.
    a.InsertOrAssign("to_level", isUpgraded ? fromLevel + 1 : fromLevel);
    a.InsertOrAssign("is_upgraded", isUpgraded);
    a.InsertOrAssign("success_rate", successRate);
    a.InsertOrAssign("bonus_count", bonusCountBefore);
    EventLogSender::SendLog("trait_upgrade", a, true);
}

// Reads the match state at the moment of the call, so call it while the model still holds the
// values to be reported. The damage and ping services may be null; a null model sends nothing.
void StageEventLogger::Send(std::string_view eventName, const UserInGameModel* model, const IDpmService* dpm,
    int32_t wave, int32_t difficulty, std::optional<EGameEndReason> endReason, bool isBotMatch,
    const IPingStatsService* pingStats, int32_t playerLevel)
{
    if (!model)
        return;
    AnalyticsAttributes a;
    // Action is the wave as text, while "wave" keeps the number: wave 12 sends both "12" and 12.
    a.InsertOrAssign("action", std::to_string(wave));
    a.InsertOrAssign("wave", wave);
    a.InsertOrAssign("difficulty", difficulty);
    a.InsertOrAssign("coin", model->Coin());
    a.InsertOrAssign("magic_stone", model->MagicStone());
    a.InsertOrAssign("hero_count", model->SummonedHeroKindCount());
    a.InsertOrAssign("spell_count", model->SpellCount());
    a.InsertOrAssign("hero_summon_count", model->HeroSummonCount());
    a.InsertOrAssign("play_time_sec", model->PlayTimeSec());
    a.InsertOrAssign("bot_mode", isBotMatch);
    a.InsertOrAssign("kill", model->Kill());
    // A total below 1 counts as full health, which also avoids dividing by zero. The casts keep
    // the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    a.InsertOrAssign("hp_ratio",
        model->TotalHP() < 1 ? 1.0f : static_cast<float>(model->CurrentHP()) / static_cast<float>(model->TotalHP()));
    a.InsertOrAssign("summon_count", model->SpellSummonCount());
    a.InsertOrAssign("summon_level", model->SpellSummonLevel());
    a.InsertOrAssign("dpm_ratio", DpmRatio(dpm));
    a.InsertOrAssign("upgrade_fire", model->GetUpgradeLevel(EInGameUpgradeType::UpgradeFire));
    a.InsertOrAssign("upgrade_water", model->GetUpgradeLevel(EInGameUpgradeType::UpgradeWater));
    a.InsertOrAssign("upgrade_lightning", model->GetUpgradeLevel(EInGameUpgradeType::UpgradeLightning));
    a.InsertOrAssign("upgrade_hero", model->GetUpgradeLevel(EInGameUpgradeType::UpgradeHero));
    // A negative level means it is not known and leaves the key out; level 0 is sent.
    if (playerLevel >= 0)
        a.InsertOrAssign("player_level", playerLevel);
    if (endReason)
        a.InsertOrAssign("end_reason", static_cast<int32_t>(*endReason));
    // Without samples the three ping keys are absent, so no ping data cannot be mistaken for a
    // ping of 0.
    if (pingStats && pingStats->HasSamples()) {
        a.InsertOrAssign("ping_avg", pingStats->AveragePing());
        a.InsertOrAssign("ping_min", pingStats->MinPing());
        a.InsertOrAssign("ping_max", pingStats->MaxPing());
    }
    EventLogSender::SendLog(eventName, a, true);
}

// Carries the stage as its action and takes the target's health ratio as given, without clamping
// it. A null model sends nothing; a null damage service only makes dpm_ratio 0.
void DungeonEventLogger::Send(std::string_view eventName, const UserInGameModel* model, const IDpmService* dpm,
    int32_t dungeonIdx, int32_t stage, float targetHpRatio, std::optional<EGameEndReason> endReason)
{
    if (!model)
        return;
    AnalyticsAttributes a;
    a.InsertOrAssign("action", std::to_string(stage));
    a.InsertOrAssign("dungeon_idx", dungeonIdx);
    a.InsertOrAssign("stage", stage);
    a.InsertOrAssign("target_hp_ratio", targetHpRatio);
    a.InsertOrAssign("hero_count", model->SummonedHeroKindCount());
    a.InsertOrAssign("spell_count", model->SpellCount());
    a.InsertOrAssign("hero_summon_count", model->HeroSummonCount());
    a.InsertOrAssign("summon_count", model->SpellSummonCount());
    a.InsertOrAssign("summon_level", model->SpellSummonLevel());
    a.InsertOrAssign("play_time_sec", model->PlayTimeSec());
    a.InsertOrAssign("kill", model->Kill());
    a.InsertOrAssign("dpm_ratio", DpmRatio(dpm));
    if (endReason)
        a.InsertOrAssign("end_reason", static_cast<int32_t>(*endReason));
    EventLogSender::SendLog(eventName, a, true);
}

void HeroSummonEventLogger::SendSummon(int32_t heroIdx, EMatchType matchType, int32_t heroLevel)
{
    // The hero index appears as text in "action" and as a number in "hero_index".
    AnalyticsAttributes a;
    a.InsertOrAssign("action", std::to_string(heroIdx));
    a.InsertOrAssign("hero_index", heroIdx);
    a.InsertOrAssign("match_type", Name(matchType));
    if (heroLevel >= 0)
        a.InsertOrAssign("hero_level", heroLevel);
    EventLogSender::SendLog("summon_hero", a, true);
}

void TutorialEventLogger::SendTutorialFirstStart()
{
    auto& preferences = Engine::DataFolder::Current().Preferences();
    if (preferences.GetInt(FirstStartSentKey, 0) == 1)
        return;
    // The mark is saved before the event is sent, so an interruption in between can lose the event
    // but not send it twice.
    preferences.SetInt(FirstStartSentKey, 1);
    preferences.Save();
    EventLogSender::SendLog("tutorial_first_start", std::string_view(), true);
}

void TutorialEventLogger::SendStepStart(const TutorialStepData& step)
{
    // Real time is kept here for SendStepComplete. Only one step is remembered: starting another
    // overwrites both fields, and starting the same step again restarts its clock.
    _stepStartTime = Engine::Time::RealTime();
    _startedStepIndex = step.StepIndex;
    AnalyticsAttributes attributes;
    attributes.InsertOrAssign("action", std::to_string(step.StepIndex));
    attributes.InsertOrAssign("phase", std::string("start"));
    attributes.InsertOrAssign("step_name", step.StepName);
    attributes.InsertOrAssign("condition_type", Name(step.ConditionType));
    EventLogSender::SendLog("tutorial_start", attributes, true);
}

void TutorialEventLogger::SendStepComplete(const TutorialStepData& step)
{
    auto& preferences = Engine::DataFolder::Current().Preferences();
    // The default of -1 lets step 0 through on a fresh installation. With 4 saved, steps 3 and 4
    // are ignored and 5 is logged; after that, a skipped lower step can no longer be logged.
    if (step.StepIndex <= preferences.GetInt(LastCompleteStepKey, -1))
        return;
    preferences.SetInt(LastCompleteStepKey, step.StepIndex);
    preferences.Save();
    // The stored start time is used only if it belongs to this step. After a restart of the game,
    // or when another step was started last, the duration is 0 instead of a time measured from the
    // wrong start.
    const float duration
        = _startedStepIndex == step.StepIndex ? static_cast<float>(Engine::Time::RealTime() - _stepStartTime) : 0.0f;
    AnalyticsAttributes attributes;
    attributes.InsertOrAssign("action", std::to_string(step.StepIndex));
    attributes.InsertOrAssign("phase", std::string("complete"));
    attributes.InsertOrAssign("step_name", step.StepName);
    attributes.InsertOrAssign("condition_type", Name(step.ConditionType));
    attributes.InsertOrAssign("duration_sec", duration);
    attributes.InsertOrAssign("is_final", step.IsFinalStep);
    EventLogSender::SendLog("tutorial_complete", attributes, true);
}

// Keeps no mark of its own, so each call sends the event; the caller decides when the tutorial is
// over.
void TutorialEventLogger::SendTutorialAllClear()
{
    EventLogSender::SendLog("tutorial_all_clear", std::string_view(), true);
}

// Forgets only the step being timed. The saved preferences stay, so events already marked as sent
// are not repeated. The index returns to -1 so that no later completion of a real step matches the
// cleared start time.
void TutorialEventLogger::ResetStaticState()
{
    _stepStartTime = 0;
    _startedStepIndex = -1;
}

} // namespace Morvane::Template
