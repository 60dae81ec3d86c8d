#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Morvane::Template {

class EnemyStatHandler;
class IFollowingHpBar;
class WorldUIEventChannel;

/// Keeps one world HP bar over its enemy in step with the HP the enemy shows: asked for at each spawn's first HP,
/// updated in place, handed back at death or when the view goes. A bar that arrives after its release was asked
/// for is handed back at once. Changes during a delivery of simulation events show once it is over, at the last HP:
/// the bars changed in one delivery are then set together, in the order of their first change.
class EnemyHpBarHandler final : public Engine::Component {
public:
    FIELDS(EnemyHpBarHandler, _hpBarPrefab, _statHandler, _offset)

    /// Where the bar stands from the enemy at its template's size, world units.
    const glm::vec3& Offset() const { return _offset; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The bars waiting for the end of one delivery.
    struct PendingBars {
        PendingBars() = default;
        PendingBars(const PendingBars&) = delete;
        PendingBars& operator=(const PendingBars&) = delete;
        ~PendingBars();
        uint64_t id = 0;
        std::vector<Engine::Ref<EnemyHpBarHandler>> handlers;
    };

    /// The list of the delivery under way, held by the work its end runs; null outside one. Read on every change of
    /// a delivery, so a plain pointer: the list clears it when it goes, run or not.
    static PendingBars*& CurrentPending();

    void HandleHpChanged(int64_t current, int64_t max);
    void ShowPendingHp();
    /// Adds this bar to the delivery's list, made and handed to the delivery's end by the first bar that waits.
    void WaitForDeliveryEnd();
    static void ShowAll(PendingBars& pending);
    /// Setting a bar reads its handler, the handler's bar and the bar's parts, each in memory of its own and one
    /// after another: asked for a stage at a time a few bars ahead, their loads overlap.
    static void FetchAhead(const std::vector<Engine::Ref<EnemyHpBarHandler>>& handlers, size_t i) noexcept;
    void HandleDeath() { Release(); }
    void Request();
    void HandleCreated(Engine::Ref<Engine::Node> created);
    void Release();

    Engine::TemplateRef<> _hpBarPrefab;
    Engine::Ref<EnemyStatHandler> _statHandler;
    glm::vec3 _offset { 0, 1, 0 };

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<Engine::Node> _hpBarObject;
    Engine::Ref<IFollowingHpBar> _hpBar;
    int64_t _cachedCurrent = 0;
    int64_t _cachedMax = 0;
    bool _hasCachedHp = false;
    uint64_t _pendingIn = 0; // the list of the delivery whose end this bar waits for, 0 for none
    bool _isRequesting = false;
    bool _releasePending = false;
    float _baseScaleY = 1;
};

} // namespace Morvane::Template
