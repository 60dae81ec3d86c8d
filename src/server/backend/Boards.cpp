/*
 * Keeps scores in one table, a row per board, season and account, and reads ranks and pages back
 * from it. RankOf and Page spell out the same order (score, second key, time, account id) in two
 * different queries, so a change to one must be made in the other, or a player's own rank would
 * disagree with the listed one. Writers stamp the time that settles ties.
 */
#include "server/backend/Boards.h"

namespace Backend {

void Boards::Add(
    std::string_view board, std::int64_t season, std::int64_t accountId, std::int64_t amount, std::int64_t nowMs)
{
    // The first report creates the row and later ones add to it: 30 and then 20 make 50. The time
    // moves with each report, so whoever reaches a tied score later ranks behind.
    _db.Execute("INSERT INTO scores (board, season, account_id, score, updated_ms) VALUES (?, ?, ?, MAX(0, ?), ?) "
                "ON CONFLICT (board, season, account_id) DO UPDATE SET score = MAX(0, score + excluded.score), "
                "updated_ms = excluded.updated_ms",
        { board, season, accountId, amount, nowMs });
}

void Boards::Set(
    std::string_view board, std::int64_t season, std::int64_t accountId, std::int64_t score, std::int64_t nowMs)
{
    // Replaces the score even by a lower one. The second key is left as the row has it.
    _db.Execute("INSERT INTO scores (board, season, account_id, score, updated_ms) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (board, season, account_id) DO UPDATE SET score = excluded.score, "
                "updated_ms = excluded.updated_ms",
        { board, season, accountId, score, nowMs });
}

std::int64_t Boards::RankOf(std::string_view board, std::int64_t season, std::int64_t accountId)
{
    std::optional<std::int64_t> rank;
    // Counts the rows that stand ahead, so two ahead give rank 3. The account id as last key
    // leaves no two entries equal. Without an entry the outer select yields no row and the rank
    // stays empty.
    _db.Query("SELECT (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.season = s.season AND "
              "(o.score > s.score OR (o.score = s.score AND (o.second > s.second OR (o.second = s.second AND "
              "(o.updated_ms < s.updated_ms OR (o.updated_ms = s.updated_ms AND o.account_id < s.account_id))))))) "
              "FROM scores s WHERE s.board = ? AND s.season = ? AND s.account_id = ?",
        { board, season, accountId }, [&](const SqlRow& row) { rank = row.Int(0) + 1; });
    return rank.value_or(0);
}

std::int64_t Boards::ScoreOf(std::string_view board, std::int64_t season, std::int64_t accountId)
{
    // An account without an entry also reads as 0; RankOf tells the two apart.
    return _db
        .QueryInt(
            "SELECT score FROM scores WHERE board = ? AND season = ? AND account_id = ?", { board, season, accountId })
        .value_or(0);
}

std::vector<Boards::Entry> Boards::Page(
    std::string_view board, std::int64_t season, std::int64_t offset, std::int64_t count)
{
    std::vector<Entry> entries;
    _db.Query("SELECT account_id, score, second FROM scores WHERE board = ? AND season = ? "
              "ORDER BY score DESC, second DESC, updated_ms, account_id LIMIT ? OFFSET ?",
        { board, season, count, offset }, [&](const SqlRow& row) {
            // The size is read before the entry goes in: with offset 20 the first row gets rank
            // 21.
            entries.push_back({ row.Int(0), row.Int(1), row.Int(2), offset + std::int64_t(entries.size()) + 1 });
        });
    return entries;
}

Json Boards::CardOf(std::int64_t accountId)
{
    Json card = Json::object();
    // An unknown account yields no row, and the card stays an empty object.
    _db.Query("SELECT gamer_id, nick_name, country_code, profile_json FROM accounts WHERE id = ?", { accountId },
        [&](const SqlRow& row) {
            card["gamerId"] = row.Text(0);
            card["nick_name"] = row.Text(1);
            card["country_code"] = row.Text(2);
            CopyLooks(Json::parse(row.Text(3), nullptr, false), card);
        });
    return card;
}

} // namespace Backend
