/*
 * Reads members out of untyped JSON answers and gives a fallback when a member is missing or has
 * another type. Most callers need not tell those cases apart; GetGSData is the reader that
 * separates a missing member from one holding JSON null.
 */
#include "game/backend/ServerUtil.h"

#include "engine/base/Rounding.h"

namespace Util {

std::optional<Engine::JsonValue> ServerUtil::GetGSData(const Engine::JsonValue& data, std::string_view param)
{
    if (!data.Contains(param))
        return std::nullopt;
    return data.Member(param);
}

std::optional<std::string> ServerUtil::GetString(const Engine::JsonValue& data, std::string_view param)
{
    const auto member = data.Member(param);
    if (!member.IsString())
        return std::nullopt;
    return member.AsString();
}

int ServerUtil::GetInt(const Engine::JsonValue& data, std::string_view param)
{
    // The unsigned step keeps the low 32 bits: 4294967297 gives 1, and 4294967295 gives -1.
    return static_cast<int>(static_cast<std::uint32_t>(data.Member(param).AsInteger()));
}

std::int64_t ServerUtil::GetLong(const Engine::JsonValue& data, std::string_view param)
{
    const auto member = data.Member(param);
    // 2.9 gives 2 and -2.9 gives -2.
    if (member.IsFloat())
        return Engine::TruncateToInt<std::int64_t>(member.AsFloat());
    return member.AsInteger();
}

float ServerUtil::GetFloat(const Engine::JsonValue& data, std::string_view param)
{
    const auto member = data.Member(param);
    // An integer member gives 0 here, whereas GetLong takes both number types.
    return member.IsFloat() ? static_cast<float>(member.AsFloat()) : 0.0f;
}

bool ServerUtil::GetBoolean(const Engine::JsonValue& data, std::string_view param)
{
    return data.Member(param).AsBool();
}

Engine::JsonValue ServerUtil::GetGSDataList(const Engine::JsonValue& data, std::string_view param)
{
    auto member = data.Member(param);
    // The fallback is an array too, so a caller can loop over the result without a check.
    return member.IsArray() ? member : Engine::JsonValue::Array();
}

bool ServerUtil::IsNullOrEmpty(const std::optional<Engine::JsonValue>& token)
{
    // Dereferencing picks the overload for a plain value, so this does not call itself.
    return !token || IsNullOrEmpty(*token);
}

bool ServerUtil::IsNullOrEmpty(const Engine::JsonValue& token)
{
    switch (token.GetType()) {
    case Engine::JsonValue::Type::Null:
        return true;
    case Engine::JsonValue::Type::String:
        return token.AsString().empty();
    case Engine::JsonValue::Type::Array:
    case Engine::JsonValue::Type::Object:
        return token.Size() == 0;
    // Numbers and booleans count as filled, even 0 and false.
    default:
        return false;
    }
}

} // namespace Util
