#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_PvPUserInfoController;

/// What a duel lane's card shows of a rival whose game dropped out of the match: a tag "away" while nobody plays his
/// lane (its bot is on the way), "bot" while a bot plays it, gone once he is back. Only a standing lane that a player
/// joined is tagged, never the own one: a lane that a bot filled from the start shows its persona as a player, and a
/// fallen lane is left to a bot by every player who stops watching. The result freezes the tag as the match ended.
class UI_PvPLanePresenceMark final : public Engine::Component {
public:
    FIELDS(UI_PvPLanePresenceMark, _card, _mark, _awayLabel, _botLabel)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Show(uint8_t mode);

    Engine::Ref<UI_PvPUserInfoController> _card; // tells the lane
    Engine::Ref<Engine::Node> _mark; // the tag
    Engine::Ref<Engine::Node> _awayLabel; // on it while nobody plays the lane
    Engine::Ref<Engine::Node> _botLabel; // on it while a bot plays the lane
    uint8_t _shownMode = 0; // the slot control mode the tag shows, human at first
};

} // namespace Morvane::Template
