/*
 * Looks up a skin row, has the captain's animation controller load it, and hands the resulting
 * effect handler to the caller. When a player's runtime data is not there yet, the captain gets
 * skin 0 at once and a poll waits for the real index. Polls are kept per captain in _pollCtsMap,
 * so a new request replaces the old one and Dispose can stop them all.
 */
#include "game/battle/units/captain/CaptainSkinInitializer.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

CaptainSkinInitializer::CaptainSkinInitializer(std::shared_ptr<SpecDataManager> specManager)
    : _specManager(std::move(specManager))
{
}

CaptainSkinInitializer::~CaptainSkinInitializer()
{
    Dispose();
}

Engine::Task<> CaptainSkinInitializer::SetupAsync(
    Engine::Ref<CaptainController> controller, int32_t skinIdx, EffectHandlerCallback initEffectHandler)
{
    if (!controller || !controller->AnimationController() || !_specManager)
        co_return;
    const auto skins = _specManager->GetSpecData<SpecData_CommanderSkin>();
    if (!skins)
        co_return;
    const auto row = skins->GetShownOrDefault(skinIdx);
    if (!row)
        co_return;
    co_await controller->AnimationController()->SetupSkinAsync(row->AnimPrefabKey);
    // The captain can be gone once the load finishes, so both references are checked again.
    if (!controller || !controller->AnimationController())
        co_return;
    if (const auto handler = controller->AnimationController()->ElementEffectHandler(); handler && initEffectHandler)
        initEffectHandler(handler);
}

std::optional<int32_t> CaptainSkinInitializer::TryResolveRuntimePlayerSkinIdx(int32_t playerRefIndex)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        frame = QuantumViewFrame::Predicted();
    // Player numbers start at one and the frame's player data at zero: player 2 reads entry 1.
    const RuntimePlayer* player = frame ? frame->GetPlayerData<RuntimePlayer>(playerRefIndex - 1) : nullptr;
    if (!player)
        return std::nullopt;
    return player->EquippedSkinIdx;
}

Engine::Task<> CaptainSkinInitializer::SetupFromRuntimePlayerAsync(
    Engine::Ref<CaptainController> controller, int32_t playerRefIndex, EffectHandlerCallback initEffectHandler)
{
    if (const std::optional<int32_t> skin = TryResolveRuntimePlayerSkinIdx(playerRefIndex)) {
        SetupAsync(controller, *skin, initEffectHandler).Forget();
        co_return;
    }
    SetupAsync(controller, 0, initEffectHandler).Forget();
    if (_disposed || !controller)
        co_return;
    // The identity serves purely as a map key, so it can still be looked up after the wait without
    // touching the captain.
    const void* key = controller.Identity();
    if (const auto running = _pollCtsMap.find(key); running != _pollCtsMap.end())
        running->second->Cancel();
    // Cancelled by the captain's destruction, by the end of the session, or directly by a newer
    // request for the same captain.
    auto cts = std::make_shared<Engine::CancellationSource>(
        Engine::CancellationSource::Linked({ controller->DestroyToken(), _sessionCts.Token() }));
    _pollCtsMap[key] = cts;
    co_await PollRemoteSkinAsync(controller, playerRefIndex, initEffectHandler, cts->Token());
    // A newer request may have put its own source under this key during the wait; only this call's
    // own entry is erased.
    if (const auto recorded = _pollCtsMap.find(key); recorded != _pollCtsMap.end() && recorded->second == cts)
        _pollCtsMap.erase(recorded);
}

Engine::Task<> CaptainSkinInitializer::PollRemoteSkinAsync(Engine::Ref<CaptainController> controller,
    int32_t playerRefIndex, EffectHandlerCallback initEffectHandler, Engine::CancellationToken token)
{
    try {
        // Time is counted in nominal steps of 0.25 seconds, so 15 seconds allow 60 tries before
        // the wait ends with skin 0 still in place.
        for (float elapsed = 0; elapsed < REMOTE_SKIN_WAIT_TIMEOUT;) {
            co_await Engine::DelayUnscaled(REMOTE_SKIN_POLL_INTERVAL_MS / 1000.0, token);
            elapsed += 0.25f;
            if (const std::optional<int32_t> skin = TryResolveRuntimePlayerSkinIdx(playerRefIndex)) {
                // Skin 0 was already set up before the poll began, so it needs no second load.
                if (*skin != 0)
                    SetupAsync(controller, *skin, initEffectHandler).Forget();
                co_return;
            }
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

void CaptainSkinInitializer::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    for (const auto& [captain, cts] : _pollCtsMap)
        cts->Cancel();
    _pollCtsMap.clear();
    _sessionCts.Cancel();
}

} // namespace Morvane::Template
