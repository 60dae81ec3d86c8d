/*
 * Reads and checks the members of a call's request, keeps the table of routes, and makes secrets,
 * ids and parsed documents for the calls. The body readers look a member up, test it, and refuse
 * the call by throwing when it does not fit. String and Int rest on their optional forms, so type
 * and length rules stand in one place. A route must be added before a check can be attached to it.
 */
#include "server/backend/Calls.h"

#include "engine/device/Base64.h"
#include "engine/device/Guid.h"
#include "engine/device/Hash.h"
#include "engine/device/SecureRandom.h"

#include <fmt/format.h>

namespace Backend {

namespace {

// A missing key and an explicit null both come back as null, so the readers have one case to
// handle. The result refers into the body and lives no longer than it does.
const Json& Member(const Json& body, std::string_view key)
{
    static const Json null;
    const auto found = body.find(key);
    return found == body.end() ? null : *found;
}

[[noreturn]] void Refuse(std::string_view key, std::string_view expected)
{
    throw CallFailure(Codes::BadRequest, fmt::format("\"{}\" must be {}", key, expected));
}

} // namespace

std::string CallContext::String(std::string_view key, std::size_t maxLength) const
{
    auto value = OptionalString(key, maxLength);
    if (!value)
        Refuse(key, "a string");
    return *value;
}

std::optional<std::string> CallContext::OptionalString(std::string_view key, std::size_t maxLength) const
{
    const auto& value = Member(body, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        Refuse(key, "a string");
    // Taken by reference, so an overlong text is refused before it is copied. The limit counts
    // bytes: "é" in UTF-8 takes two.
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxLength)
        Refuse(key, fmt::format("at most {} bytes", maxLength));
    return text;
}

std::int64_t CallContext::Int(std::string_view key) const
{
    const auto value = OptionalInt(key);
    if (!value)
        Refuse(key, "an integer");
    return *value;
}

std::optional<std::int64_t> CallContext::OptionalInt(std::string_view key) const
{
    const auto& value = Member(body, key);
    if (value.is_null())
        return std::nullopt;
    // The JSON library keeps large positive numbers as unsigned. Without this test
    // 9223372036854775808 would pass as an integer and turn negative in the conversion below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        Refuse(key, "a 64-bit integer");
    // A number written with a fraction, even 5.0, is a float to the library and is refused.
    if (!value.is_number_integer())
        Refuse(key, "an integer");
    return value.get<std::int64_t>();
}

bool CallContext::Bool(std::string_view key) const
{
    const auto& value = Member(body, key);
    // A missing member reads as null, which is no boolean, so the key is required.
    if (!value.is_boolean())
        Refuse(key, "a boolean");
    return value.get<bool>();
}

const Json& CallContext::Array(std::string_view key, std::size_t maxItems) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const Json empty = Json::array();
    const auto& value = Member(body, key);
    if (value.is_null())
        return empty;
    if (!value.is_array())
        Refuse(key, "an array");
    if (value.size() > maxItems)
        Refuse(key, fmt::format("at most {} items", maxItems));
    return value;
}

void CallTable::Add(std::string path, CallMode mode, CallAccess access, CallHandler handler, bool developmentOnly)
{
    // Adding a path again replaces the whole route, including a check attached earlier.
    _routes[std::move(path)] = CallRoute { mode, access, developmentOnly, std::move(handler) };
}

void CallTable::Check(std::string_view path, std::function<void(CallContext&)> check)
{
    const auto found = _routes.find(path);
    // A mistake in setting up the table, not in a request, hence no CallFailure.
    if (found == _routes.end())
        throw std::logic_error("A check for a call that is not there");
    found->second.check = std::move(check);
}

const CallRoute* CallTable::Find(std::string_view path) const
{
    const auto found = _routes.find(path);
    return found == _routes.end() ? nullptr : &found->second;
}

std::vector<std::string> CallTable::Paths() const
{
    std::vector<std::string> paths;
    paths.reserve(_routes.size());
    for (const auto& route : _routes)
        paths.push_back(route.first);
    return paths;
}

std::string NewSecret()
{
    // 32 bytes encode to 44 characters, the last a '=', so 43 remain. '+' and '/' are swapped
    // because they have meanings of their own in URLs.
    auto text = Engine::Base64::Encode(Engine::SecureRandom::Next(32));
    for (auto& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return text;
}

std::string HashSecret(std::string_view secret)
{
    return Engine::ToHex(Engine::Hash::Sha256(Engine::AsBytes(secret)));
}

std::string NewId()
{
    return Engine::Guid::New().ToCompactString();
}

Json ParseOrRefuse(std::string_view text, std::string_view what)
{
    auto parsed = Json::parse(text, nullptr, false);
    // The text "null" parses and is let through; it is broken JSON that is refused.
    if (parsed.is_discarded())
        throw CallFailure(Codes::BadRequest, fmt::format("{} is not JSON", what));
    return parsed;
}

Json LoadDocument(Database& database, std::int64_t accountId, std::string_view key)
{
    const auto text
        = database.QueryText("SELECT data FROM documents WHERE account_id = ? AND key = ?", { accountId, key });
    if (!text)
        return nullptr;
    auto parsed = Json::parse(*text, nullptr, false);
    // A discarded value is turned into null, so callers test for one thing whether the document is
    // missing or broken.
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

} // namespace Backend
