#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/battle/bots/replay/BotReplayOwnerMapper.h"
#include "game/battle/bots/replay/PvpBotCommandConverter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// A recorded PvP play fetched by its document id: who played it, and what they did.
class PvpBotScriptLookup final {
public:
    PvpBotScriptLookup(std::shared_ptr<const BotReplayOwnerData> owner, SharedBotScriptCommands commands)
        : _owner(std::move(owner))
        , _commands(std::move(commands))
    {
    }
    const std::shared_ptr<const BotReplayOwnerData>& Owner() const { return _owner; }
    const SharedBotScriptCommands& Commands() const { return _commands; }

private:
    std::shared_ptr<const BotReplayOwnerData> _owner;
    SharedBotScriptCommands _commands;
};

using PvpBotScriptLookups = std::map<std::string, PvpBotScriptLookup>;

/// The backend side of PvP bot scripts: fetches scripts by document id and checks the ids that a lane may publish.
class PvpBotScriptApi final : public Engine::Object {
public:
    /// The simulation keeps a document id in a fixed string of this many bytes.
    static constexpr size_t MaxDocumentIdBytes = 30;

    /// A lookup per returned id (ids the backend did not return are missing); nothing when the call failed.
    Engine::Task<std::optional<PvpBotScriptLookups>> FetchScriptsAsync(
        std::vector<std::string> documentIds, Engine::CancellationToken token);
    /// The script's id, or nothing when it is empty or too long for the simulation (logged).
    static std::optional<std::string> ReadDocumentId(const CX::PvpGetBotScriptResponse_ScriptsItem& script);

private:
    PvpBotCommandConverter _commandConverter;
};

} // namespace Morvane::Template
