/*
 * Draws card offers and carries them through reroll and selection. EvaluatePending compares the
 * reached wave with the last awarded one and stores a drawn offer in the season model.
 * TryRerollPending replaces that offer, while SelectCard adds the chosen card to the acquired
 * ones, moves the awarded wave on and evaluates again. The model holds offers and picks; this
 * object keeps the effect aggregate, the last reached wave and a flag that holds back saves.
 */
#include "game/idle/cards/IdleCardService.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "game/battle/rules/stats/idle/IdleCardEffectAggregate.h"
#include "game/core/RLog.h"
#include "game/core/ScopedFlag.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdlePassService.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/IdleCardSetting.h"
#include "game/tables/idle/SpecData_IdleCard.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

IdleCardService::IdleCardService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
    Engine::Ref<IdleCardSetting> setting)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _setting(std::move(setting))
{
}

UserIdleSeasonModel& IdleCardService::Season() const
{
    return *_userDataManager->UserIdleSeasonModel();
}

std::shared_ptr<SpecData_IdleCard> IdleCardService::CardTable() const
{
    return _tables->GetSpecData<SpecData_IdleCard>();
}

Engine::Ref<IIdlePassService> IdleCardService::PassService()
{
    if (!_passService)
        _passService = GlobalServiceLocator::Instance().Get<IIdlePassService>();
    return _passService;
}

bool IdleCardService::HasPending() const
{
    return !Season().GetPendingCandidates().empty();
}

const std::vector<int>& IdleCardService::GetPendingCandidates() const
{
    return Season().GetPendingCandidates();
}

int IdleCardService::GetMaxRerollCount()
{
    return _setting->RerollCountPerDraw() + (PassService()->IsMiddleUnlocked() ? 1 : 0);
}

int IdleCardService::GetRemainingRerollCount()
{
    // The pass is read anew each time, so the clamp covers a maximum that drops below the count
    // already used. With 1 from the setting, 1 from the pass and 1 used, 1 is left.
    return std::max(0, GetMaxRerollCount() - Season().GetPendingRerollUsedCount());
}

Engine::Ref<IdleCardEffectAggregate> IdleCardService::Aggregate()
{
    // The season number is compared because cards acquired in one season must not count in the
    // next.
    if (!_aggregateBuilt || Season().Season() != _aggregateSeason) {
        if (!_aggregate)
            _aggregate = Engine::New<IdleCardEffectAggregate>(CardTable());
        _aggregate->Rebuild(Season().GetAcquiredCardIndices());
        _aggregateBuilt = true;
        _aggregateSeason = Season().Season();
    }
    return _aggregate.Get();
}

bool IdleCardService::IsSameEffectTarget(const IdleCardData& a, const IdleCardData& b)
{
    if (a.EffectType != b.EffectType)
        return false;
    if (a.EffectType == EIdleCardEffectType::Stat)
        return a.StatType == b.StatType;
    // For effects other than Stat, the whole part of the first value names the target; cards
    // without values match only themselves.
    if (!a.Value.empty() && !b.Value.empty())
        return Engine::TruncateToInt(a.Value[0]) == Engine::TruncateToInt(b.Value[0]);
    return a.CardIndex == b.CardIndex;
}

