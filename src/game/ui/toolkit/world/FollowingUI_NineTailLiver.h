#pragma once

#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingNineTailLiver.h"

#include <limits>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// A count over a unit, rewritten only when it changes.
class FollowingUI_NineTailLiver final : public FollowingUIBase, public IFollowingNineTailLiver {
public:
    FIELDS(FollowingUI_NineTailLiver, _countText)

    void SetCount(int count) override;

private:
    int _displayedCount = std::numeric_limits<int>::min();
    Engine::Ref<Engine::UI::Label> _countText;
};

} // namespace Morvane::Template
