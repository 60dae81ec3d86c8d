#pragma once

#include "server/backend/Calls.h"

namespace Backend {

/// Scores on the ranking boards. A board is a name ("stage:3", "mission:1001", "element", "pvp", "event:5") and a
/// season (0 for the all-time board). Rank is position: higher score, then higher second key, then who got there
/// first.
class Boards final {
public:
    explicit Boards(Database& database)
        : _db(database)
    {
    }

    void Add(
        std::string_view board, std::int64_t season, std::int64_t accountId, std::int64_t amount, std::int64_t nowMs);
    void Set(
        std::string_view board, std::int64_t season, std::int64_t accountId, std::int64_t score, std::int64_t nowMs);
    /// The entry's rank from 1, or 0 when the account has no entry.
    std::int64_t RankOf(std::string_view board, std::int64_t season, std::int64_t accountId);
    std::int64_t ScoreOf(std::string_view board, std::int64_t season, std::int64_t accountId);

    struct Entry {
        std::int64_t accountId;
        std::int64_t score;
        std::int64_t second;
        std::int64_t rank;
    };
    std::vector<Entry> Page(std::string_view board, std::int64_t season, std::int64_t offset, std::int64_t count);

    /// The player card of a ranking entry: gamerId, nick_name, country_code and the reported profile pieces.
    Json CardOf(std::int64_t accountId);

    static constexpr std::int64_t TopCount = 100;
    static constexpr std::int64_t AroundCount = 10; // on each side

private:
    Database& _db;
};

} // namespace Backend
