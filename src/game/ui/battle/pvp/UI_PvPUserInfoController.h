#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <climits>
#include <deque>
#include <string>
#include <vector>

struct EventPvpLaneLifeChangedEvent;

namespace Morvane::Template {

class ISoundService;
class TrailEffectEventChannel;
class UI_ProfileBubbleController;
class UI_PvPUserInfoView;
class VibeEventChannel;

/// One duel lane's card: follows the lane's life, shield and fall; on the local lane a loss of life shakes the
/// camera and a new shield flies in from the spell that made it.
class UI_PvPUserInfoController final : public Engine::Component {
    FIELDS(UI_PvPUserInfoController, _view, _profileBubble)

public:
    static constexpr size_t MAX_PENDING_SHIELD = 8;

    void Setup(int lane, const std::string& profileSprite, const std::string& nickname);
    int Lane() const noexcept { return _lane; }
    bool IsMine() const noexcept { return _isMine; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    void ResetState();
    void HandleViewInitialized();
    void HandleLifeChanged(const EventPvpLaneLifeChangedEvent& e);
    void HandleShieldTriggered(const int32_t& spellIndex);
    bool TryStartShieldTrail(int currentLife, int maxLife, int shield);
    void HandleShieldTrailArrived();

    Engine::Ref<UI_PvPUserInfoView> _view;
    Engine::Ref<UI_ProfileBubbleController> _profileBubble; // may be missing
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<ISoundService> _soundService;
    std::vector<Lockstep::Subscription> _subscriptions;
    std::deque<int32_t> _pendingShieldSources;
    int _lane = -1;
    bool _isMine = false;
    bool _isSetup = false;
    int _myLastLife = INT_MIN;
    int _displayedShield = 0;
    int _targetShield = 0;
    int _currentLife = 0;
    int _maxLife = 0;
};

} // namespace Morvane::Template
