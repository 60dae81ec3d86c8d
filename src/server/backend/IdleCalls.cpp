/*
 * Runs the idle mode's seasons: players submit a wave and a kill count, are ranked inside one of
 * three towers, and get reward mail for a finished season. CurrentIdle derives the season from the
 * content and the call's time, so nothing has to switch seasons over. Submit keeps one best result
 * per season and account in idle_entries, and every rank is worked out from that table when it is
 * read. GetPrevRank settles the previous season through FinalizeIdleSeasons before it reports it;
 * a row in season_results keeps that from happening twice.
 */
#include "server/backend/BackendContent.h"
#include "server/backend/Boards.h"
#include "server/backend/Calls.h"
#include "server/backend/Seasons.h"
#include "server/backend/ServerClock.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::int64_t SubmitThrottleMs = 10'000;
constexpr std::int64_t WaveLimit = 1'000'000;
// The order matters twice: the account id picks a tower by its position here, and equal tower
// scores are ranked by it. Changing it would move accounts to other towers while their stored rows
// keep the old name.
const char* const Towers[] = { "fire", "water", "electric" };

/// Every player belongs to one tower for good, spread by account.
std::string TowerOf(std::int64_t accountId)
{
    // Account 7 gives 7 % 3 = 1, which is water. The id must not be negative, since the remainder
    // would then be a negative index.
    return Towers[accountId % 3];
}

struct IdleSeason {
    Season season;
    // Submits end here, while the season itself lasts until season.endMs, when the next one
    // starts. Between the two the ranking can be read but no longer changes.
    std::int64_t closeMs;
    bool open;
};

IdleSeason CurrentIdle(const CallContext& context)
{
    const Seasons seasons(context.state.content);
    const auto season = seasons.Current("idle", context.nowMs);
    const auto close = seasons.IdleCloseMs(season);
    return { season, close, context.nowMs < close };
}

/// The season block shared by the idle answers.
Json SeasonBlock(const CallContext& context, const IdleSeason& idle)
{
    const auto now = context.nowMs;
    return Json { { "season", idle.season.number }, { "seasonStartTime", ServerClock::ToIso(idle.season.startMs) },
        { "seasonEndTime", ServerClock::ToIso(idle.closeMs) },
        { "remainSeconds", std::max<std::int64_t>(0, idle.closeMs - now) / 1000 }, { "isOpen", idle.open },
        { "nextSeasonStartTime", ServerClock::ToIso(idle.season.endMs) },
        { "nextStartRemainSeconds", std::max<std::int64_t>(0, idle.season.endMs - now) / 1000 } };
}

// Each call handler runs this before anything else, so during maintenance no entry is written and
// no season is settled through them.
void RefuseMaintenance(const CallContext& context)
{
    if (context.state.switches.idleMaintenance)
        throw CallFailure(Codes::IdleMaintenance, "idle mode maintenance");
}

struct IdleRow {
    std::int64_t accountId, wave, kills, rank;
};

/// A tower's entries in rank order: best wave, then kills, then who reached it first.
std::vector<IdleRow> TowerPage(
    Database& db, std::int64_t season, std::string_view tower, std::int64_t offset, std::int64_t count)
{
    std::vector<IdleRow> rows;
    db.Query("SELECT account_id, wave, kill_count FROM idle_entries WHERE season = ? AND tower = ? "
             "ORDER BY wave DESC, kill_count DESC, improved_ms, account_id LIMIT ? OFFSET ?",
        { season, tower, count, offset }, [&](const SqlRow& row) {
            // The size is read before the row is added, so with offset 10 the first row gets rank
            // 11. This holds only because the ORDER BY ends in account_id and so leaves no ties:
            // pages cut at different offsets agree with each other.
            rows.push_back({ row.Int(0), row.Int(1), row.Int(2), offset + std::int64_t(rows.size()) + 1 });
        });
    return rows;
}

