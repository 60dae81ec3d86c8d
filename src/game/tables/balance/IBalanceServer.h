#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/JsonValue.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// An answer of the backend's table calls: whether it succeeded (code 200 without the error flag) and its "data"
/// member as parsed (an empty object when there is none, also for failures).
struct BalanceResponse {
    bool isRspOK = false;
    Engine::JsonValue Raw = Engine::JsonValue::Object();
};

/// The two backend calls the table overrides use; the backend client answers them.
class IBalanceServer {
public:
    virtual ~IBalanceServer() = default;
    /// The current version hash of every table: an array of {"balance_name" or "tableName", "hash"}.
    virtual Engine::Task<BalanceResponse> GetBalanceHash() = 0;
    /// The JSON of the named tables: an array of {"balance_name" or "tableName", "hash", "jsonData"}.
    virtual Engine::Task<BalanceResponse> GetBalanceData(std::vector<std::string> balanceNames) = 0;
};

} // namespace Morvane::Template
