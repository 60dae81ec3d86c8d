#pragma once

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"

#include <memory>

namespace Morvane::Template {

/// A design table of the running game; null before the tables are loaded or when the table is missing.
template <typename Table> std::shared_ptr<Table> BattleTable()
{
    const Engine::Ref<ISpecDataService> service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const std::shared_ptr<SpecDataManager> manager = service ? service->Manager() : nullptr;
    return manager ? manager->GetSpecData<Table>() : nullptr;
}

} // namespace Morvane::Template
