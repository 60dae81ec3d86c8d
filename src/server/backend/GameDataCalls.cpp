/*
 * Keeps each account's JSON documents, one row per account and key, and answers the calls that
 * save and load them. The save handlers read the body without testing it again, so each relies on
 * its check having accepted that same body. Saves write first and count afterwards; an excess ends
 * in a CallFailure, and the transaction around the call takes the writes back. Both single loads
 * meet in LoadOf, and Item shapes stored rows for the answers.
 */
#include "server/backend/Calls.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::size_t KeyLimit = 64;
constexpr std::size_t DocumentLimit = 1u << 20; // bytes of one document's JSON text
constexpr std::size_t DocumentsPerSave = 128;
constexpr std::int64_t DocumentsPerAccount = 256;

void CheckKey(std::string_view key)
{
    // The ranges compare plain character codes, so accented letters, spaces, dots and slashes are
    // refused whatever the locale. An empty key needs its own test because all_of is true for an
    // empty range.
    const bool valid = !key.empty() && key.size() <= KeyLimit && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!valid)
        throw CallFailure(Codes::BadRequest, "document key must be 1 to 64 letters, digits or '_'");
}

void CheckDocument(std::string_view key, const Json& value)
{
    if (!value.is_string())
        throw CallFailure(Codes::BadRequest, fmt::format("document {} must be a JSON text", key));
    const auto& text = value.get_ref<const std::string&>();
    // The size is tested before the text is scanned, so the scan never covers more than 1,048,576
    // bytes; a text of just that size passes.
    if (text.size() > DocumentLimit)
        throw CallFailure(Codes::TooLarge, fmt::format("document {} is too large", key));
    if (!Json::accept(text))
        throw CallFailure(Codes::BadRequest, fmt::format("document {} is not JSON", key));
}

void Store(CallContext& context, std::string_view key, std::string_view text)
{
    context.Db().Execute(
        "INSERT INTO documents (account_id, key, data, saved_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (account_id, key) DO UPDATE SET data = excluded.data, saved_ms = excluded.saved_ms",
        { context.accountId, key, text, context.nowMs });
}

void CheckDocumentCount(CallContext& context)
{
    // Must run after the store: replacing a document still works for an account holding all 256,
    // since the count stays at 256. A new key makes it 257, and the throw undoes the row with the
    // transaction.
    if (context.Db().QueryInt("SELECT COUNT(*) FROM documents WHERE account_id = ?", { context.accountId }).value_or(0)
        > DocumentsPerAccount)
        throw CallFailure(Codes::TooLarge, "too many documents");
}

Json Item(std::string key, const std::string& text, std::int64_t savedMs)
{
    // Parsing without exceptions gives a discarded value for text that is not JSON; the raw text
    // then goes out as a JSON string, so one unreadable row does not fail a whole loadAll.
    auto data = Json::parse(text, nullptr, false);
    if (data.is_discarded())
        data = text;
    return Json { { "key", std::move(key) }, { "data", std::move(data) }, { "lastSaveTime", IsoOrEmpty(savedMs) } };
}

void CheckSave(CallContext& context)
{
    const auto key = context.String("key", KeyLimit);
    CheckKey(key);
    const auto found = context.body.find("data");
    // A missing data member becomes a null Json, which CheckDocument refuses as not being a
    // string.
    CheckDocument(key, found == context.body.end() ? Json() : *found);
}

Json Save(CallContext& context)
{
    Store(context, context.String("key", KeyLimit), context.body.at("data").get_ref<const std::string&>());
    CheckDocumentCount(context);
    return Json::object();
}

void CheckSaveAll(CallContext& context)
{
    for (const auto& entry : context.Array("allData", DocumentsPerSave)) {
        if (!entry.is_object() || entry.size() != 1)
            throw CallFailure(Codes::BadRequest, "each allData entry must have one member");
        const auto& key = entry.begin().key();
        CheckKey(key);
        CheckDocument(key, entry.begin().value());
    }
}

/// All documents of one save land in one transaction, or none do.
Json SaveAll(CallContext& context)
{
    const auto& all = context.Array("allData", DocumentsPerSave);
    // Entries are stored in order, so when two name the same key the later one stays.
    for (const auto& entry : all)
        Store(context, entry.begin().key(), entry.begin().value().get_ref<const std::string&>());
    CheckDocumentCount(context);
    return Json::object();
}

Json LoadOf(CallContext& context, std::int64_t accountId, const std::string& gamerId)
{
    const auto key = context.String("key", KeyLimit);
    CheckKey(key);
    Json answer = nullptr;
    context.Db().Query("SELECT data, saved_ms FROM documents WHERE account_id = ? AND key = ?", { accountId, key },
        [&](const SqlRow& row) {
            answer = Item(key, row.Text(0), row.Int(1));
            answer.erase("key");
        });
    // Item always builds an object, so null here can only mean that no row came back, even when
    // the stored document is itself null.
    if (answer.is_null())
        throw CallFailure(Codes::NotFound, "no such document");
    Json result = { { "gamerId", gamerId } };
    result.update(answer);
    return result;
}

Json Load(CallContext& context)
{
    const auto gamerId
        = context.Db().QueryText("SELECT gamer_id FROM accounts WHERE id = ?", { context.accountId }).value_or("");
    return LoadOf(context, context.accountId, gamerId);
}

Json LoadAll(CallContext& context)
{
    Json items = Json::array();
    context.Db().Query("SELECT key, data, saved_ms FROM documents WHERE account_id = ? ORDER BY key",
        { context.accountId }, [&](const SqlRow& row) { items.push_back(Item(row.Text(0), row.Text(1), row.Int(2))); });
    return items;
}

Json GetOtherGamerData(CallContext& context)
{
    const auto gamerId = context.String("gamerId", 64);
    const auto accountId = context.Db().QueryInt("SELECT id FROM accounts WHERE gamer_id = ?", { gamerId }).value_or(0);
    if (accountId == 0)
        throw CallFailure(Codes::NotFound, "no such gamer");
    return LoadOf(context, accountId, gamerId);
}

} // namespace

void AddGameDataCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/gameData/save", Plain, Session, Save);
    table.Check("/v1/gameData/save", CheckSave);
    table.Add("/v1/gameData/saveAll", Plain, Session, SaveAll);
    table.Check("/v1/gameData/saveAll", CheckSaveAll);
    table.Add("/v1/gameData/load", Plain, Session, Load);
    table.Add("/v1/gameData/loadAll", Plain, Session, LoadAll);
    table.Add("/v1/gameData/getOtherGamerData", Plain, Session, GetOtherGamerData, true);
}

} // namespace Backend
