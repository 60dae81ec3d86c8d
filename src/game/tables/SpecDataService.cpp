/*
 * Takes shared ownership of the table store and refuses a null one.
 */
#include "game/tables/SpecDataService.h"

#include <stdexcept>

namespace Morvane::Template {

SpecDataService::SpecDataService(std::shared_ptr<SpecDataManager> manager)
    : _manager(std::move(manager))
{
    // Tests the member, since the parameter has already been moved from.
    if (!_manager)
        throw std::invalid_argument("manager: SpecDataManager 미할당 - ServiceInitializer 인스펙터 확인 필요");
}

} // namespace Morvane::Template
