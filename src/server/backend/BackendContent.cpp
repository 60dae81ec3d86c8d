/*
 * Reads the operators' JSON file into a BackendContent and answers season lengths from it. Load
 * starts from an object holding the defaults and overwrites them key by key, so an absent key
 * leaves an empty list or a small default. Text that does not parse, or a list of the wrong type,
 * throws instead, and that ends the server start that called Load.
 */
#include "server/backend/BackendContent.h"

#include "server/backend/TlsIdentity.h"

#include <fmt/format.h>

namespace Backend {

namespace {

// An absent key and an explicit null both give an empty array, so callers can iterate without a
// check. Any other type throws with the file and key named, so an operator can find the mistake.
Json ListOf(const Json& root, std::string_view key, const std::filesystem::path& file)
{
    const auto found = root.find(key);
    if (found == root.end() || found->is_null())
        return Json::array();
    if (!found->is_array())
        throw std::runtime_error(fmt::format("{}: \"{}\" must be an array", file.string(), key));
    return *found;
}

} // namespace

BackendContent BackendContent::Load(const std::filesystem::path& file)
{
    BackendContent content;
    if (file.empty() || !std::filesystem::exists(file))
        return content;
    // With exceptions off, broken or empty text parses to a discarded value. That is not an object
    // either, so the one check below catches both a syntax error and a wrong top level.
    const auto root = Json::parse(ReadFile(file), nullptr, false);
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: not a JSON object", file.string()));
    content._mails = ListOf(root, "mails", file);
    content._notices = ListOf(root, "notices", file);
    content._coupons = ListOf(root, "coupons", file);
    content._products = ListOf(root, "products", file);
    content._bannedWords = ListOf(root, "bannedWords", file);
    // Its type is not checked here: SeasonDays looks kinds up with find, which finds nothing in a
    // value that is not an object, so the built-in lengths then apply.
    content._seasonDays = root.value("seasonDays", Json::object());
    // Unlike the lists, a null or a string under this key or the next throws the JSON library's
    // own type error, which does not name the file.
    content._diaCurrencyIndex = root.value("diaCurrencyIndex", std::int64_t(0));
    content._idleGapHours = root.value("idleGapHours", std::int64_t(1));
    return content;
}

std::int64_t BackendContent::SeasonDays(std::string_view kind) const
{
    const auto found = _seasonDays.find(kind);
    // Only a positive integer overrides the built-in length. For "stage", 30 gives 30 days, while
    // 0, -5, 30.5 or "30" fall through to 28.
    if (found != _seasonDays.end() && found->is_number_integer() && found->get<std::int64_t>() > 0)
        return found->get<std::int64_t>();
    if (kind == "stage")
        return 28;
    if (kind == "mission")
        return 14;
    return 7; // element, pvp, idle
}

} // namespace Backend
