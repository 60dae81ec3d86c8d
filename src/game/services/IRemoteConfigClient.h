#pragma once

#include "engine/reflect/JsonValue.h"
#include "game/core/patterns/InstalledService.h"

#include <map>
#include <optional>
#include <string>

namespace Morvane::Template {

/// The platform's remote-configuration service: it holds the values that replace the remote configuration's
/// built-in defaults. Each platform puts its own behind it; without one no fetch succeeds.
class IRemoteConfigClient : public InstalledService<IRemoteConfigClient> {
public:
    using Values = std::map<std::string, Engine::JsonValue, std::less<>>;

    /// The values the service holds now, by key; nothing when it cannot be reached.
    virtual std::optional<Values> Fetch() = 0;

protected:
    ~IRemoteConfigClient() = default;
};

} // namespace Morvane::Template
