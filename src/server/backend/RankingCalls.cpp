/*
 * Answers the ranking calls for stage, mission, element, PvP and event boards, and closes ended
 * seasons by mailing their rewards. Closing happens on demand: a stage or PvP ranking call first
 * runs FinalizeEndedSeasons, then picks a season, reads entries through Boards and shapes them
 * with one toJson callback used for both the list and the player's own row. A row in
 * season_results marks a board's season as paid; FinalizeBoard writes it, and the reward_sent
 * fields report it. Event calls skip the closing step and take their season number from the
 * request.
 */
#include "server/backend/BackendContent.h"
#include "server/backend/Boards.h"
#include "server/backend/Calls.h"
#include "server/backend/Seasons.h"
#include "server/backend/ServerClock.h"

#include <fmt/format.h>

namespace Backend {

namespace {

/// Which board a stage ranking call reads.
struct StageBoard {
    // Also the kind handed to Seasons, and the switch for which fields StageEntry fills.
    std::string kind; // "stage", "mission" or "element"
    std::string name;
    std::int64_t missionType;
};

// Board names built here must equal those FinalizeEndedSeasons closes, or reads and payouts would
// concern different boards. A rankType of "stage" with missionType 3 reads "stage:3"; the element
// board has one name whatever missionType says.
StageBoard StageBoardOf(const CallContext& context)
{
    const auto rankType = context.String("rankType", 32);
    const auto missionType = context.Int("missionType");
    if (rankType == "stage")
        return { rankType, fmt::format("stage:{}", missionType), missionType };
    if (rankType == "mission")
        return { rankType, fmt::format("mission:{}", missionType), missionType };
    if (rankType == "element")
        return { rankType, "element", missionType };
    throw CallFailure(Codes::BadRequest, "rankType must be stage, mission or element");
}

// Tests only whether a row exists, so it turns true for a board and season once FinalizeBoard has
// inserted its row, even if nobody on that board earned a reward.
bool RewardSent(Database& db, std::string_view board, std::int64_t season)
{
    return db.QueryInt("SELECT 1 FROM season_results WHERE board = ? AND season = ?", { board, season }).has_value();
}

// The score lands in one of two fields by board kind. On stage board 3 a score of 25 gives
// difficulty 3, total_wave 25 and total_value 0; on mission board 12 a score of 900 gives
// missionType 12, total_wave 0 and total_value 900. Fields of the other kinds stay present as 0 or
// an empty text, while the season fields are left out of total boards.
Json StageEntry(Boards& boards, const StageBoard& board, std::int64_t season, const Boards::Entry& entry, bool total)
{
    auto json = boards.CardOf(entry.accountId);
    if (!total)
        json["season"] = season;
    json["difficulty"] = board.kind == "stage" ? board.missionType : 0;
    json["total_wave"] = board.kind == "stage" ? entry.score : 0;
    json["missionType"] = board.kind == "mission" ? board.missionType : 0;
    if (!total) {
        json["element"] = board.kind == "element" ? Seasons::ElementOf(season) : "";
        json["group_no"] = 0;
    }
    json["total_value"] = board.kind == "stage" ? 0 : entry.score;
    return json;
}

// Builds the player's own row from a made-up entry, so it has the same shape as the list rows
// without the player having to be on the fetched page. The toJson callbacks do not copy the
// entry's rank, so "ranking" is added afterwards.
Json MyEntry(CallContext& context, Boards& boards, std::string_view board, std::int64_t season, auto&& toJson)
{
    const auto rank = boards.RankOf(board, season, context.accountId);
    auto json = toJson(Boards::Entry { context.accountId, boards.ScoreOf(board, season, context.accountId), 0, rank });
    json["ranking"] = rank;
    return json;
}

// Keeps the order of the entries, and starts from an explicit array so that an empty page answers
// [] rather than null.
Json ListOf(const std::vector<Boards::Entry>& entries, auto&& toJson)
{
    Json list = Json::array();
    for (const auto& entry : entries)
        list.push_back(toJson(entry));
    return list;
}

/// The page of entries around the player, and the rank of its first entry.
std::pair<std::int64_t, std::vector<Boards::Entry>> Around(
    CallContext& context, Boards& boards, std::string_view board, std::int64_t season)
{
    const auto rank = boards.RankOf(board, season, context.accountId);
    // Ranks count from 1 and offsets from 0. Were AroundCount 5, rank 20 would give offset 14 and
    // a page of 11 entries, ranks 15 to 25. Near the top the offset stops at 0 and the page keeps
    // its full size, so the player is then not in the middle.
    const auto offset = std::max<std::int64_t>(0, rank - 1 - Boards::AroundCount);
    return { offset + 1, boards.Page(board, season, offset, 2 * Boards::AroundCount + 1) };
}

void AddSeasonTimes(Json& answer, const Season& season, std::int64_t nowMs)
{
    answer["seasonEndTime"] = ServerClock::ToIso(season.endMs);
    // Whole seconds, rounded down: 1999 ms left answers 1. The floor of 0 keeps a season that is
    // already over from giving a negative time.
    answer["seasonRemainSeconds"] = std::max<std::int64_t>(0, season.endMs - nowMs) / 1000;
}

// Total and TotalAround read the board's season 0; the other three read a numbered season.
enum class StageView { Current, Previous, Around, Total, TotalAround };

Json StageRank(CallContext& context, StageView view)
{
    // Must come before RewardSent below: a season that closes during this very call then already
    // shows as sent.
    FinalizeEndedSeasons(context);
    const auto board = StageBoardOf(context);
    Boards boards(context.Db());
    const bool total = view == StageView::Total || view == StageView::TotalAround;
    auto season = Seasons(context.state.content).Current(board.kind, context.nowMs);
    if (view == StageView::Previous)
        season = Seasons(context.state.content).Numbered(board.kind, season.number - 1);
    // Numbered seasons count from 1, so 0 is free to stand for the total board under the same
    // board name.
    const auto seasonNumber = total ? 0 : season.number;
    const bool sent = RewardSent(context.Db(), board.name, seasonNumber);
    // Captures by reference, so it may only be used while this call's locals live. "reward_sent"
    // is read once above and repeated on each row, which saves a query per entry.
    const auto toJson = [&](const Boards::Entry& entry) {
        auto json = StageEntry(boards, board, seasonNumber, entry, total);
        if (!total)
            json["reward_sent"] = sent;
        return json;
    };
    Json answer = Json::object();
    if (!total) {
        answer["season"] = seasonNumber;
        // A previous season is already over, so its answer carries no end time or countdown.
        if (view != StageView::Previous)
            AddSeasonTimes(answer, season, context.nowMs);
        answer["element"] = board.kind == "element" ? Seasons::ElementOf(seasonNumber) : "";
    }
    if (view == StageView::Around || view == StageView::TotalAround) {
        // "startRanking" is the rank of the first row, and later rows follow from their position
        // in the list.
        const auto [start, entries] = Around(context, boards, board.name, seasonNumber);
        answer["startRanking"] = start;
        answer["rankingList"] = ListOf(entries, toJson);
    } else {
        answer["rankingList"] = ListOf(boards.Page(board.name, seasonNumber, 0, Boards::TopCount), toJson);
    }
    answer["myRanking"] = MyEntry(context, boards, board.name, seasonNumber, toJson);
    return answer;
}

/// The PvP tier of a final rank and score: the first rank-range row that holds the rank, else the score row with
/// the highest minimum the score reaches (the earlier of equals); null for none.
const Json* PvpTier(const Json& rows, std::int64_t rank, std::int64_t score)
{
    // A rank of 0 or less earns nothing, even where a score row would match.
    if (rank <= 0)
        return nullptr;
    // Rank rows win over score rows wherever they stand in the table, hence two passes. With one
    // row for ranks 1 to 10 and score rows at 1000 and 2000, rank 4 takes the rank row, while rank
    // 50 with score 1500 takes the 1000 row. The result points into `rows`, which must outlive it.
    for (const auto& row : rows) {
        if (row.is_object() && row.value("End_Rank", 0) > 0 && row.value("Start_Rank", 0) <= rank
            && rank <= row.value("End_Rank", 0))
            return &row;
    }
    const Json* best = nullptr;
    for (const auto& row : rows) {
        // An End_Rank below 1, or none at all, is what makes a row a score row.
        if (row.is_object() && row.value("End_Rank", 0) < 1 && row.value("Min_Score", 0) <= score
            && (!best || row.value("Min_Score", 0) > best->value("Min_Score", 0)))
            best = &row;
    }
    return best;
}

enum class PvpView { Current, Previous, Around };

// Follows the same path as StageRank with the single board "pvp": close ended seasons first, then
// choose the season, then read whether its rewards went out.
Json PvpRank(CallContext& context, PvpView view)
{
    FinalizeEndedSeasons(context);
    Boards boards(context.Db());
    const Seasons seasons(context.state.content);
    auto season = seasons.Current("pvp", context.nowMs);
    if (view == PvpView::Previous)
        season = seasons.Numbered("pvp", season.number - 1);
    const bool sent = RewardSent(context.Db(), "pvp", season.number);
    const auto toJson = [&](const Boards::Entry& entry) {
        auto json = boards.CardOf(entry.accountId);
        json["season"] = season.number;
        json["total_score"] = entry.score;
        json["reward_sent"] = sent;
        return json;
    };
    Json answer = { { "season", season.number } };
    if (view != PvpView::Previous)
        AddSeasonTimes(answer, season, context.nowMs);
    if (view == PvpView::Around) {
        const auto [start, entries] = Around(context, boards, "pvp", season.number);
        answer["startRanking"] = start;
        answer["rankingList"] = ListOf(entries, toJson);
    } else {
        answer["rankingList"] = ListOf(boards.Page("pvp", season.number, 0, Boards::TopCount), toJson);
        // The reward table goes out with the current and previous views but not with the page
        // around the player.
        answer["rankingRewards"] = DesignTable(context.state, "PvPRankReward");
    }
    answer["myRanking"] = MyEntry(context, boards, "pvp", season.number, toJson);
    return answer;
}

// Submitting and reading both go through this name. The season index is in the name and is also
// passed as the season, so index 3 uses board "event:3" with season 3.
std::string EventBoard(std::int64_t seasonIdx)
{
    return fmt::format("event:{}", seasonIdx);
}

Json EventEntry(Boards& boards, std::int64_t season, const Boards::Entry& entry)
{
    auto json = boards.CardOf(entry.accountId);
    json["season"] = season;
    json["total_score"] = entry.score;
    return json;
}

Json SubmitRankScore(CallContext& context)
{
    const auto seasonIdx = context.Int("seasonIdx");
    const auto score = context.Int("totalScore");
    // All checks stand before StoreRankingCard and the board write, so a refused request leaves
    // neither a new card nor a new score.
    RequireLooks(context);
    if (score < 0)
        throw CallFailure(Codes::BadRequest, "totalScore must not be negative");
    StoreRankingCard(context);
    Boards boards(context.Db());
    // The client sends its running total, so the board keeps what it says rather than adding.
    boards.Set(EventBoard(seasonIdx), seasonIdx, context.accountId, score, context.nowMs);
    // Ranks are read back after the write, so the answer already reflects the score just sent.
    return Json { { "total_score", score },
        { "ranking", boards.RankOf(EventBoard(seasonIdx), seasonIdx, context.accountId) } };
}

// Uses the season index as the client gives it, without asking the season calendar, so no end time
// is answered and there is no reward state.
Json EventRank(CallContext& context, bool around)
{
    const auto season = context.Int("seasonIdx");
    Boards boards(context.Db());
    const auto toJson = [&](const Boards::Entry& entry) { return EventEntry(boards, season, entry); };
    Json answer = { { "season", season } };
    if (around) {
        const auto [start, entries] = Around(context, boards, EventBoard(season), season);
        answer["startRanking"] = start;
        answer["rankingList"] = ListOf(entries, toJson);
    } else {
        answer["rankingList"] = ListOf(boards.Page(EventBoard(season), season, 0, Boards::TopCount), toJson);
    }
    answer["myRanking"] = MyEntry(context, boards, EventBoard(season), season, toJson);
    return answer;
}

// Pairs two parallel arrays by position and stops at the shorter one. Indices [11, 12, 13] with
// amounts [5, "x"] give only item 11 with count 5: the second pair is dropped for its text amount
// and the third has no partner. Missing keys give an empty list.
Json RewardItems(const Json& row, const char* indexKey, const char* amountKey)
{
    Json items = Json::array();
    const auto indices = row.value(indexKey, Json::array());
    const auto amounts = row.value(amountKey, Json::array());
    for (std::size_t i = 0; i < indices.size() && i < amounts.size(); ++i) {
        if (indices[i].is_number_integer() && amounts[i].is_number_integer())
            items.push_back({ { "item_id", indices[i] }, { "item_count", amounts[i] } });
    }
    return items;
}

void FinalizePvp(CallContext& context, const Season& season)
{
    Boards boards(context.Db());
    // Kept in a local for the whole loop, because PvpTier returns a pointer into it.
    const auto rows = DesignTable(context.state, "PvPRankReward");
    // INT32_MAX as the page size asks for the whole board in one read.
    for (const auto& entry : boards.Page("pvp", season.number, 0, INT32_MAX)) {
        const auto* tier = PvpTier(rows, entry.rank, entry.score);
        const auto rewards = tier ? RewardItems(*tier, "Reward_Idx", "Reward_Amount") : Json::array();
        // Entries without a reward are passed over rather than ending the loop, since a lower rank
        // may still earn a score row.
        if (!rewards.empty())
            SendMail(context.Db(), entry.accountId, fmt::format("pvp:{}", season.number), "PvP season reward",
                fmt::format("You finished PvP season {} at rank {}. Well fought!", season.number, entry.rank), rewards,
                context.nowMs);
    }
}

/// The rewards of a bracket table (rows of one key, each naming the last rank of its bracket): the rows of the
/// smallest bracket that still holds the rank. Several rows of one bracket give several rewards.
Json BracketRewards(const Json& rows, std::string_view keyField, const Json& key, std::int64_t rank)
{
    // Also guards the reads below: a const JSON object must not be indexed with a missing key, so
    // `matches` has to be tested before row["Rank"].
    const auto matches = [&](const Json& row) {
        return row.is_object() && row.value(keyField, Json()) == key && row.value("Rank", Json()).is_number_integer();
    };
    // The first pass finds the bracket, the second collects its rows, so the table needs no order.
    // With rows ranked 10, 100 and 100, rank 37 picks bracket 100 and gets both rewards; rank 101
    // finds no bracket and gets an empty list.
    std::optional<std::int64_t> bracket;
    for (const auto& row : rows) {
        if (matches(row) && row["Rank"].get<std::int64_t>() >= rank
            && (!bracket || row["Rank"].get<std::int64_t>() < *bracket))
            bracket = row["Rank"].get<std::int64_t>();
    }
    Json rewards = Json::array();
    for (const auto& row : rows) {
        if (bracket && matches(row) && row["Rank"].get<std::int64_t>() == *bracket
            && row.value("Reward_Idx", Json()).is_number_integer()
            && row.value("Reward_Amount", Json()).is_number_integer())
            rewards.push_back({ { "item_id", row["Reward_Idx"] }, { "item_count", row["Reward_Amount"] } });
    }
    return rewards;
}

/// Mails each entry of a closed board the rewards of its bracket.
void MailBracketRewards(CallContext& context, const std::string& board, const Season& season, const Json& rows,
    std::string_view keyField, const Json& key, std::string_view title)
{
    Boards boards(context.Db());
    for (const auto& entry : boards.Page(board, season.number, 0, INT32_MAX)) {
        const auto rewards = BracketRewards(rows, keyField, key, entry.rank);
        if (rewards.empty())
            break; // ranks only grow from here
        // The third argument joins board and season, for example "stage:3:7" for season 7 of board
        // "stage:3".
        SendMail(context.Db(), entry.accountId, fmt::format("{}:{}", board, season.number), title,
            fmt::format("You finished season {} at rank {}.", season.number, entry.rank), rewards, context.nowMs);
    }
}

void FinalizeElement(CallContext& context, const std::string& board, const Season& season)
{
    // Maps the calendar's element names to those in the reward table, where "electric" is called
    // "Lightning". It must cover each name ElementOf can return, because `at` throws on a missing
    // one.
    static const std::map<std::string, std::string> names
        = { { "fire", "Fire" }, { "water", "Water" }, { "electric", "Lightning" } };
    const auto element = names.at(Seasons::ElementOf(season.number));
    MailBracketRewards(context, board, season, DesignTable(context.state, "ElementRankReward"), "Element", element,
        "Elemental ranking reward");
    Boards boards(context.Db());
    const auto winners = boards.Page(board, season.number, 0, 1);
    // First place counts only with a score above 0; an empty board has no winner.
    if (winners.empty() || winners[0].score <= 0)
        return;
    // The first win inserts a count of 1, and a later win with the same element adds 1 to it.
    context.Db().Execute("INSERT INTO first_ranks (account_id, element, count) VALUES (?, ?, 1) ON CONFLICT DO UPDATE "
                         "SET count = count + 1",
        { winners[0].accountId, element });
}

void FinalizeStage(CallContext& context, const std::string& board, const Season& season)
{
    // The co-op boards' difficulties by their names in the reward table.
    static const std::map<std::string, std::string> modes
        = { { "stage:2", "Normal" }, { "stage:3", "Hard" }, { "stage:4", "Hell" } };
    // A board outside this map gets no mail, yet FinalizeBoard still marks its season as closed.
    if (const auto mode = modes.find(board); mode != modes.end())
        MailBracketRewards(context, board, season, DesignTable(context.state, "RankReward"), "Mode", mode->second,
            "Co-op ranking reward");
}

void FinalizeMission(CallContext& context, const std::string& board, const Season& season)
{
    // Reads the number after the colon: "mission:12" gives 12. It stays a number because a JSON
    // number does not equal a JSON text, so HeroIdx must be numeric in the table to match.
    const auto hero = std::strtoll(board.c_str() + board.find(':') + 1, nullptr, 10);
    MailBracketRewards(
        context, board, season, DesignTable(context.state, "RankRewardHero"), "HeroIdx", hero, "Hero ranking reward");
}

// Adapts FinalizePvp to the signature FinalizeBoard expects; the board name is not needed because
// there is one PvP board.
void FinalizePvpBoard(CallContext& context, const std::string&, const Season& season)
{
    FinalizePvp(context, season);
}

/// Closes one board's ended season once: its rewards go out by mail and it is marked sent.
void FinalizeBoard(CallContext& context, const std::string& board, const Season& season,
    void (*finalize)(CallContext&, const std::string&, const Season&))
{
    // Season numbers below 1 lie before the first season. During season 1 the previous season is
    // 0, and nothing is closed.
    if (season.number < 1 || RewardSent(context.Db(), board, season.number))
        return;
    finalize(context, board, season);
    // Written only after `finalize` returns. If it throws, the season stays unmarked and a later
    // call tries it again.
    context.Db().Execute("INSERT INTO season_results (board, season, finalized_ms) VALUES (?, ?, ?)",
        { board, season.number, context.nowMs });
}

} // namespace

// Cheap to repeat: once a board's previous season has its row, FinalizeBoard returns after one
// lookup.
void FinalizeEndedSeasons(CallContext& context)
{
    const Seasons seasons(context.state.content);
    const auto previous = [&](std::string_view kind) {
        return seasons.Numbered(kind, seasons.Current(kind, context.nowMs).number - 1);
    };
    FinalizeBoard(context, "pvp", previous("pvp"), FinalizePvpBoard);
    FinalizeBoard(context, "element", previous("element"), FinalizeElement);
    for (const auto* board : { "stage:2", "stage:3", "stage:4" })
        FinalizeBoard(context, board, previous("stage"), FinalizeStage);
    const auto mission = previous("mission");
    // Hero boards are found from the scores of that season, so a hero nobody played has no board
    // to close. The names are gathered first, which keeps the finalizers' own queries and writes
    // out of the row callback.
    std::vector<std::string> heroBoards;
    context.Db().Query("SELECT DISTINCT board FROM scores WHERE season = ? AND board LIKE 'mission:%'",
        { mission.number }, [&](const SqlRow& row) { heroBoards.push_back(row.Text(0)); });
    for (const auto& board : heroBoards)
        FinalizeBoard(context, board, mission, FinalizeMission);
    FinalizeIdleSeasons(context);
}

// Routes that differ only in view share one function, and each lambda just fixes the view. A new
// view needs its enum value, its handling in StageRank or PvpRank, and a route here.
void AddRankingCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/stage/getRank", Sealed, Session, [](CallContext& c) { return StageRank(c, StageView::Current); });
    table.Add(
        "/v1/stage/getPrevRank", Sealed, Session, [](CallContext& c) { return StageRank(c, StageView::Previous); });
    table.Add(
        "/v1/stage/getRankAround", Sealed, Session, [](CallContext& c) { return StageRank(c, StageView::Around); });
    table.Add("/v1/stage/getTotalRank", Sealed, Session, [](CallContext& c) { return StageRank(c, StageView::Total); });
    table.Add("/v1/stage/getTotalRankAround", Sealed, Session,
        [](CallContext& c) { return StageRank(c, StageView::TotalAround); });
    table.Add("/v1/pvp/getRank", Sealed, Session, [](CallContext& c) { return PvpRank(c, PvpView::Current); });
    table.Add("/v1/pvp/getPrevRank", Sealed, Session, [](CallContext& c) { return PvpRank(c, PvpView::Previous); });
    table.Add("/v1/pvp/getRankAround", Sealed, Session, [](CallContext& c) { return PvpRank(c, PvpView::Around); });
    table.Add("/v1/specialEvent/submitRankScore", Sealed, Session, SubmitRankScore);
    table.Add("/v1/specialEvent/getRank", Sealed, Session, [](CallContext& c) { return EventRank(c, false); });
    table.Add("/v1/specialEvent/getRankAround", Sealed, Session, [](CallContext& c) { return EventRank(c, true); });
}

} // namespace Backend
