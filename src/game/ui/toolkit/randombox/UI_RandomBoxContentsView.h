#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IRandomBoxService;
class UI_ItemSlotController;

/// The possible contents of a random box in a row of item slots, in the box's order, with a question mark for a
/// hidden entry. Values beyond the last slot are not shown.
class UI_RandomBoxContentsView final : public Engine::Component {
public:
    FIELDS(UI_RandomBoxContentsView, _contentsRoot, _contentSlots, _hideUnusedSlots)

    static constexpr const char* UNKNOWN_ICON_KEY = "img_unconfirmed slot";
    static constexpr const char* LogTag = "UI_RandomBoxContentsView";

    /// Shows the row only for a random box.
    void Apply(int itemIdx);
    void Hide();

protected:
    void OnCreate() override { Initialize(); }

private:
    void Initialize();
    void SetUnknown(UI_ItemSlotController& slot) const;

    Engine::Ref<Engine::Node> _contentsRoot;
    std::vector<Engine::Ref<UI_ItemSlotController>> _contentSlots;
    bool _hideUnusedSlots = false;
    Engine::Ref<IRandomBoxService> _randomBoxService;
    std::string _unknownIconSprite;
    std::vector<int> _valueBuffer;
    bool _initialized = false;
};

} // namespace Morvane::Template
