#pragma once

#include "game/battle/skills/controls/WorldUIHandlerBase.h"

namespace Morvane::Template {

class IFollowingDragonBall;

/// The counter of collected dragon balls over the monkey hero, or the mark of its new form once it transformed. What
/// is given before the counter arrives is drawn when it does.
class DragonBallUIHandler final : public WorldUIHandlerBase {
public:
    explicit DragonBallUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
        : WorldUIHandlerBase(std::move(worldUIEventChannel))
    {
    }

    void Refresh(int current, int required, bool isTransformed);

protected:
    void Bind(const Engine::Ref<Engine::Node>& uiObject) override;

private:
    void Draw();

    Engine::Ref<IFollowingDragonBall> _ui;
    int _lastCurrent = 0;
    int _lastRequired = 0;
    bool _lastTransformed = false;
};

} // namespace Morvane::Template
