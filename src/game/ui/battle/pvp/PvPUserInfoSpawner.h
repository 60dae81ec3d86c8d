#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class ICaptainService;
class IMapService;
class SpecData_PvPLaneProfile;
class UI_PvPUserInfoController;
class WorldUIEventChannel;

/// Puts a player card beside every duel lane's captain cell once that lane's captain has come on the board: the
/// captains that come together share one wait for their names (at most 15 s), a later one gets its card alone.
class PvPUserInfoSpawner final : public Engine::Component {
    FIELDS(PvPUserInfoSpawner, _cardPrefab, _offset)

public:
    static constexpr double NICKNAME_TIMEOUT = 15.0; // seconds, unscaled

    void HandleCaptainAppeared(const int32_t& lane);
    /// Where a card stands from its lane's captain cell, in world units.
    const glm::vec3& Offset() const { return _offset; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Task<> WaitForServicesAsync();
    Engine::Task<> SpawnBatchAsync();
    Engine::Task<> SpawnSingleAsync(int lane);
    Engine::Task<> WaitForViewMappingAsync();
    Engine::Task<> ResolveNicknamesAsync();
    void SpawnCard(int lane);
    void HandleCardCreated(int lane, Engine::Ref<Engine::Node> card);

    Engine::TemplateRef<> _cardPrefab;
    glm::vec3 _offset { 0, 2, 0 };
    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    std::shared_ptr<SpecData_PvPLaneProfile> _laneProfiles;
    Engine::Ref<ICaptainService> _captainService;
    Engine::Ref<IMapService> _mapService;
    std::optional<PvpLaneNicknameResolver> _nicknameResolver;
    std::array<Engine::Ref<Engine::Node>, 4> _cards;
    std::array<Engine::Ref<Engine::Node>, 4> _anchors;
    std::array<bool, 4> _appeared {};
    std::array<std::optional<std::string>, 4> _nicknames;
    bool _batchStarted = false;
    bool _batchCompleted = false;
};

} // namespace Morvane::Template
