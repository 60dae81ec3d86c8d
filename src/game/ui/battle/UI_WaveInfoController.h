#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class DpmEventChannel;
class IDpmService;
class IUnit;
class UI_WaveInfoView;
class UserDataManager;
class WaveEventChannel;

/// Feeds the wave panel from the wave channel: the wave number, the wave timer or the countdown before a wave, the
/// idle mode's infinite wave, the difficulty's title and the co-op damage share, recomputed at most once a frame.
class UI_WaveInfoController final : public Engine::Component {
public:
    FIELDS(UI_WaveInfoController, _view)

    void Setup();
    static std::string GetDifficultyTitleKey(EDifficultyLevel difficulty);

    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void HandleWaveTimerUpdated(const float& remaining, const float& total);
    void HandleCountdownUpdated(const int32_t& seconds);
    void HandleWaveTimerVisibilityChanged(const bool& visible);
    void HandleInfiniteWaveEntered();
    void HandleDamageDealt(const Engine::Ref<IUnit>& owner, const int32_t& playerIndex, const int64_t& damage);
    void UpdateDealShare();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_WaveInfoView> _view;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<DpmEventChannel> _dpmEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IDpmService> _dpmService;
    bool _isDealShareDirty = false;
};

} // namespace Morvane::Template
