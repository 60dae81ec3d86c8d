/*
 * Supplies the item indices that can grow in each category, collected from the game tables on
 * demand. Get checks the category, looks in its cache and otherwise has Collect read the table,
 * keeping the list only when it holds something. Collect itself neither caches nor throws for an
 * empty result.
 */
#include "game/idle/growth/IdleGrowthPool.h"

#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/spell/SpecData_Spell.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

IdleGrowthPool::IdleGrowthPool(std::shared_ptr<SpecDataManager> tables)
    : _tables(std::move(tables))
{
}

const std::vector<int>& IdleGrowthPool::Get(EIdleGachaCategory category) const
{
    // This comes first because Collect takes whatever is neither Hero nor Spell for a relic.
    if (category != EIdleGachaCategory::Hero && category != EIdleGachaCategory::Relic
        && category != EIdleGachaCategory::Spell)
        throw std::out_of_range("category: 조각형 성장 카테고리가 아님");
    if (const auto found = _pools.find(category); found != _pools.end())
        return found->second;
    std::vector<int> pool = Collect(*_tables, category);
    if (pool.empty())
        throw std::logic_error(
            fmt::format("방치형 {} 뽑기 풀이 비어 있음 - 시트 확인 필요", Engine::EnumText(category)));
    // Map nodes stay in place when other categories are added, so references handed out earlier
    // remain valid.
    return _pools.emplace(category, std::move(pool)).first->second;
}

std::vector<int> IdleGrowthPool::Collect(SpecDataManager& tables, EIdleGachaCategory category)
{
    std::vector<int> pool;
    // Forms with a parent are left out, as their growth is stored under the base hero; listing
    // them would count one entry several times.
    if (category == EIdleGachaCategory::Hero) {
        if (const auto heroes = tables.GetSpecData<SpecData_HeroDef>())
            for (const HeroDefData& row : heroes->datas)
                if (row.ParentIdx == 0)
                    pool.push_back(row.HeroIdx);
    } else if (category == EIdleGachaCategory::Spell) {
        if (const auto spells = tables.GetSpecData<SpecData_Spell>())
            for (const SpellData& row : spells->datas)
                pool.push_back(row.SpellIndex);
    } else if (const auto relics = tables.GetSpecData<SpecData_IdleRelic>()) {
        for (const IdleRelicData& row : relics->datas)
            pool.push_back(row.RelicIdx);
    }
    return pool;
}

} // namespace Morvane::Template
