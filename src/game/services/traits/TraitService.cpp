/*
 * Runs the rules of the heroes' trait slots on top of the player's trait and currency models. The
 * public operations that take a hero first call EnsureSpecData, then turn the hero into its base
 * hero, whose slots hold the data. TryDraw and TryUpgrade settle their refusals and the payment
 * before they write to a slot, then report to analytics; a draw also raises its event. Rolls that
 * change player data use the shared generator, while TryPickTraitAtGrade, which changes nothing,
 * uses the view's.
 */
#include "game/services/traits/TraitService.h"

#include "engine/base/Random.h"
#include "engine/reflect/Reflect.h"
#include "game/core/RLog.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/stat/SpecData_TraitDraw.h"
#include "game/tables/stat/SpecData_TraitDrawCost.h"
#include "game/tables/stat/SpecData_TraitSlot.h"
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr const char* LogTag = "Trait";

TraitDrawResult Failed(ETraitDrawFailReason reason)
{
    return { .IsSuccess = false, .FailReason = reason, .SlotResults = std::nullopt };
}

// The level is filled in by refusals that come after the slot has been read, and stays 0 for the
// earlier ones.
TraitUpgradeResult Failed(ETraitUpgradeFailReason reason, int level = 0)
{
    return { .IsSuccess = false, .FailReason = reason, .NewLevel = level };
}

} // namespace

TraitService::TraitService(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager)
    : _userDataManager(std::move(userDataManager))
    , _specDataManager(std::move(specDataManager))
{
    // A failure here is not final, since the public operations try again.
    EnsureSpecData();
}

// Gathers the six tables and succeeds only when all of them are there, so code after a true result
// may use the table pointers and _roller without null tests. An incomplete set is fetched again on
// the next call, but the error is logged just once.
bool TraitService::EnsureSpecData()
{
    if (_specResolved)
        return true;
    if (_specDataManager) {
        _specTrait = _specDataManager->GetSpecData<SpecData_Trait>();
        _specDrawCost = _specDataManager->GetSpecData<SpecData_TraitDrawCost>();
        _specSlot = _specDataManager->GetSpecData<SpecData_TraitSlot>();
        _specSlotUpgrade = _specDataManager->GetSpecData<SpecData_TraitSlotUpgade>();
        _specHeroDef = _specDataManager->GetSpecData<SpecData_HeroDef>();
        _specDraw = _specDataManager->GetSpecData<SpecData_TraitDraw>();
    }
    if (_specTrait && _specDrawCost && _specSlot && _specSlotUpgrade && _specHeroDef && _specDraw) {
        _specResolved = true;
        // The roller shares ownership of the two tables it reads and is built a single time, on
        // the call that completes the set.
        _roller = Engine::New<TraitDrawRoller>(_specTrait, _specDraw);
        return true;
    }
    if (!_warnedSpecMissing) {
        _warnedSpecMissing = true;
        RLog::LogError(fmt::format("특성 스펙 미취득 - SpecDataManager 등록 확인 필요 (Trait:{}, DrawCost:{}, Slot:{}, "
                                   "SlotUpgade:{}, HeroDef:{}, Draw:{})",
                           _specTrait != nullptr, _specDrawCost != nullptr, _specSlot != nullptr,
                           _specSlotUpgrade != nullptr, _specHeroDef != nullptr, _specDraw != nullptr),
            LogTag);
    }
    return false;
}

// Without the hero table the index is returned as given.
int TraitService::BaseHero(int heroIdx) const
{
    return _specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIdx) : heroIdx;
}

int TraitService::HeroLevel(int baseHeroIdx) const
{
    return _userDataManager->UserHeroModel()->GetHeroLevel(baseHeroIdx);
}

// None stands for an unknown trait, so such an entry never counts as Exclusive in the tests below.
ETraitGrade TraitService::GradeOf(int traitIdx) const
{
    const SpecRow<TraitData> trait = _specTrait ? _specTrait->GetData(traitIdx) : SpecRow<TraitData> {};
    return trait ? trait->Grade : ETraitGrade::None;
}

