/*
 * Takes a text snapshot of the verified simulation frame: a header line, then captains, heroes and
 * enemies in that order. Each entity becomes one line that ends in its position. The frame is only
 * read, and everything comes from the same one, so the lines describe a single moment.
 */
#include "game/battle/bots/debug/BotEntityDumper.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

std::string PositionOf(const Lockstep::Frame& frame, Lockstep::EntityHandle entity)
{
    const auto* transform = frame.TryGet<Lockstep::Transform2D>(entity);
    // An entity without a transform is still listed, with "(-)" in place of coordinates.
    return transform
        ? fmt::format("({:.2f}, {:.2f})", transform->Position.X.ToDouble(), transform->Position.Y.ToDouble())
        : std::string("(-)");
}

} // namespace

std::vector<std::string> BotEntityDumper::Dump(int botPlayerIndex)
{
    std::vector<std::string> lines;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return lines;
    // The slot only labels the dump; entities of all players follow, not just the bot's. A frame
    // without entities still yields this line.
    lines.push_back(fmt::format("frame {} bot slot {}", frame->Number(), botPlayerIndex));
    frame->ForEach<CaptainComponent>([&](Lockstep::EntityHandle entity, const CaptainComponent& captain) {
        lines.push_back(fmt::format("captain slot={} at {}", captain.PlayerIndex, PositionOf(*frame, entity)));
    });
    frame->ForEach<HeroComponent>([&](Lockstep::EntityHandle entity, const HeroComponent& hero) {
        lines.push_back(fmt::format("hero idx={} player={} entity={} at {}", hero.HeroIndex, hero.PlayerIndex,
            entity.Index, PositionOf(*frame, entity)));
    });
    frame->ForEach<EnemyComponent>([&](Lockstep::EntityHandle entity, const EnemyComponent& enemy) {
        lines.push_back(fmt::format("enemy idx={} slot={} waypoint={} state={} at {}", enemy.EnemyIndex,
            enemy.PlayerIndex, enemy.CurrentWaypoint, enemy.State, PositionOf(*frame, entity)));
    });
    return lines;
}

} // namespace Morvane::Template
