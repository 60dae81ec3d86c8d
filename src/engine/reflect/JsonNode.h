#pragma once

// The JSON library itself, for the few files of reflect/ that read and write it. Nothing outside reflect/ includes
// this header: everyone else goes through Json.h and JsonValue.h.
#include "engine/reflect/JsonValue.h"

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonValue::Impl {
    nlohmann::ordered_json node;
};

struct JsonValueAccess {
    static const nlohmann::ordered_json& Node(const JsonValue& value) { return value._impl->node; }
    static nlohmann::ordered_json& Node(JsonValue& value) { return value._impl->node; }
};

namespace Detail {
nlohmann::ordered_json ParseJsonText(std::string_view text);
void ReadJsonNode(const nlohmann::ordered_json& node, const TypeInfo& type, void* value, const JsonOptions& options);
nlohmann::ordered_json WriteJsonNode(const TypeInfo& type, const void* value, const JsonOptions& options);
std::string DumpJson(const nlohmann::ordered_json& node);
} // namespace Detail

} // namespace Engine
