#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRows.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

struct SpellData;

/// One spell of the partner's grid: its icon on its grade's background, the copies held, and a lock when none.
class UI_InGamePartnerSpellSlotView final : public Engine::Component {
public:
    FIELDS(UI_InGamePartnerSpellSlotView, _backgroundImage, _iconImage, _countText, _lockOverlay)

    /// A missing spell row shows neither icon nor count.
    void SetData(const SpecRow<SpellData>& spell, int32_t count);
    void SetBackground(const std::string& sprite);

private:
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::Node> _lockOverlay;
};

} // namespace Morvane::Template
