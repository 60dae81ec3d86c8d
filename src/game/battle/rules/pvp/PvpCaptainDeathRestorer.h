#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class ICaptainService;

/// Puts a duel captain shown for a lane that the simulation already counts as dead into its dead pose, as after a
/// rejoin; a skin that does not load within 5 s is left alone.
class PvpCaptainDeathRestorer final : public Engine::Object {
public:
    static constexpr int LANE_COUNT = 4;
    static constexpr double SKIN_WAIT_TIMEOUT = 5.0; // seconds, unscaled

    ~PvpCaptainDeathRestorer() override { Dispose(); }

    void Initialize(Engine::Ref<ICaptainService> captainService, Engine::CancellationToken cancellationToken);
    void Dispose();
    void HandleCaptainAppeared(const int32_t& lane);

private:
    Engine::Task<> RestoreAsync(int32_t lane);

    Engine::Ref<ICaptainService> _captainService;
    Engine::CancellationToken _cancellationToken;
};

} // namespace Morvane::Template
