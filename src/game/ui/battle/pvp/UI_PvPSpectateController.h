#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <vector>

namespace Morvane::Template {

class GameResultHandler;
class UI_MenuBoardController;
class UI_PvPSpectateView;

/// Once the local lane has its final rank, dead or cleared, the player watches the other lanes: the spectate view
/// shows, the board's open menu closes (it opens over the lanes, above the board's cover, and would stay in reach),
/// and the view's exit button ends the match for this client.
class UI_PvPSpectateController final : public Engine::Component {
    FIELDS(UI_PvPSpectateController, _view, _gameResultHandler, _menuBoard)

public:
    void HandleExitClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HandleLaneSettled(int lane, bool cleared);
    void BeginSpectating(bool cleared);

    Engine::Ref<UI_PvPSpectateView> _view;
    Engine::Ref<GameResultHandler> _gameResultHandler;
    Engine::Ref<UI_MenuBoardController> _menuBoard; // optional
    std::vector<Lockstep::Subscription> _subscriptions;
    bool _spectating = false;
};

} // namespace Morvane::Template
