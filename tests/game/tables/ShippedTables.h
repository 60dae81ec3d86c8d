#pragma once

#include "SourceDir.h"
#include "engine/base/Object.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"

#include <filesystem>

namespace Morvane::Template::Testing {

/// The shipped tables, registered with the global locator as the game's start-up registers them.
inline Engine::Owned<SpecDataService> RegisterShippedTables()
{
    auto tables = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content" / "tables"));
    GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
    return tables;
}

} // namespace Morvane::Template::Testing
