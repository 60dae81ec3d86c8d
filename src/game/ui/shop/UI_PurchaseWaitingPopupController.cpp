#include "game/ui/shop/UI_PurchaseWaitingPopupController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PurchaseWaitingPopupController);

} // namespace Morvane::Template
