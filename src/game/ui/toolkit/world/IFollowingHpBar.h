#pragma once

#include "engine/base/Color.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

/// A world HP bar that follows its unit and shows the ratio of its HP.
class IFollowingHpBar : public virtual IFollowingUI {
public:
    virtual void SetHp(int64_t current, int64_t max) = 0;
    virtual void SetOffset(glm::vec3 offset) = 0;
    virtual void SetHpTextVisible(bool visible) = 0;
    virtual void SetHpColor(Engine::Color color) = 0;

protected:
    ~IFollowingHpBar() = default;
};

} // namespace Morvane::Template
