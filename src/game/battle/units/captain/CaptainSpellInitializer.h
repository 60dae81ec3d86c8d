#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class CaptainController;
class CaptainSpellHandler;
class SpecDataManager;
class StatCalculator;

/// Wires a captain's spells in one of three modes: the local player's own captain, driven by the battle model; a
/// bot's, whose skills fire on this client; another player's, whose skills exist to be shown and mirrored. Each call
/// builds a new skill factory and projectile launcher for the captain.
class CaptainSpellInitializer final : public Engine::Object {
public:
    CaptainSpellInitializer(std::shared_ptr<SpecDataManager> specManager, Engine::Ref<StatCalculator> statCalculator);

    void Initialize(const Engine::Ref<CaptainController>& controller, int localPlayerRefIndex);
    void InitializeForBot(const Engine::Ref<CaptainController>& controller, int botPlayerRefIndex);
    void InitializeForRemote(const Engine::Ref<CaptainController>& controller, int remotePlayerRefIndex);

    /// The captain's spell handler, added to its view on first use.
    static Engine::Ref<CaptainSpellHandler> HandlerOf(const Engine::Ref<CaptainController>& controller);

private:
    enum class EMode { Bot, Remote };
    void InitializeForQuantum(const Engine::Ref<CaptainController>& controller, int playerRefIndex, EMode mode);

    std::shared_ptr<SpecDataManager> _specManager;
    Engine::Ref<StatCalculator> _statCalculator;
};

} // namespace Morvane::Template
