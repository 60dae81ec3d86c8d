#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace Morvane::Template {

class CaptainController;
class CaptainElementEffectHandler;
class SpecDataManager;

/// Dresses captains in their commander skins: the local player's equipped skin, and for every other slot the skin
/// its player announced, waited for when the announcement has not arrived yet.
class CaptainSkinInitializer final : public Engine::Object {
public:
    static constexpr float REMOTE_SKIN_WAIT_TIMEOUT = 15.0f; // seconds
    static constexpr int32_t REMOTE_SKIN_POLL_INTERVAL_MS = 250;

    explicit CaptainSkinInitializer(std::shared_ptr<SpecDataManager> specManager);
    ~CaptainSkinInitializer() override;

    using EffectHandlerCallback = Callback<void(Engine::Ref<CaptainElementEffectHandler>)>;

    /// The shown skin of that index, or the first shown one; then hands over the skin's element effects.
    Engine::Task<> SetupAsync(
        Engine::Ref<CaptainController> controller, int32_t skinIdx, EffectHandlerCallback initEffectHandler);
    Engine::Task<> SetupFromRuntimePlayerAsync(
        Engine::Ref<CaptainController> controller, int32_t playerRefIndex, EffectHandlerCallback initEffectHandler);
    /// The skin a player announced in its runtime data, by one-based player number.
    static std::optional<int32_t> TryResolveRuntimePlayerSkinIdx(int32_t playerRefIndex);
    void Dispose();

private:
    Engine::Task<> PollRemoteSkinAsync(Engine::Ref<CaptainController> controller, int32_t playerRefIndex,
        EffectHandlerCallback initEffectHandler, Engine::CancellationToken token);

    std::shared_ptr<SpecDataManager> _specManager;
    Engine::CancellationSource _sessionCts;
    std::map<const void*, std::shared_ptr<Engine::CancellationSource>> _pollCtsMap; // by captain identity
    bool _disposed = false;
};

} // namespace Morvane::Template