std::int64_t IdleRankOf(Database& db, std::int64_t season, std::int64_t accountId)
{
    // The rank is one more than the number of entries in the same tower that come before this one.
    // The nested comparison must mirror the ORDER BY in TowerPage, or a player's own rank would
    // disagree with the list. With equal waves, 50 kills come before 40; with equal kills too, the
    // earlier improved_ms does. No entry leaves this empty and returns 0, which is never a real
    // rank.
    std::optional<std::int64_t> rank;
    db.Query(
        "SELECT (SELECT COUNT(*) FROM idle_entries o WHERE o.season = e.season AND o.tower = e.tower AND "
        "(o.wave > e.wave OR (o.wave = e.wave AND (o.kill_count > e.kill_count OR (o.kill_count = e.kill_count "
        "AND (o.improved_ms < e.improved_ms OR (o.improved_ms = e.improved_ms AND o.account_id < e.account_id))))))) "
        "FROM idle_entries e WHERE e.season = ? AND e.account_id = ?",
        { season, accountId }, [&](const SqlRow& row) { rank = row.Int(0) + 1; });
    return rank.value_or(0);
}

Json IdleEntry(Boards& boards, const IdleRow& row)
{
    auto json = boards.CardOf(row.accountId);
    json["wave"] = row.wave;
    json["killCount"] = row.kills;
    return json;
}

Json MyIdleEntry(CallContext& context, std::int64_t season)
{
    Boards boards(context.Db());
    // Without an entry the query below finds no row, and the answer carries wave 0, kills 0 and
    // ranking 0.
    IdleRow mine { context.accountId, 0, 0, IdleRankOf(context.Db(), season, context.accountId) };
    context.Db().Query("SELECT wave, kill_count FROM idle_entries WHERE season = ? AND account_id = ?",
        { season, context.accountId }, [&](const SqlRow& row) {
            mine.wave = row.Int(0);
            mine.kills = row.Int(1);
        });
    auto json = IdleEntry(boards, mine);
    json["ranking"] = mine.rank;
    return json;
}

Json ListOf(CallContext& context, const std::vector<IdleRow>& rows)
{
    Boards boards(context.Db());
    Json list = Json::array();
    for (const auto& row : rows)
        list.push_back(IdleEntry(boards, row));
    return list;
}

bool HasEntry(Database& db, std::int64_t season, std::int64_t accountId)
{
    return db.QueryInt("SELECT 1 FROM idle_entries WHERE season = ? AND account_id = ?", { season, accountId })
        .has_value();
}

Json GetSeason(CallContext& context)
{
    RefuseMaintenance(context);
    const auto idle = CurrentIdle(context);
    auto answer = SeasonBlock(context, idle);
    // Asked separately because MyIdleEntry gives wave 0 both for a player with no entry and for
    // one who submitted wave 0.
    const bool submitted = HasEntry(context.Db(), idle.season.number, context.accountId);
    const auto mine = MyIdleEntry(context, idle.season.number);
    answer["tower"] = TowerOf(context.accountId);
    answer["hasSubmitted"] = submitted;
    answer["isParticipant"] = submitted;
    answer["towerAssignedBy"] = "server";
    answer["myWave"] = mine["wave"];
    answer["myKillCount"] = mine["killCount"];
    return answer;
}