// Redraws every slot that is not locked, for one price. The order matters: targets, price row and
// pool are checked first, the currency is taken next, and the slots are written last, so each
// failure leaves the traits and the balance as they were.
TraitDrawResult TraitService::TryDraw(int heroIdx, ETraitDrawType drawType)
{
    if (!EnsureSpecData())
        return Failed(ETraitDrawFailReason::NoTargetSlot);
    const int hero = BaseHero(heroIdx);
    const Engine::Ref<UserTraitModel> traits = _userDataManager->UserTraitModel();

    // Slots the level has not opened yet are drawn too: only the player's locks keep a slot out.
    std::vector<int> targets;
    // A slot without an entry counts as unlocked and becomes a target. With five slots in the
    // table and two locked, three are drawn.
    for (const TraitSlotData& slot : _specSlot->datas) {
        const std::optional<UserTraitData> entry = traits->GetSlot(hero, slot.SlotIndex);
        if (!entry || !entry->_isLocked)
            targets.push_back(slot.SlotIndex);
    }
    if (targets.empty())
        return Failed(ETraitDrawFailReason::NoTargetSlot);

    // The price depends on how many slots are locked, not on how many are drawn.
    const int lockedCount = traits->GetLockedCount(hero);
    const SpecRow<TraitDrawCostData> cost = _specDrawCost->GetCost(lockedCount);
    if (!cost) {
        RLog::LogError(
            fmt::format("특성 뽑기 비용 행 없음 - TraitDrawCost 시트 확인 필요 (lockedCount: {})", lockedCount),
            LogTag);
        return Failed(ETraitDrawFailReason::CostRowMissing);
    }

    // Only locked Exclusive traits are kept out of the pool. Those in unlocked slots are about to
    // be replaced, so they may come up again, even in the same slot.
    _exclusiveIdxBuffer.clear();
    for (const UserTraitData& entry : traits->GetSlots(hero))
        if (entry._hasTrait && entry._isLocked && GradeOf(entry._traitIdx) == ETraitGrade::Exclusive)
            _exclusiveIdxBuffer.insert(entry._traitIdx);
    // The pool is looked at before the price is taken, so that a draw with nothing to give costs nothing.
    if (!_roller->BeginDraw(hero, drawType, _exclusiveIdxBuffer)) {
        RLog::LogError(fmt::format("특성 뽑기 유효 풀 없음 - 시트 확인 필요 (heroIdx: {}, drawType: {})", hero,
                           Engine::EnumName(drawType).value_or("")),
            LogTag);
        return Failed(ETraitDrawFailReason::NoTargetSlot);
    }

    const bool special = drawType == ETraitDrawType::Special;
    const int currencyIndex = special ? cost->SpecialDrawCurrencyIndex : cost->NormalDrawCurrencyIndex;
    const int amount = special ? cost->SpecialDrawCost : cost->NormalDrawCost;
    const std::string label = fmt::format("TraitDraw_{}", Engine::EnumName(drawType).value_or(""));
    // The charge is also the balance test: a refusal ends the draw before a slot has been touched.
    if (!_userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(currencyIndex, -amount, label, __FILE__))
        return Failed(ETraitDrawFailReason::NotEnoughCurrency);

    std::vector<TraitDrawSlotResult> results;
    for (const int slotIndex : targets) {
        // Shared grades are never used up, so the rolls can run dry only when the pool holds
        // nothing but Exclusive traits: two of them for three targets leave the third roll empty.
        const std::optional<int> traitIdx = _roller->TryRollTraitIdx();
        if (!traitIdx) {
            RLog::LogError(
                fmt::format("특성 뽑기 롤 실패 - 유효 풀 소진 (heroIdx: {}, slotIndex: {})", hero, slotIndex), LogTag);
            break;
        }
        // The old trait has to be read before SetTrait replaces it, because the result reports
        // both.
        const std::optional<UserTraitData> previous = traits->GetSlot(hero, slotIndex);
        traits->SetTrait(hero, slotIndex, *traitIdx);
        results.push_back(
            { .SlotIndex = slotIndex, .PrevTraitIdx = previous ? previous->_traitIdx : 0, .NewTraitIdx = *traitIdx });
    }

    // The results are copied into the result, as the logger still needs them on the next line.
    TraitDrawResult result { .IsSuccess = true, .FailReason = ETraitDrawFailReason::None, .SlotResults = results };
    TraitEventLogger::SendDraw(hero, drawType, lockedCount, currencyIndex, amount, results, _specTrait.get());
    // Listeners run after the slots are written and the currency is taken, so they see the
    // finished state.
    _onDrawCompleted.Raise(drawType, result);
    return result;
}

