#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

/// A slot's locked (granted) copies as leaves: each leaf stands for 15, 10, 5 or 1 copies, largest first.
class UI_SpellGrantLeafView final : public Engine::Component {
public:
    FIELDS(UI_SpellGrantLeafView, _leaves, _rainbowLeafSprite, _goldLeafSprite, _silverLeafSprite, _basicLeafSprite)

    static constexpr std::array<int32_t, 4> LeafUnits { 15, 10, 5, 1 };

    /// Shown exactly while `count` > 0; as many leaves as the images allow.
    void SetCount(int32_t count);

private:
    const std::string& SpriteOfUnit(size_t unitIndex) const;

    std::vector<Engine::Ref<Engine::UI::Image>> _leaves;
    std::string _rainbowLeafSprite;
    std::string _goldLeafSprite;
    std::string _silverLeafSprite;
    std::string _basicLeafSprite;
};

} // namespace Morvane::Template
