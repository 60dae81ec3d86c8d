#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class ISpecialEventService;

/// Removes its own object, when it is enabled, unless the special event's season `_seasonIndex` is running: for a
/// lobby object that belongs to one season. It looks only at enabling.
class SpecialEventSeasonGate final : public Engine::Component {
public:
    FIELDS(SpecialEventSeasonGate, _seasonIndex)

protected:
    void OnEnable() override;

private:
    int _seasonIndex = 0;
    Engine::Ref<ISpecialEventService> _eventService;
};

} // namespace Morvane::Template
