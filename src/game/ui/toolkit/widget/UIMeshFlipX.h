#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

/// Mirrors the graphic on its own node horizontally while enabled, as a mesh effect: an arrow or a character art
/// drawn facing right shows facing left.
class UIMeshFlipX final : public Engine::Component {
public:
    FIELDS(UIMeshFlipX)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Morvane::Template