Json Submit(CallContext& context)
{
    RefuseMaintenance(context);
    const auto wave = context.Int("wave");
    const auto kills = context.Int("killCount");
    RequireLooks(context);
    if (wave < 0 || wave > WaveLimit || kills < 0)
        throw CallFailure(Codes::BadRequest, "wave or killCount out of range");
    const auto idle = CurrentIdle(context);
    if (!idle.open)
        throw CallFailure(Codes::IdleClosed, "the idle season is closed");
    StoreRankingCard(context);
    auto& db = context.Db();
    const auto season = idle.season.number;
    const auto tower = TowerOf(context.accountId);
    std::optional<std::int64_t> lastSubmit;
    std::int64_t bestWave = 0, bestKills = 0;
    // No row leaves lastSubmit empty, which marks the season's first submit for the decisions
    // below.
    db.Query("SELECT submitted_ms, wave, kill_count FROM idle_entries WHERE season = ? AND account_id = ?",
        { season, context.accountId }, [&](const SqlRow& row) {
            lastSubmit = row.Int(0);
            bestWave = row.Int(1);
            bestKills = row.Int(2);
        });
    // Measured from the last submit that was not throttled, because a throttled one writes nothing
    // to the entry. After a submit at 0 s, one at 4 s is throttled, and one at 11 s passes as it
    // is 11 s after the first.
    const bool throttled = lastSubmit && context.nowMs - *lastSubmit < SubmitThrottleMs;
    // An equal wave and kill count is not better, so repeating a result does not move improved_ms
    // and the player keeps the place won by reaching it first.
    const bool better = !lastSubmit || wave > bestWave || (wave == bestWave && kills > bestKills);
    const bool updated = !throttled && better;
    // Three writes are possible: a first entry, a better result with both times, or submitted_ms
    // alone for a result that is no better. The last restarts the throttle without touching the
    // time that breaks ties.
    if (!lastSubmit)
        db.Execute("INSERT INTO idle_entries (season, account_id, tower, wave, kill_count, submitted_ms, improved_ms) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
            { season, context.accountId, tower, wave, kills, context.nowMs, context.nowMs });
    else if (updated)
        db.Execute(
            "UPDATE idle_entries SET wave = ?, kill_count = ?, submitted_ms = ?, improved_ms = ? WHERE season = ? "
            "AND account_id = ?",
            { wave, kills, context.nowMs, context.nowMs, season, context.accountId });
    else if (!throttled)
        db.Execute("UPDATE idle_entries SET submitted_ms = ? WHERE season = ? AND account_id = ?",
            { context.nowMs, season, context.accountId });
    // The answer reports the best result now stored, so a throttled or weaker submit gets the
    // earlier numbers back and not its own.
    if (updated) {
        bestWave = wave;
        bestKills = kills;
    }
    return Json { { "season", season }, { "seasonEndTime", ServerClock::ToIso(idle.closeMs) }, { "tower", tower },
        { "updated", updated || !lastSubmit }, { "throttled", throttled }, { "hasSubmitted", true },
        { "isParticipant", true }, { "wave", bestWave }, { "killCount", bestKills } };
}

std::string RequestedTower(const CallContext& context)
{
    const auto tower = context.OptionalString("tower", 16);
    // An absent or empty tower means the caller's own. Other names must match exactly, since
    // idle_entries is searched by that text.
    if (!tower || tower->empty())
        return TowerOf(context.accountId);
    if (std::find(std::begin(Towers), std::end(Towers), *tower) == std::end(Towers))
        throw CallFailure(Codes::BadRequest, "tower must be fire, water or electric");
    return *tower;
}

Json GetRank(CallContext& context)
{
    RefuseMaintenance(context);
    const auto idle = CurrentIdle(context);
    const auto tower = RequestedTower(context);
    auto answer = SeasonBlock(context, idle);
    answer["tower"] = tower;
    answer["rankingList"] = ListOf(context, TowerPage(context.Db(), idle.season.number, tower, 0, Boards::TopCount));
    // This stays the caller's place in their own tower, even when the list above shows another
    // one.
    answer["myRanking"] = MyIdleEntry(context, idle.season.number);
    answer["rankingRewards"] = DesignTable(context.state, "IdleRankReward");
    return answer;
}

Json GetRankAround(CallContext& context)
{
    RefuseMaintenance(context);
    const auto idle = CurrentIdle(context);
    const auto tower = TowerOf(context.accountId);
    const auto rank = IdleRankOf(context.Db(), idle.season.number, context.accountId);
    // The window reaches AroundCount places to each side. If that were 5, rank 50 would give
    // offset 44 and ranks 45 to 55. Near the top the offset stops at 0, so rank 2 sees ranks 1 to
    // 11. Rank 0, a player without an entry, also gives 0 and shows the top of the tower.
    const auto offset = std::max<std::int64_t>(0, rank - 1 - Boards::AroundCount);
    auto answer = SeasonBlock(context, idle);
    answer["tower"] = tower;
    answer["startRanking"] = offset + 1;
    answer["rankingList"]
        = ListOf(context, TowerPage(context.Db(), idle.season.number, tower, offset, 2 * Boards::AroundCount + 1));
    answer["myRanking"] = MyIdleEntry(context, idle.season.number);
    return answer;
}

struct TowerStanding {
    std::string tower;
    std::int64_t score = 0, members = 0, rank = 0;
};

