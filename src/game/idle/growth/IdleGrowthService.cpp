/*
 * Applies the growth rules for idle heroes, spells and relics to the levels and cards in the
 * player's season model. Calls for a single item first turn a hero form into its base hero, then
 * read the model; Check decides whether a level can be bought, and the result goes back through
 * SetGrowthItem. AddCards brings items and cards in, TryLevelUp and LevelUpAll spend the cards,
 * and IsDrawExcluded tells the summon which items need no more.
 */
#include "game/idle/growth/IdleGrowthService.h"

#include "game/idle/growth/IdleGrowthPool.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <stdexcept>

namespace Morvane::Template {

IdleGrowthService::IdleGrowthService(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IdleGrowthPool> pool)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _pool(std::move(pool))
{
}

UserIdleSeasonModel& IdleGrowthService::Season() const
{
    // Fetched on each call rather than stored, so the service works on the model the manager holds
    // now.
    return *_userDataManager->UserIdleSeasonModel();
}

int IdleGrowthService::Resolve(EIdleGachaCategory category, int idx) const
{
    // Only heroes have forms. A method that skipped this step for a form would use an entry apart
    // from the base hero's.
    if (category != EIdleGachaCategory::Hero)
        return idx;
    return _tables->GetSpecData<SpecData_HeroDef>()->GetBaseHeroIdx(idx);
}

Engine::Event<EIdleGachaCategory, int>& IdleGrowthService::OnItemChanged()
{
    return Season().OnGrowthItemChanged;
}

const std::vector<int>& IdleGrowthService::GetPool(EIdleGachaCategory category) const
{
    return _pool->Get(category);
}

int IdleGrowthService::GetLevel(EIdleGachaCategory category, int idx) const
{
    return Season().GetGrowthLevel(category, Resolve(category, idx));
}

int IdleGrowthService::GetCardCount(EIdleGachaCategory category, int idx) const
{
    return Season().GetGrowthCardCount(category, Resolve(category, idx));
}

int IdleGrowthService::GetMaxLevel(EIdleGachaCategory category) const
{
    // Relics have no upgrades: owning one is already the maximum, so the upgrade table is not
    // asked about them.
    if (category == EIdleGachaCategory::Relic)
        return FIRST_OWNED_LEVEL;
    return _tables->GetSpecData<SpecData_IdleUpgrade>()->GetMaxLevel(category);
}

bool IdleGrowthService::IsOwned(EIdleGachaCategory category, int idx) const
{
    return GetLevel(category, idx) > UNOWNED_LEVEL;
}

bool IdleGrowthService::IsMax(EIdleGachaCategory category, int idx) const
{
    return GetLevel(category, idx) >= GetMaxLevel(category);
}

int IdleGrowthService::NeedCount(EIdleGachaCategory category, int level) const
{
    return _tables->GetSpecData<SpecData_IdleUpgrade>()->GetNeedCount(category, level);
}

int IdleGrowthService::GetNeedCount(EIdleGachaCategory category, int idx) const
{
    const int level = GetLevel(category, idx);
    // Neither an unowned item nor one at its maximum has a next level to pay for.
    if (level <= UNOWNED_LEVEL || level >= GetMaxLevel(category))
        return 0;
    return NeedCount(category, level);
}

EIdleGrowthResult IdleGrowthService::Check(EIdleGachaCategory category, int level, int cards) const
{
    // The order matters: NeedCount is asked only for levels from 1 to one below the maximum. Cards
    // held by an unowned item do not change the answer.
    if (level <= UNOWNED_LEVEL)
        return EIdleGrowthResult::NotOwned;
    if (level >= GetMaxLevel(category))
        return EIdleGrowthResult::MaxLevel;
    if (cards < NeedCount(category, level))
        return EIdleGrowthResult::NotEnoughCards;
    return EIdleGrowthResult::Success;
}

bool IdleGrowthService::CanLevelUp(EIdleGachaCategory category, int idx) const
{
    const int resolved = Resolve(category, idx);
    return Check(category, Season().GetGrowthLevel(category, resolved), Season().GetGrowthCardCount(category, resolved))
        == EIdleGrowthResult::Success;
}

bool IdleGrowthService::IsDrawExcluded(EIdleGachaCategory category, int idx) const
{
    const int resolved = Resolve(category, idx);
    int level = Season().GetGrowthLevel(category, resolved);
    const int maxLevel = GetMaxLevel(category);
    // An owned relic ends here, its maximum being level 1.
    if (level >= maxLevel)
        return true;
    if (level <= UNOWNED_LEVEL)
        return false;
    int cards = Season().GetGrowthCardCount(category, resolved);
    // Spends the held cards on paper, writing nothing, to see whether they already reach the
    // maximum. At level 1 of 3 with needs of 2 and 4, 6 cards leave 4, then 0, so the item is
    // excluded; 5 cards leave 3, then -1, and it stays drawable.
    while (level < maxLevel) {
        cards -= NeedCount(category, level);
        if (cards < 0)
            break;
        ++level;
    }
    return level >= maxLevel;
}

bool IdleGrowthService::HasAnyLevelUp(EIdleGachaCategory category) const
{
    for (const int idx : GetPool(category))
        if (CanLevelUp(category, idx))
            return true;
    return false;
}

EIdleGrowthResult IdleGrowthService::TryLevelUp(EIdleGachaCategory category, int idx)
{
    const int resolved = Resolve(category, idx);
    const int level = Season().GetGrowthLevel(category, resolved);
    const int cards = Season().GetGrowthCardCount(category, resolved);
    const EIdleGrowthResult result = Check(category, level, cards);
    // Level and remaining cards go in one write, and the surplus is kept: 7 cards with a need of 5
    // leave 2.
    if (result == EIdleGrowthResult::Success)
        Season().SetGrowthItem(category, resolved, level + 1, cards - NeedCount(category, level));
    return result;
}

int IdleGrowthService::LevelUpAll(EIdleGachaCategory category)
{
    int gained = 0;
    // A copy: each write raises the change event, whose handlers may read the pool.
    const std::vector<int> pool = GetPool(category);
    // No Resolve is needed, as the pool lists base heroes only.
    for (const int idx : pool) {
        const int level = Season().GetGrowthLevel(category, idx);
        int cards = Season().GetGrowthCardCount(category, idx);
        if (Check(category, level, cards) != EIdleGrowthResult::Success)
            continue;
        int steps = 0;
        // Levels are counted in local values and written once per item, so handlers see only the
        // final state. From level 1 with 10 cards and needs of 2, 4 and 6, the cards go to 8, then
        // 4, and the item is written at level 3 with 4 cards.
        do {
            cards -= NeedCount(category, level + steps);
            ++steps;
        } while (Check(category, level + steps, cards) == EIdleGrowthResult::Success);
        Season().SetGrowthItem(category, idx, level + steps, cards);
        gained += steps;
    }
    return gained;
}

bool IdleGrowthService::AddCards(EIdleGachaCategory category, int idx, int count)
{
    if (count < 1)
        throw std::out_of_range("count: 지급 조각 수는 1 이상");
    const int resolved = Resolve(category, idx);
    const int level = Season().GetGrowthLevel(category, resolved);
    const int cards = Season().GetGrowthCardCount(category, resolved);
    const bool becameOwned = level == UNOWNED_LEVEL;
    // Cards alone lift an item no further than level 1; higher levels stay as they are. Five cards
    // for an unowned item with none give level 1 and 4 cards.
    const int newLevel = level <= FIRST_OWNED_LEVEL ? FIRST_OWNED_LEVEL : level;
    // The first card is used up to own the item.
    const int newCards = cards + count - (becameOwned ? 1 : 0);
    Season().SetGrowthItem(category, resolved, newLevel, newCards);
    return becameOwned;
}

} // namespace Morvane::Template
