#pragma once

#include "game/tables/enums/ECurrencyType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class IDpmService;
class SpecData_Trait;
class TutorialStepData;
struct TraitDrawSlotResult;
class IPingStatsService;
class UserInGameModel;
enum class EGameEndReason : int32_t;
enum class EMatchType : int32_t;
enum class ETraitDrawType : int32_t;
enum class ETraitGrade : int32_t;

/// "get_currency": a currency amount rose.
struct CurrencyEventLogger {
    static void SendAcquired(ECurrencyType currencyType, int32_t currencyIndex, int64_t amount, int64_t balanceAfter);
};

/// The store purchase events.
struct PurchaseEventLogger {
    static void SendPurchaseAttempt(std::string_view productId, int32_t productIdx);
    static void SendPurchaseComplete(std::string_view productId, int32_t productIdx, std::string_view transactionId);
    /// `reason` is the purchase result's member name.
    static void SendPurchaseFailed(std::string_view productId, int32_t productIdx, std::string_view reason);
    static void SendPurchaseCancel(std::string_view productId, int32_t productIdx, std::string_view reason);
};

/// "try_stage", "clear_stage" and "fail_stage": the stage properties of a match. Nothing without an in-battle model.
struct StageEventLogger {
    static void Send(std::string_view eventName, const UserInGameModel* inGameModel, const IDpmService* dpmService,
        int32_t wave, int32_t difficulty, std::optional<EGameEndReason> endReason, bool isBotMatch,
        const IPingStatsService* pingStats, int32_t playerLevel);
};

/// "try_dungeon", "clear_dungeon" and "fail_dungeon".
struct DungeonEventLogger {
    static void Send(std::string_view eventName, const UserInGameModel* inGameModel, const IDpmService* dpmService,
        int32_t dungeonIdx, int32_t stage, float targetHpRatio, std::optional<EGameEndReason> endReason);
};

/// "summon_hero": a hero summoned in battle; the level only when it is 0 or more.
struct HeroSummonEventLogger {
    static void SendSummon(int32_t heroIdx, EMatchType matchType, int32_t heroLevel);
};

/// "trait_draw" after a successful draw and "trait_upgrade" after a paid upgrade attempt.
struct TraitEventLogger {
    /// Grades are looked up in the trait table; a trait without a row counts as grade 0.
    static void SendDraw(int32_t heroIdx, ETraitDrawType drawType, int32_t lockedCount, int32_t costCurrencyIndex,
        int32_t costAmount, const std::vector<TraitDrawSlotResult>& slotResults, const SpecData_Trait* specTrait);
    static void SendUpgrade(int32_t heroIdx, int32_t slotIndex, int32_t traitIdx, ETraitGrade grade, int32_t fromLevel,
        bool isUpgraded, double successRate, int32_t bonusCountBefore);
};

/// The tutorial's events: its first start (once per installation), each step's start and completion (a step index
/// completes at most once per installation, and only above the last one logged) and its end.
struct TutorialEventLogger {
    static constexpr const char* FirstStartSentKey = "TutorialEvent_FirstStartSent";
    static constexpr const char* LastCompleteStepKey = "TutorialEvent_LastCompleteStep";

    static void SendTutorialFirstStart();
    static void SendStepStart(const TutorialStepData& step);
    static void SendStepComplete(const TutorialStepData& step);
    static void SendTutorialAllClear();
    static void ResetStaticState();

private:
    static inline double _stepStartTime = 0;
    static inline int32_t _startedStepIndex = -1;
};

} // namespace Morvane::Template