// Answers which trait of a grade could stand in this slot, for the steps of the reveal. It reads
// the pool through BuildGradePool and leaves the roller's draw state alone.
std::optional<int> TraitService::TryPickTraitAtGrade(int heroIdx, int slotIndex, ETraitGrade grade)
{
    if (!EnsureSpecData())
        return std::nullopt;
    const int hero = BaseHero(heroIdx);
    std::set<int> exclusions;
    // Exclusive traits in the hero's other slots are left out whether locked or not, since a
    // hero's own trait should not appear twice. The slot's own trait stays possible.
    for (const UserTraitData& entry : _userDataManager->UserTraitModel()->GetSlots(hero))
        if (entry._slotIndex != slotIndex && entry._hasTrait && GradeOf(entry._traitIdx) == ETraitGrade::Exclusive)
            exclusions.insert(entry._traitIdx);
    const std::vector<SpecRow<TraitData>> pool = _roller->BuildGradePool(grade, hero, exclusions);
    if (pool.empty())
        return std::nullopt;
    // Only the reveal's ladder shows the pick, which changes nothing: the view's generator draws it.
    return pool[static_cast<size_t>(Engine::Random::View().Range(0, static_cast<int32_t>(pool.size())))]->Idx;
}

// Makes one paid attempt to raise a slot's level. IsSuccess says the attempt took place and
// IsUpgraded says whether it worked, so a lost roll returns true and false. The checks run from
// unlock level to drawn trait, maximum level and price, and the first that fails gives the reason.
TraitUpgradeResult TraitService::TryUpgrade(int heroIdx, int slotIndex)
{
    if (!EnsureSpecData())
        return Failed(ETraitUpgradeFailReason::SlotNotDrawn);
    const int hero = BaseHero(heroIdx);
    const SpecRow<TraitSlotData> slot = _specSlot->GetData(slotIndex);
    // Reaching the unlock level exactly is enough. Draws have no such test, so a slot can hold a
    // trait that cannot be upgraded yet.
    if (!slot || HeroLevel(hero) < slot->UnlockLevel)
        return Failed(ETraitUpgradeFailReason::SlotNotUnlocked);
    const Engine::Ref<UserTraitModel> traits = _userDataManager->UserTraitModel();
    const std::optional<UserTraitData> entry = traits->GetSlot(hero, slotIndex);
    if (!entry || !entry->_hasTrait)
        return Failed(ETraitUpgradeFailReason::SlotNotDrawn);

    const int level = entry->_slotLevel;
    // The row of the current level holds the price and the chance of the step to the next one.
    const SpecRow<TraitSlotUpgadeData> row = _specSlotUpgrade->GetData(level);
    if (!row || level >= _specSlotUpgrade->GetMaxLevel())
        return Failed(ETraitUpgradeFailReason::MaxLevel, level);
    if (!TrySpendUpgradeCost(hero, slotIndex, entry->_traitIdx, *row))
        return Failed(ETraitUpgradeFailReason::NotEnoughCurrency, level);

    // Each stored failure adds BonusValue percentage points: a SuccessRate of 30, a BonusValue of
    // 5 and 4 failures make 50, and a roll below 50 wins. At 100 or more no roll is made.
    const int bonusBefore = entry->_bonusCount;
    const float rate = row->BonusValue * static_cast<float>(bonusBefore) + static_cast<float>(row->SuccessRate);
    const bool upgraded = rate >= 100.0f || Engine::Random::Shared().Range(0.0f, 100.0f) < rate;
    TraitEventLogger::SendUpgrade(
        hero, slotIndex, entry->_traitIdx, GradeOf(entry->_traitIdx), level, upgraded, rate, bonusBefore);

    if (upgraded) {
        // The failures belong to one level, so a success clears them before the next level starts.
        traits->ResetBonusCount(hero, slotIndex);
        traits->SetSlotLevel(hero, slotIndex, level + 1);
        return { .IsSuccess = true, .IsUpgraded = true, .NewLevel = level + 1, .NewBonusCount = 0 };
    }
    // At MaxBonusCount the count stops growing and the chance stays level; a maximum of 0 means it
    // never rises.
    if (bonusBefore < row->MaxBonusCount)
        traits->AddBonusCount(hero, slotIndex);
    // The count is read from the model again, because the entry above was fetched before the
    // failure was added.
    return { .IsSuccess = true,
        .IsUpgraded = false,
        .NewLevel = level,
        .NewBonusCount = traits->GetSlot(hero, slotIndex)->_bonusCount };
}

