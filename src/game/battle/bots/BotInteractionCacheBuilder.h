#pragma once

#include "engine/base/Task.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class BotContext;
class BotReplayGuideBinder;
class SpecDataManager;

/// Chooses the heroes whose interactions a bot should learn (the heroes it wants, its support heroes, the heroes of
/// its replay script) and starts the build of its interaction cache.
class BotInteractionCacheBuilder final {
public:
    /// Context and binder are read while the seeds are chosen, before the build's first wait.
    BotInteractionCacheBuilder(
        BotContext& context, std::shared_ptr<SpecDataManager> specManager, const BotReplayGuideBinder& replayBinder);

    /// Chooses the seeds now and returns the build, which marks the cache ready however it ends; with no tables, no
    /// template service or no seeds the cache is empty and ready at once.
    Engine::Task<> BuildAsync();
    /// The heroes to start from, each once, in the order found.
    std::vector<int> CollectSeeds() const;

    /// The heroes of the bot match's replay script, else of the PvP lane's script.
    void SeedReplayScriptHeroes(std::vector<int>& seeds) const;

private:
    static void AddSeed(std::vector<int>& seeds, int heroIndex);

    BotContext& _context;
    std::shared_ptr<SpecDataManager> _specManager;
    const BotReplayGuideBinder& _replayBinder;
};

} // namespace Morvane::Template
