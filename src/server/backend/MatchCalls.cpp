#include "server/backend/BackendContent.h"
#include "server/backend/Boards.h"
#include "server/backend/Calls.h"
#include "server/backend/Seasons.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::size_t ActionLogLimit = 2000; // entries; the client sends at most this many
constexpr std::size_t LevelListLimit = 512;
constexpr std::size_t ValuesLimit = 32;
constexpr std::size_t ScriptIdLength = 24; // bytes; the simulation keeps at most 30
constexpr std::size_t OwnerNameLimit = 62; // bytes; the simulation keeps at most 62
constexpr std::int64_t ScriptsPerRequest = 10;
constexpr std::int64_t LevelWideningPerTry = 5;

enum class Field { Int, Bool, String, IntList };
struct FieldSpec {
    const char* name;
    Field kind;
};

/// Copies the named fields of every item of a report list, refusing items of the wrong shape.
Json CopyItems(
    const CallContext& context, std::string_view key, std::initializer_list<FieldSpec> fields, std::size_t limit)
{
    Json items = Json::array();
    for (const auto& item : context.Array(key, limit)) {
        if (!item.is_object())
            throw CallFailure(Codes::BadRequest, fmt::format("\"{}\" must hold objects", key));
        Json copy = Json::object();
        for (const auto& field : fields) {
            const auto found = item.find(field.name);
            const auto& value = found == item.end() ? Json() : *found;
            const bool ok = (field.kind == Field::Int && value.is_number_integer())
                || (field.kind == Field::Bool && value.is_boolean())
                || (field.kind == Field::String && value.is_string()
                    && value.get_ref<const std::string&>().size() <= 256)
                || (field.kind == Field::IntList && value.is_array() && value.size() <= ValuesLimit
                    && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number_integer(); }));
            if (!ok)
                throw CallFailure(Codes::BadRequest, fmt::format("\"{}\" items need \"{}\"", key, field.name));
            copy[field.name] = value;
        }
        items.push_back(std::move(copy));
    }
    return items;
}

