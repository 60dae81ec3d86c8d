#pragma once

#include "engine/reflect/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Util {

/// Reads single members of an untyped backend answer without throwing. The numeric and boolean readers give their
/// zero for a member that is missing or of another JSON type.
class ServerUtil final {
public:
    /// The member, or nothing when `data` has no such member (a JSON null member is returned as null).
    static std::optional<Engine::JsonValue> GetGSData(const Engine::JsonValue& data, std::string_view param);
    /// The member's text when it is a JSON string.
    static std::optional<std::string> GetString(const Engine::JsonValue& data, std::string_view param);
    /// A JSON integer, its low 32 bits.
    static int GetInt(const Engine::JsonValue& data, std::string_view param);
    /// A JSON integer, or a JSON float cut toward zero.
    static std::int64_t GetLong(const Engine::JsonValue& data, std::string_view param);
    /// A JSON float.
    static float GetFloat(const Engine::JsonValue& data, std::string_view param);
    static bool GetBoolean(const Engine::JsonValue& data, std::string_view param);
    /// The member when it is a JSON array, else a new empty array.
    static Engine::JsonValue GetGSDataList(const Engine::JsonValue& data, std::string_view param);
    /// True for no value, JSON null, the empty text, an empty array and an empty object.
    static bool IsNullOrEmpty(const std::optional<Engine::JsonValue>& token);
    static bool IsNullOrEmpty(const Engine::JsonValue& token);
};

} // namespace Util
