/*
 * Waits for the session to confirm a local player and then sets up ViewPositionHelper for him. PvP
 * hands over the player's zero-based slot and the X of each lane's spawn; co-op hands over the
 * mirroring flag, the heights of the two areas and the vertical middle of the board cells. The
 * event handler arranges once per enable, while a direct call to Arrange is not held back by that
 * flag.
 */
#include "game/battle/rules/view/MapViewArranger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"
#include "game/core/RLog.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <algorithm>
#include <limits>

namespace Morvane::Template {
REGISTER_COMPONENT(MapViewArranger);

void MapViewArranger::OnEnable()
{
    // Cleared on each enable, so the next confirmed player arranges the view again.
    _initialized = false;
    _session = Engine::SceneManager::FindObjectOfType<QuantumSessionService>();
    if (_session)
        _session->OnLocalPlayerAdded().Subscribe(this, &MapViewArranger::HandleLocalPlayerAdded);
}

void MapViewArranger::OnDisable()
{
    if (_session)
        _session->OnLocalPlayerAdded().Unsubscribe(this, &MapViewArranger::HandleLocalPlayerAdded);
    _session = {};
}

void MapViewArranger::HandleLocalPlayerAdded(int32_t, PlayerNumber player)
{
    if (!_initialized)
        Arrange(player);
}

void MapViewArranger::Arrange(PlayerNumber player)
{
    _initialized = true;
    if (MatchSessionType::IsPvpMatch()) {
        const auto paths = Engine::SceneManager::FindObjectOfType<PvpEnemyPathData>(true);
        if (!paths) {
            RLog::LogError("[PvP] PvpEnemyPathData 미발견 - 레인 X 중심 계산 불가, 미러링 identity(회전 없음)", "PvP");
            // Without centres the helper leaves X unchanged; the component still counts as
            // arranged and does not retry on the next event.
            ViewPositionHelper::InitializePvp(player.ToSlot().Value, std::nullopt);
            return;
        }
        std::vector<float> centers;
        // The list order is taken as the lane index. Raw values carry 16 fraction bits, so 98304
        // becomes 1.5.
        for (const Lockstep::FixedVector2& spawn : paths->GetSpawnsFP())
            centers.push_back(static_cast<float>(spawn.X.Raw) / 65536.0f);
        ViewPositionHelper::InitializePvp(player.ToSlot().Value, std::move(centers));
        return;
    }
    const float areaAY = _areaA ? _areaA->Position().y : 0.0f;
    const float areaBY = _areaB ? _areaB->Position().y : 0.0f;
    // Stands in when there is no map service or it has no cells.
    float cellCenterY = (areaAY + areaBY) / 2.0f;
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    if (const Engine::Ref<IMapService> map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>()) {
        const auto cells = map->Cells();
        if (!cells.empty()) {
            float lowest = std::numeric_limits<float>::infinity();
            float highest = -std::numeric_limits<float>::infinity();
            for (const Engine::Ref<MapCell>& cell : cells) {
                lowest = std::min(lowest, cell->WorldPosition().y);
                highest = std::max(highest, cell->WorldPosition().y);
            }
            // The middle of the extremes, not the average of the cells, so rows with more cells do
            // not pull it: -3 and 1 give -1.
            cellCenterY = (lowest + highest) / 2.0f;
        }
    }
    const bool mirrored = player == PlayerNumber(2) && !BotMatchSession::IsActive();
    ViewPositionHelper::Initialize(mirrored, areaAY, areaBY, cellCenterY);
}

} // namespace Morvane::Template