/// Cuts a UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    auto end = limit;
    while (end > 0 && (std::uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

/// The report's loadout as a bot script's owner, in the snake_case the scripts are served in.
Json OwnerOf(CallContext& context)
{
    const std::initializer_list<FieldSpec> idLevel = { { "idx", Field::Int }, { "level", Field::Int } };
    Json owner = Json::object();
    const auto name
        = context.Db().QueryText("SELECT nick_name FROM accounts WHERE id = ?", { context.accountId }).value_or("");
    owner["nick_name"] = CutUtf8(name, OwnerNameLimit);
    owner["level"] = 0; // a script's owner has always named its level before its other looks
    CopyLooks(context.body, owner);
    owner["hero_levels"] = CopyItems(context, "heroLevels", idLevel, LevelListLimit);
    owner["spell_levels"] = CopyItems(context, "spellLevels", idLevel, LevelListLimit);
    owner["snapshot_version"] = context.OptionalInt("snapshot_version").value_or(0);
    owner["hero_traits"] = CopyItems(context, "heroTraits",
        { { "heroIdx", Field::Int }, { "slot", Field::Int }, { "traitIdx", Field::Int }, { "level", Field::Int } },
        LevelListLimit);
    owner["relic_levels"] = CopyItems(context, "relicLevels", idLevel, LevelListLimit);
    owner["awakening_levels"]
        = CopyItems(context, "awakeningLevels", { { "type", Field::Int }, { "level", Field::Int } }, LevelListLimit);
    owner["commander_skins"] = CopyItems(context, "commanderSkins", idLevel, LevelListLimit);
    owner["hero_skins"]
        = CopyItems(context, "heroSkins", { { "idx", Field::Int }, { "equipped", Field::Bool } }, LevelListLimit);
    return owner;
}

Json CommandsOf(const CallContext& context)
{
    return CopyItems(context, "battleCommands",
        { { "actionType", Field::Int }, { "wave", Field::Int }, { "timeSec", Field::Int },
            { "values", Field::IntList } },
        ActionLogLimit);
}

void CheckChat(const CallContext& context)
{
    CopyItems(context, "chatList",
        { { "lane", Field::Int }, { "nickname", Field::String }, { "message", Field::String } }, 200);
    context.OptionalString("photon_room_id", 128);
}

void StoreScript(CallContext& context, std::string_view kind, std::int64_t difficulty, std::int64_t wave, bool clear,
    std::int64_t score, const Json& owner, const Json& commands)
{
    context.Db().Execute("INSERT INTO bot_scripts (id, account_id, kind, difficulty, level, current_wave, is_clear, "
                         "score, owner_json, commands_json, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { NewId().substr(0, ScriptIdLength), context.accountId, kind, difficulty, owner["level"].get<std::int64_t>(),
            wave, std::int64_t(clear), score, owner.dump(), commands.dump(), context.nowMs });
}

Json StageClear(CallContext& context)
{
    const bool botMatch = context.Bool("is_bot_match");
    const auto difficulty = context.Int("difficulty");
    const auto wave = context.Int("current_wave");
    RequireLooks(context);
    for (const auto* key : { "photon_ping_ms", "total_coin_gained", "spell_summon_count", "snapshot_version" })
        context.Int(key);
    const bool clear = context.Bool("is_clear");
    if (difficulty < 0 || difficulty > 100 || wave < 0 || wave > 100'000)
        throw CallFailure(Codes::BadRequest, "difficulty or wave out of range");
    const auto missions = CopyItems(
        context, "additionalMission", { { "missionType", Field::Int }, { "missionValue", Field::Int } }, 256);
    const auto elements
        = CopyItems(context, "additionalMissionElement", { { "key", Field::String }, { "count", Field::Int } }, 256);
    const auto owner = OwnerOf(context);
    const auto commands = CommandsOf(context);
    CheckChat(context);
    context.OptionalString("opponent_gamer_id", 64);
    context.OptionalString("bot_document_id", 64);

    StoreRankingCard(context);
    Boards boards(context.Db());
    const Seasons seasons(context.state.content);
    const auto board = fmt::format("stage:{}", difficulty);
    const auto stageSeason = seasons.Current("stage", context.nowMs).number;
    boards.Add(board, stageSeason, context.accountId, wave, context.nowMs);
    boards.Add(board, 0, context.accountId, wave, context.nowMs);
    const auto missionSeason = seasons.Current("mission", context.nowMs).number;
    for (const auto& mission : missions) {
        const auto missionBoard = fmt::format("mission:{}", mission["missionType"].get<std::int64_t>());
        const auto value = std::clamp<std::int64_t>(mission["missionValue"].get<std::int64_t>(), 0, 1'000'000);
        boards.Add(missionBoard, missionSeason, context.accountId, value, context.nowMs);
        boards.Add(missionBoard, 0, context.accountId, value, context.nowMs);
    }
    const auto elementSeason = seasons.Current("element", context.nowMs).number;
    const auto element = Seasons::ElementOf(elementSeason);
    for (const auto& entry : elements) {
        if (entry["key"] == element)
            boards.Add("element", elementSeason, context.accountId,
                std::clamp<std::int64_t>(entry["count"].get<std::int64_t>(), 0, 1'000'000), context.nowMs);
    }
    // Only human play is worth replaying.
    if (!botMatch && !commands.empty())
        StoreScript(context, "stage", difficulty, wave, clear, 0, owner, commands);
    return Json::object();
}

Json ScriptOf(const SqlRow& row)
{
    return Json { { "bot_document_id", row.Text(0) }, { "difficulty", row.Int(1) }, { "current_wave", row.Int(2) },
        { "is_clear", row.Int(3) != 0 }, { "score", row.Int(4) }, { "owner", Json::parse(row.Text(5), nullptr, false) },
        { "commands", Json::parse(row.Text(6), nullptr, false) } };
}

constexpr const char* ScriptColumns = "id, difficulty, current_wave, is_clear, score, owner_json, commands_json";

Json StageScriptAnswer(Json script, bool withDifficulty)
{
    if (script.is_null())
        return Json { { "found", false } };
    Json answer = { { "found", true }, { "bot_document_id", script["bot_document_id"] } };
    if (withDifficulty)
        answer["difficulty"] = script["difficulty"];
    answer["current_wave"] = script["current_wave"];
    answer["is_clear"] = script["is_clear"];
    answer["owner"] = script["owner"];
    answer["commands"] = script["commands"];
    return answer;
}

Json StageGetBotScript(CallContext& context)
{
    const auto difficulty = context.Int("difficulty");
    const auto tries = std::clamp<std::int64_t>(context.Int("tryCount"), 0, 20);
    const auto minLevel = context.Int("minLevel") - tries * LevelWideningPerTry;
    const auto maxLevel = context.Int("maxLevel") + tries * LevelWideningPerTry;
    Json script;
    context.Db().Query(
        fmt::format("SELECT {} FROM bot_scripts WHERE kind = 'stage' AND difficulty = ? AND level "
                    "BETWEEN ? AND ? AND (account_id IS NULL OR account_id <> ?) ORDER BY random() LIMIT 1",
            ScriptColumns),
        { difficulty, minLevel, maxLevel, context.accountId }, [&](const SqlRow& row) { script = ScriptOf(row); });
    return StageScriptAnswer(std::move(script), false);
}

Json StageGetBotScriptById(CallContext& context)
{
    const auto id = context.String("bot_document_id", 64);
    Json script;
    context.Db().Query(fmt::format("SELECT {} FROM bot_scripts WHERE id = ? AND kind = 'stage'", ScriptColumns), { id },
        [&](const SqlRow& row) { script = ScriptOf(row); });
    return StageScriptAnswer(std::move(script), true);
}

Json PvpClear(CallContext& context)
{
    const auto score = context.Int("score");
    RequireLooks(context);
    context.Int("snapshot_version");
    if (score < -100'000 || score > 100'000)
        throw CallFailure(Codes::BadRequest, "score out of range");
    const auto owner = OwnerOf(context);
    const auto commands = CommandsOf(context);
    CheckChat(context);
    StoreRankingCard(context);
    Boards boards(context.Db());
    const auto season = Seasons(context.state.content).Current("pvp", context.nowMs).number;
    boards.Add("pvp", season, context.accountId, score, context.nowMs);
    if (!commands.empty())
        StoreScript(context, "pvp", 0, 0, false, boards.ScoreOf("pvp", season, context.accountId), owner, commands);
    return Json::object();
}

Json PvpScript(Json script)
{
    return Json { { "bot_document_id", script["bot_document_id"] }, { "tier", "" }, { "score", script["score"] },
        { "owner", script["owner"] }, { "commands", script["commands"] } };
}

Json PvpGetBotScript(CallContext& context)
{
    const auto count = std::clamp<std::int64_t>(context.Int("count"), 0, ScriptsPerRequest);
    Json scripts = Json::array();
    context.Db().Query(fmt::format("SELECT {} FROM bot_scripts WHERE kind = 'pvp' AND (account_id IS NULL OR "
                                   "account_id <> ?) ORDER BY random() LIMIT ?",
                           ScriptColumns),
        { context.accountId, count }, [&](const SqlRow& row) { scripts.push_back(PvpScript(ScriptOf(row))); });
    return Json { { "scripts", scripts } };
}

Json PvpGetBotScriptByIds(CallContext& context)
{
    Json scripts = Json::array();
    for (const auto& id : context.Array("bot_document_ids", ScriptsPerRequest)) {
        if (!id.is_string())
            throw CallFailure(Codes::BadRequest, "bot_document_ids must be texts");
        context.Db().Query(fmt::format("SELECT {} FROM bot_scripts WHERE id = ? AND kind = 'pvp'", ScriptColumns),
            { id.get_ref<const std::string&>() },
            [&](const SqlRow& row) { scripts.push_back(PvpScript(ScriptOf(row))); });
    }
    return Json { { "scripts", scripts } };
}

Json PvpPreStart(CallContext& context)
{
    if (context.state.switches.pvpMaintenance)
        throw CallFailure(Codes::PvpMaintenance, "PvP maintenance");
    return Json::object();
}

Json ReportInsert(CallContext& context)
{
    context.Bool("is_bot_match");
    context.Int("difficulty");
    context.Int("current_wave");
    const auto room = context.OptionalString("photon_room_id", 128).value_or("");
    auto opponent = context.OptionalString("opponent_gamer_id", 64).value_or("");
    if (opponent.empty())
        opponent = context.OptionalString("bot_document_id", 64).value_or("");
    if (opponent.empty())
        opponent = context.OptionalString("opponent_nick_name", 128).value_or("");
    for (const auto* key : { "report_type", "match_type", "reason" })
        context.OptionalString(key, 512);
    const bool inserted = context.Db().Execute("INSERT INTO reports (reporter_id, room_id, opponent, body_json, "
                                               "created_ms) VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                              { context.accountId, room, opponent, context.body.dump(), context.nowMs })
        > 0;
    return Json { { "reported", inserted }, { "duplicated", !inserted } };
}

} // namespace

void AddMatchCalls(CallTable& table)
{
    using enum CallMode;
    using enum CallAccess;
    table.Add("/v1/stage/clear", Sealed, Session, StageClear);
    table.Add("/v1/stage/getBotScript", Sealed, Session, StageGetBotScript);
    table.Add("/v1/stage/getBotScriptById", Sealed, Session, StageGetBotScriptById);
    table.Add("/v1/pvp/clear", Sealed, Session, PvpClear);
    table.Add("/v1/pvp/getBotScript", Sealed, Session, PvpGetBotScript);
    table.Add("/v1/pvp/getBotScriptByIds", Sealed, Session, PvpGetBotScriptByIds);
    table.Add("/v1/pvp/preStart", Sealed, Session, PvpPreStart);
    table.Add("/v1/report/insert", Sealed, Session, ReportInsert);
}

} // namespace Backend
