#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>

namespace Morvane::Template {

/// An enemy spawn marker of a map. Its position is converted to simulation fixed point once, when created; the
/// match configuration copies area 0's point to area A's spawn and any other area's to area B's.
class EnemySpawnPoint final : public Engine::Component {
    FIELDS(EnemySpawnPoint, _areaIndex)

public:
    int32_t AreaIndex() const noexcept { return _areaIndex; }
    Lockstep::FixedVector2 CachedPosition() const noexcept { return _cachedPosition; }

protected:
    void OnCreate() override;

private:
    int32_t _areaIndex = 0;
    Lockstep::FixedVector2 _cachedPosition;
};

} // namespace Morvane::Template