// Takes the whole price of one upgrade or none of it. The two arrays are parallel, currency i
// costing amount i, and empty arrays make the step free. TryUpgrade reports any false from here as
// NotEnoughCurrency, a mismatch in length included.
bool TraitService::TrySpendUpgradeCost(int baseHeroIdx, int slotIndex, int traitIdx, const TraitSlotUpgadeData& row)
{
    if (row.UpgradeCurrencyIndex.size() != row.UpgradeCurrencyAmount.size()) {
        RLog::LogError(fmt::format("특성 강화 비용 배열 길이 불일치 - TraitSlotUpgade 시트 확인 필요 (SlotLevel: {})",
                           row.SlotLevel),
            LogTag);
        return false;
    }
    const Engine::Ref<UserCurrencyModel> currency = _userDataManager->UserCurrencyModel();
    // All currencies are tested before the first is taken; otherwise a shortage in the second
    // would leave the first already spent.
    for (size_t i = 0; i < row.UpgradeCurrencyIndex.size(); ++i)
        if (!currency->EnoughCurrency(row.UpgradeCurrencyIndex[i], row.UpgradeCurrencyAmount[i]))
            return false;
    // Hero 101, slot 2, trait 3005 at level 4 gives "TraitUpgrade_101_2_3005|4->5".
    const std::string label = fmt::format(
        "TraitUpgrade_{}_{}_{}|{}->{}", baseHeroIdx, slotIndex, traitIdx, row.SlotLevel, row.SlotLevel + 1);
    for (size_t i = 0; i < row.UpgradeCurrencyIndex.size(); ++i)
        currency->TryAddCurrencyAmount(row.UpgradeCurrencyIndex[i], -row.UpgradeCurrencyAmount[i], label, __FILE__);
    return true;
}

// Locking needs a drawn trait and a free place under the limit, while unlocking needs only a slot
// that is locked now. Unlocking an open slot therefore returns false and writes nothing.
bool TraitService::TrySetLocked(int heroIdx, int slotIndex, bool locked)
{
    if (!EnsureSpecData())
        return false;
    const int hero = BaseHero(heroIdx);
    const Engine::Ref<UserTraitModel> traits = _userDataManager->UserTraitModel();
    const std::optional<UserTraitData> entry = traits->GetSlot(hero, slotIndex);
    // Re-locking a locked slot counts it too, so that no more than three are ever held.
    const bool allowed = locked ? entry && entry->_hasTrait && traits->GetLockedCount(hero) < MAX_LOCK_COUNT
                                : entry && entry->_isLocked;
    if (!allowed)
        return false;
    traits->SetLocked(hero, slotIndex, locked);
    return true;
}

// Applies the same level test as TryUpgrade; a slot index that is not in the table counts as
// locked.
bool TraitService::IsSlotUnlocked(int heroIdx, int slotIndex)
{
    if (!EnsureSpecData())
        return false;
    const int hero = BaseHero(heroIdx);
    const SpecRow<TraitSlotData> slot = _specSlot->GetData(slotIndex);
    return slot && HeroLevel(hero) >= slot->UnlockLevel;
}

// Returns 0 while the tables are incomplete, the same value as for a hero without locks.
int TraitService::GetLockedCount(int heroIdx)
{
    if (!EnsureSpecData())
        return 0;
    return _userDataManager->UserTraitModel()->GetLockedCount(BaseHero(heroIdx));
}

SpecRow<TraitDrawCostData> TraitService::GetDrawCost(int heroIdx)
{
    if (!EnsureSpecData())
        return {};
    // GetLockedCount finds the base hero itself, so the index is passed on unchanged, and the row
    // is the one TryDraw would charge by. Locking or unlocking a slot can change it, so a price on
    // display has to be asked for again afterwards.
    return _specDrawCost->GetCost(GetLockedCount(heroIdx));
}

} // namespace Morvane::Template
