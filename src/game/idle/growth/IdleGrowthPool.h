#pragma once

#include "engine/base/Object.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecDataManager;

/// The item indices of each growth category, read once from the tables and kept: base heroes (no parent) in hero
/// table order, every spell, every idle relic.
class IdleGrowthPool final : public Engine::Object {
public:
    explicit IdleGrowthPool(std::shared_ptr<SpecDataManager> tables);

    /// Throws for a category other than Hero, Relic and Spell, and for a category whose table has no item.
    const std::vector<int>& Get(EIdleGachaCategory category) const;
    /// The category's items as the tables hold them now, unchecked; the content check reads them too.
    static std::vector<int> Collect(SpecDataManager& tables, EIdleGachaCategory category);

private:
    std::shared_ptr<SpecDataManager> _tables;
    mutable std::map<EIdleGachaCategory, std::vector<int>> _pools;
};

} // namespace Morvane::Template