/// A tower's score is the sum of its members' best waves; towers rank by score, then by name.
std::vector<TowerStanding> Standings(Database& db, std::int64_t season)
{
    std::vector<TowerStanding> towers;
    for (const auto* tower : Towers) {
        TowerStanding standing { tower };
        // SUM over no rows is NULL, so COALESCE turns it into 0 and a tower without members is
        // still listed.
        db.Query("SELECT COALESCE(SUM(wave), 0), COUNT(*) FROM idle_entries WHERE season = ? AND tower = ?",
            { season, std::string_view(tower) }, [&](const SqlRow& row) {
                standing.score = row.Int(0);
                standing.members = row.Int(1);
            });
        towers.push_back(standing);
    }
    // Equal scores keep the towers' fixed order.
    std::sort(towers.begin(), towers.end(), [](const auto& a, const auto& b) {
        // Ties go by position in Towers, not by alphabet: water comes before electric. The
        // comparison must settle them itself because std::sort does not keep equal elements in
        // order.
        const auto order = [](const std::string& name) {
            return std::find(std::begin(Towers), std::end(Towers), name) - std::begin(Towers);
        };
        return a.score != b.score ? a.score > b.score : order(a.tower) < order(b.tower);
    });
    for (std::size_t i = 0; i < towers.size(); ++i)
        towers[i].rank = std::int64_t(i) + 1;
    return towers;
}

Json TowersJson(CallContext& context, std::int64_t season, bool withTopUser)
{
    Json towers = Json::array();
    for (const auto& standing : Standings(context.Db(), season)) {
        Json tower = { { "tower", standing.tower }, { "rank", standing.rank }, { "towerScore", standing.score },
            { "memberCount", standing.members } };
        if (withTopUser) {
            const auto top = TowerPage(context.Db(), season, standing.tower, 0, 1);
            // The list holds exactly one entry here, as the page was limited to one row and is not
            // empty.
            tower["topUser"] = top.empty() ? Json(nullptr) : ListOf(context, top)[0];
        }
        towers.push_back(std::move(tower));
    }
    return towers;
}

Json GetTowerRank(CallContext& context)
{
    RefuseMaintenance(context);
    const auto idle = CurrentIdle(context);
    auto answer = SeasonBlock(context, idle);
    answer["finalized"] = false;
    answer["towers"] = TowersJson(context, idle.season.number, true);
    answer["myTower"] = TowerOf(context.accountId);
    return answer;
}

/// The reward rows an idle result earns: rows of the player's tower (or of every tower) whose rank span and
/// minimum wave it meets.
std::vector<std::pair<std::int64_t, const Json*>> EarnedRows(
    const Json& rows, const std::string& tower, std::int64_t rank, std::int64_t wave)
{
    std::vector<std::pair<std::int64_t, const Json*>> earned;
    for (const auto& row : rows) {
        // Reading a member with value throws on anything but an object, so other rows are skipped
        // first.
        if (!row.is_object())
            continue;
        const auto element = row.value("TowerElement", std::string());
        if ((!element.empty() && element != tower) || wave < row.value("MinWave", std::int64_t(0)))
            continue;
        // Both ends count: a row for ranks 2 to 10 is earned at 10 but not at 11. A missing
        // StartRank or EndRank falls back to a limit that no real rank meets, so an incomplete row
        // rewards nobody. The stored pointer leads into rows, which the caller must keep alive
        // while using the result.
        if (rank >= row.value("StartRank", INT64_MAX) && rank <= row.value("EndRank", std::int64_t(0)))
            earned.push_back({ row.value("Idx", std::int64_t(0)), &row });
    }
    return earned;
}