std::vector<int> IdleCardService::DrawCandidates()
{
    const auto table = CardTable();
    if (!table || table->GetAllDatas().empty()) {
        RLog::LogWarning("[IdleCardService] DrawCandidates: IdleCard 스펙 데이터가 비어 있음. 후보를 뽑지 않음.");
        return {};
    }
    const std::vector<int>& acquired = Season().GetAcquiredCardIndices();
    std::vector<const IdleCardData*> pool;
    // Cards without weight could never be rolled, and acquired ones are not offered again.
    for (const IdleCardData& card : table->GetAllDatas())
        if (card.Weight > 0.0f && std::ranges::find(acquired, card.CardIndex) == acquired.end())
            pool.push_back(&card);
    const int bonus = PassService()->IsPremiumActive() ? 1 : 0;
    const size_t count = std::min(static_cast<size_t>(std::max(0, _setting->CandidateCount() + bonus)), pool.size());
    std::vector<int> candidates;
    for (size_t n = 0; n < count; ++n) {
        float total = 0.0f;
        for (const IdleCardData* card : pool)
            total += card->Weight;
        // Also ends the draw when the pool has run empty, before pool.back() is reached. Three
        // cards for one stat thus yield a single candidate.
        if (total <= 0.0f)
            break;
        const float roll = Engine::Random::Shared().Range(0.0f, total);
        // Weighted pick: with weights 1, 3 and 6 and a roll of 3.5, the running sum passes the
        // roll at 4, so the second card wins. The last card is the fallback if float rounding
        // keeps the sum from passing the roll.
        const IdleCardData* picked = pool.back();
        float running = 0.0f;
        for (const IdleCardData* card : pool) {
            running += card->Weight;
            if (running > roll) {
                picked = card;
                break;
            }
        }
        candidates.push_back(picked->CardIndex);
        const IdleCardData target = *picked;
        // Removes the picked card as well, since it matches itself.
        std::erase_if(pool, [&](const IdleCardData* card) { return IsSameEffectTarget(*card, target); });
    }
    return candidates;
}

void IdleCardService::RequestImmediateSave()
{
    if (_suppressImmediateSave)
        return;
    // Not awaited: callers go on before the save has finished.
    _userDataManager->ForceServerSaveAsync(false).Forget();
}

void IdleCardService::EvaluatePending(int reachedClearWave)
{
    // Stored even when an offer is pending, because SelectCard evaluates with it later.
    _lastReachedWave = reachedClearWave;
    if (HasPending())
        return;
    // With an interval of 5 and 10 last awarded, wave 14 is too early and 15 is due. The awarded
    // wave moves only in SelectCard, so a draw that finds nothing is tried again on the next call.
    if (reachedClearWave < Season().GetLastAwardedWave() + _setting->WaveInterval())
        return;
    std::vector<int> candidates = DrawCandidates();
    if (candidates.empty())
        return;
    Season().SetPendingCandidates(std::move(candidates));
    Season().SetPendingRerollUsedCount(0);
    RequestImmediateSave();
    _onPendingChanged.Raise();
}

void IdleCardService::SelectCard(int cardIndex)
{
    const std::vector<int>& pending = Season().GetPendingCandidates();
    if (std::ranges::find(pending, cardIndex) == pending.end()) {
        RLog::LogWarning(
            fmt::format("[IdleCardService] SelectCard: cardIndex={}는 pending 목록에 없음. 무시.", cardIndex));
        return;
    }
    // Fetched before the card is recorded: a rebuild afterwards would already include it, and Add
    // would then count it twice.
    const Engine::Ref<IdleCardEffectAggregate> aggregate = Aggregate();
    Season().AddAcquiredCardIndex(cardIndex);
    aggregate->Add(cardIndex);
    _onCardApplied.Raise(cardIndex);
    // One interval on, not the reached wave: offers missed while one was pending follow one after another.
    Season().SetLastAwardedWave(Season().GetLastAwardedWave() + _setting->WaveInterval());
    Season().ClearPendingCandidates();
    {
        // Holds back the nested call's save, so that the one at the end covers both the pick and
        // any new offer. With an interval of 5, 0 last awarded and wave 12 reached, taking the
        // first offer brings up the second here; taking that one does not bring a third.
        const auto suppressing = ScopedFlag(_suppressImmediateSave);
        EvaluatePending(_lastReachedWave);
    }
    // A new offer has already raised the event inside EvaluatePending; this covers the case where
    // none followed.
    if (!HasPending())
        _onPendingChanged.Raise();
    RequestImmediateSave();
}

bool IdleCardService::TryRerollPending()
{
    if (!HasPending() || GetRemainingRerollCount() <= 0)
        return false;
    const int used = Season().GetPendingRerollUsedCount();
    Season().SetPendingRerollUsedCount(used + 1);
    std::vector<int> candidates = DrawCandidates();
    if (candidates.empty()) {
        // Gives the reroll back, as the old offer stays in place.
        Season().SetPendingRerollUsedCount(used);
        return false;
    }
    Season().SetPendingCandidates(std::move(candidates));
    RequestImmediateSave();
    _onPendingChanged.Raise();
    return true;
}

} // namespace Morvane::Template
