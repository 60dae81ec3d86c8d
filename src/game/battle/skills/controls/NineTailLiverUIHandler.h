#pragma once

#include "game/battle/skills/controls/WorldUIHandlerBase.h"

namespace Morvane::Template {

class IFollowingNineTailLiver;

/// The stack counter that follows a nine-tail hero: requested, kept current and handed back. A count given before the
/// counter arrives is shown when it does.
class NineTailLiverUIHandler final : public WorldUIHandlerBase {
public:
    explicit NineTailLiverUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
        : WorldUIHandlerBase(std::move(worldUIEventChannel))
    {
    }

    void Refresh(int count);

protected:
    void Bind(const Engine::Ref<Engine::Node>& uiObject) override;

private:
    Engine::Ref<IFollowingNineTailLiver> _ui;
    int _lastCount = 0;
};

} // namespace Morvane::Template
