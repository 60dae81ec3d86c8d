#pragma once

#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingDragonBall.h"

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// The collected count over a unit, or, once it transformed, its mark.
class FollowingUI_DragonBall final : public FollowingUIBase, public IFollowingDragonBall {
public:
    FIELDS(FollowingUI_DragonBall, _countText, _countRoot, _transformedRoot)

    void SetCount(int current, int required) override;
    void SetTransformed(bool transformed) override;

private:
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::Node> _countRoot;
    Engine::Ref<Engine::Node> _transformedRoot;
};

} // namespace Morvane::Template