Json GetPrevRank(CallContext& context)
{
    RefuseMaintenance(context);
    // Must come before the answer is built, which reports the previous season as finalized.
    FinalizeIdleSeasons(context);
    const auto previous = CurrentIdle(context).season.number - 1;
    auto& db = context.Db();
    // Season 1 has no predecessor, and a season nobody entered has nothing to show; both get the
    // empty answer with season 0.
    const bool any
        = previous >= 1 && db.QueryInt("SELECT 1 FROM idle_entries WHERE season = ? LIMIT 1", { previous }).has_value();
    if (!any)
        return Json { { "season", 0 }, { "finalized", false }, { "tower", TowerOf(context.accountId) },
            { "rankingList", Json::array() }, { "towers", Json::array() }, { "winnerTowers", Json::array() },
            { "myRewards", Json::array() }, { "reward_sent", false },
            { "rankingRewards", DesignTable(context.state, "IdleRankReward") } };
    const Seasons seasons(context.state.content);
    const auto season = seasons.Numbered("idle", previous);
    const auto tower = TowerOf(context.accountId);
    Json answer = { { "season", previous }, { "seasonEndTime", ServerClock::ToIso(seasons.IdleCloseMs(season)) },
        { "finalized", true }, { "tower", tower },
        { "rankingList", ListOf(context, TowerPage(db, previous, tower, 0, Boards::TopCount)) },
        { "myRanking", MyIdleEntry(context, previous) } };
    const auto towers = TowersJson(context, previous, false);
    Json winners = Json::array();
    for (const auto& t : towers) {
        // Standings sorted the towers, so the first has the top score and every tower equal to it
        // wins too: 120, 120 and 90 give two winners. The member test keeps empty towers out when
        // the top score is 0.
        if (t["towerScore"] == towers[0]["towerScore"] && t["memberCount"].get<std::int64_t>() > 0)
            winners.push_back(t["tower"]);
    }
    Json rewards = Json::array();
    const auto& mine = answer["myRanking"];
    if (mine["ranking"].get<std::int64_t>() > 0) {
        const auto rows = DesignTable(context.state, "IdleRankReward");
        for (const auto& [idx, row] : EarnedRows(rows, tower, mine["ranking"], mine["wave"]))
            rewards.push_back(
                { { "scope", row->value("RankScope", std::string()) }, { "rowIdx", idx }, { "sent", true } });
    }
    answer["towers"] = towers;
    answer["winnerTowers"] = winners;
    answer["myRewards"] = rewards;
    answer["reward_sent"] = true;
    answer["rankingRewards"] = DesignTable(context.state, "IdleRankReward");
    return answer;
}

} // namespace

void FinalizeIdleSeasons(CallContext& context)
{
    // Submit writes only to the current season, so the entries of the one before it can no longer
    // change and its ranks are final.
    const auto previous = CurrentIdle(context).season.number - 1;
    auto& db = context.Db();
    // What counts is whether a row came back, not the number in it.
    if (previous < 1 || db.QueryInt("SELECT 1 FROM season_results WHERE board = 'idle' AND season = ?", { previous }))
        return;
    const auto rows = DesignTable(context.state, "IdleRankReward");
    for (const auto* tower : Towers) {
        // The limit takes in the whole tower. TowerPage returns a finished vector, so its query is
        // over before any mail is sent.
        for (const auto& row : TowerPage(db, previous, tower, 0, INT32_MAX)) {
            for (const auto& [idx, reward] : EarnedRows(rows, tower, row.rank, row.wave)) {
                Json items = Json::array();
                const auto indices = reward->value("RewardIdx", Json::array());
                const auto amounts = reward->value("RewardAmount", Json::array());
                // Items and amounts pair up by position, and the surplus of the longer list is
                // ignored: two items with one amount give one item.
                for (std::size_t i = 0; i < indices.size() && i < amounts.size(); ++i)
                    items.push_back({ { "item_id", indices[i] }, { "item_count", amounts[i] } });
                // A reward row without items sends no mail. The key joins season and row, such as
                // idle:4:12, so a player who earns rows with different Idx values gets a different
                // key for each.
                if (!items.empty())
                    SendMail(db, row.accountId, fmt::format("idle:{}:{}", previous, idx), "Tower season reward",
                        fmt::format("Your {} tower result in season {}: rank {}, wave {}.", tower, previous, row.rank,
                            row.wave),
                        items, context.nowMs);
            }
        }
    }
    // Written after the loop, even if nobody earned anything. If an exception ends the loop early,
    // this row is not inserted and the next run takes up the season again.
    db.Execute(
        "INSERT INTO season_results (board, season, finalized_ms) VALUES ('idle', ?, ?)", { previous, context.nowMs });
}

// No separate checks are registered here, so the handlers test their own input: Submit its ranges,
// GetRank its tower name.
void AddIdleCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/idle/getSeason", Sealed, Session, GetSeason);
    table.Add("/v1/idle/submit", Sealed, Session, Submit);
    table.Add("/v1/idle/getRank", Sealed, Session, GetRank);
    table.Add("/v1/idle/getRankAround", Sealed, Session, GetRankAround);
    table.Add("/v1/idle/getTowerRank", Sealed, Session, GetTowerRank);
    table.Add("/v1/idle/getPrevRank", Sealed, Session, GetPrevRank);
}

} // namespace Backend
