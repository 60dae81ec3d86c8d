/*
 * Registers the section component, whose accessors are all inline in the header.
 */
#include "game/ui/toolkit/exchange/ExchangeShopCategoryConfig.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ExchangeShopCategoryConfig);

} // namespace Morvane::Template
