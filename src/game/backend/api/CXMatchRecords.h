/*
 * Covers the life of a match record: a report goes up with the action log, levels and cosmetics, a
 * bot script brings such a play back with its owner and commands, and the boards return ranked
 * results. Reports and scripts use the same item types through aliases, so a member added to an
 * item shows up on both sides. The lists that hold those items are declared separately, such as
 * `heroLevels` in the report and `hero_levels` in the owner, and have to be kept in step by hand.
 * Item types stand first because an alias can name only a type that is already declared.
 */
#pragma once

#include "game/backend/api/CXRecords.h"

/// Request and answer records of the stage, PvP and report calls: match reports, recorded plays served back as
/// bot scripts, and the ranking boards. Several answers share a row record; their own names are aliases of it.
namespace CX {

// Match-report items. The request side spells its lists in camelCase; the PvP items are the stage items.

/// One entry of the player's action log.
struct StageClearBattleCommandsItem {
    std::int64_t actionType = 0;
    std::int64_t wave = 0;
    // Whole seconds, so two actions within the same second have equal times and just their order
    // in the list tells which came first.
    std::int64_t timeSec = 0;
    // The length isn't fixed by this record, so a reader has to check the size before it takes a
    // value by index.
    std::vector<std::int64_t> values;
    FIELDS(StageClearBattleCommandsItem, actionType, wave, timeSec, values)
};

// The aliases below are this very type, so the compiler accepts a hero list where a spell or relic
// list is meant. What an `idx` refers to is known only from the member that holds the list.
struct StageClearHeroLevelsItem {
    std::int64_t idx = 0;
    std::int64_t level = 0;
    FIELDS(StageClearHeroLevelsItem, idx, level)
};
using StageClearSpellLevelsItem = StageClearHeroLevelsItem;
using StageClearRelicLevelsItem = StageClearHeroLevelsItem;
using StageClearCommanderSkinsItem = StageClearHeroLevelsItem;

// The list is flat, with the hero repeated in each entry: a hero with idx 7 and two traits takes
// two entries, both with `heroIdx` 7 and told apart by `slot`.
struct StageClearHeroTraitsItem {
    std::int64_t heroIdx = 0;
    std::int64_t slot = 0;
    std::int64_t traitIdx = 0;
    std::int64_t level = 0;
    FIELDS(StageClearHeroTraitsItem, heroIdx, slot, traitIdx, level)
};

// Has the shape of `StageClearHeroLevelsItem` but is keyed by `type` instead of `idx`, so it can't
// be an alias of it without changing the field name.
struct StageClearAwakeningLevelsItem {
    std::int64_t type = 0;
    std::int64_t level = 0;
    FIELDS(StageClearAwakeningLevelsItem, type, level)
};

struct StageClearHeroSkinsItem {
    std::int64_t idx = 0;
    // An entry may be present with this false, so finding a skin in the list doesn't mean that it
    // is worn. Commander skins differ: their items have a level and no such flag.
    bool equipped = false;
    FIELDS(StageClearHeroSkinsItem, idx, equipped)
};

/// One chat line; `lane` is the zero-based sender lane, -1 when unknown.
struct StageClearChatListItem {
    // The default of 0 is itself a valid lane, the first one, so code that doesn't know the sender
    // has to write -1. The third lane, for example, is 2.
    std::int64_t lane = 0;
    std::string nickname;
    std::string message;
    FIELDS(StageClearChatListItem, lane, nickname, message)
};

struct StageClearAdditionalMissionItem {
    std::int64_t missionType = 0;
    std::int64_t missionValue = 0;
    FIELDS(StageClearAdditionalMissionItem, missionType, missionValue)
};

// Keyed by text, where `StageClearAdditionalMissionItem` uses a number. The two kinds therefore
// travel in separate lists of the report.
struct StageClearAdditionalMissionElementItem {
    std::string key;
    std::int64_t count = 0;
    FIELDS(StageClearAdditionalMissionElementItem, key, count)
};

using PvpClearBattleCommandsItem = StageClearBattleCommandsItem;
using PvpClearHeroLevelsItem = StageClearHeroLevelsItem;
using PvpClearSpellLevelsItem = StageClearSpellLevelsItem;
using PvpClearHeroTraitsItem = StageClearHeroTraitsItem;
using PvpClearRelicLevelsItem = StageClearRelicLevelsItem;
using PvpClearAwakeningLevelsItem = StageClearAwakeningLevelsItem;
using PvpClearCommanderSkinsItem = StageClearCommanderSkinsItem;
using PvpClearHeroSkinsItem = StageClearHeroSkinsItem;
using PvpClearChatListItem = StageClearChatListItem;

/// The co-op match report. Lists and texts go out only when set.
struct StageClearRequest {
    // The plain members have no "not set" state: one that the caller forgets stays at 0 or false
    // and looks like a real value.
    bool is_bot_match = false;
    std::int64_t difficulty = 0;
    std::int64_t current_wave = 0;
    std::int64_t photon_ping_ms = 0;
    std::int64_t profile = 0;
    std::int64_t profile_frame = 0;
    std::int64_t title = 0;
    std::int64_t level = 0;
    std::int64_t total_coin_gained = 0;
    std::int64_t spell_summon_count = 0;
    std::int64_t prefix = 0;
    std::int64_t suffix = 0;
    std::int64_t skin = 0;
    bool is_clear = false;
    // The owner of a recorded play has a member of the same name, so the version can be read next
    // to the levels it was stored with.
    std::int64_t snapshot_version = 0;
    // An optional list has three states: absent, present but empty, and filled. Assigning an empty
    // vector counts as set, so leave the optional alone when there is nothing to report.
    std::optional<std::vector<StageClearAdditionalMissionItem>> additionalMission;
    std::optional<std::vector<StageClearAdditionalMissionElementItem>> additionalMissionElement;
    std::optional<std::vector<StageClearBattleCommandsItem>> battleCommands;
    std::optional<std::vector<StageClearHeroLevelsItem>> heroLevels;
    std::optional<std::vector<StageClearSpellLevelsItem>> spellLevels;
    std::optional<std::vector<StageClearHeroTraitsItem>> heroTraits;
    std::optional<std::vector<StageClearRelicLevelsItem>> relicLevels;
    std::optional<std::vector<StageClearAwakeningLevelsItem>> awakeningLevels;
    std::optional<std::vector<StageClearCommanderSkinsItem>> commanderSkins;
    std::optional<std::vector<StageClearHeroSkinsItem>> heroSkins;
    std::optional<std::string> photon_room_id;
    std::optional<std::vector<StageClearChatListItem>> chatList;
    // This and `bot_document_id` are independent optionals. The record accepts either, both or
    // neither and doesn't tie them to `is_bot_match`, so the caller has to keep the three
    // consistent.
    std::optional<std::string> opponent_gamer_id;
    std::optional<std::string> bot_document_id;
    // Repeats the members declared above. A member that is declared but left out here would still
    // compile as part of the struct, yet `FIELDS` would know nothing of it.
    FIELDS(StageClearRequest, is_bot_match, difficulty, current_wave, photon_ping_ms, profile, profile_frame, title,
        level, total_coin_gained, spell_summon_count, prefix, suffix, skin, is_clear, snapshot_version,
        additionalMission, additionalMissionElement, battleCommands, heroLevels, spellLevels, heroTraits, relicLevels,
        awakeningLevels, commanderSkins, heroSkins, photon_room_id, chatList, opponent_gamer_id, bot_document_id)
};

/// The PvP match report. Lists and the room id go out only when set.
struct PvpClearRequest {
    // Takes the place of the stage report's difficulty, wave and clear flag as the result of the
    // match. The profile, cosmetics and level lists are declared again instead of inherited, so a
    // change to them has to be made in both reports.
    std::int64_t score = 0;
    std::int64_t profile = 0;
    std::int64_t profile_frame = 0;
    std::int64_t title = 0;
    std::int64_t level = 0;
    std::int64_t prefix = 0;
    std::int64_t suffix = 0;
    std::int64_t skin = 0;
    std::int64_t snapshot_version = 0;
    std::optional<std::vector<PvpClearBattleCommandsItem>> battleCommands;
    std::optional<std::vector<PvpClearHeroLevelsItem>> heroLevels;
    std::optional<std::vector<PvpClearSpellLevelsItem>> spellLevels;
    std::optional<std::vector<PvpClearHeroTraitsItem>> heroTraits;
    std::optional<std::vector<PvpClearRelicLevelsItem>> relicLevels;
    std::optional<std::vector<PvpClearAwakeningLevelsItem>> awakeningLevels;
    std::optional<std::vector<PvpClearCommanderSkinsItem>> commanderSkins;
    std::optional<std::vector<PvpClearHeroSkinsItem>> heroSkins;
    std::optional<std::string> photon_room_id;
    std::optional<std::vector<PvpClearChatListItem>> chatList;
    FIELDS(PvpClearRequest, score, profile, profile_frame, title, level, prefix, suffix, skin, snapshot_version,
        battleCommands, heroLevels, spellLevels, heroTraits, relicLevels, awakeningLevels, commanderSkins, heroSkins,
        photon_room_id, chatList)
};

struct StageGetBotScriptRequest {
    std::int64_t difficulty = 0;
    std::int64_t tryCount = 0;
    // The level range is not optional: a caller that leaves it alone asks with 0 and 0, and the
    // record has no way to express "any level".
    std::int64_t minLevel = 0;
    std::int64_t maxLevel = 0;
    FIELDS(StageGetBotScriptRequest, difficulty, tryCount, minLevel, maxLevel)
};

// Asks for one particular recorded play, where `StageGetBotScriptRequest` describes what kind of
// play is wanted and leaves the choice to the backend.
struct StageGetBotScriptByIdRequest {
    std::string bot_document_id;
    FIELDS(StageGetBotScriptByIdRequest, bot_document_id)
};

/// The body of every stage ranking call. `rankType` is "stage", "element" or "mission".
struct StageRankRequest {
    std::string rankType;
    // Goes along whatever `rankType` says, because it is a plain integer; it stays 0 when the
    // caller doesn't set it.
    std::int64_t missionType = 0;
    FIELDS(StageRankRequest, rankType, missionType)
};
using StageGetRankRequest = StageRankRequest;
using StageGetPrevRankRequest = StageRankRequest;
using StageGetTotalRankRequest = StageRankRequest;
using StageGetRankAroundRequest = StageRankRequest;
using StageGetTotalRankAroundRequest = StageRankRequest;

struct PvpGetBotScriptRequest {
    std::int64_t count = 0;
    FIELDS(PvpGetBotScriptRequest, count)
};

struct PvpGetBotScriptByIdsRequest {
    // The answer has a list of scripts with their own ids, and nothing in the records ties its
    // order or length to this list. Match the scripts by `bot_document_id`, not by position.
    std::vector<std::string> bot_document_ids;
    FIELDS(PvpGetBotScriptByIdsRequest, bot_document_ids)
};

struct ReportInsertRequest {
    bool is_bot_match = false;
    std::int64_t difficulty = 0;
    std::int64_t current_wave = 0;
    // The texts from here on are optional, so a reporter can give just what it knows. The
    // opponent, for example, may be identified by gamer id, by bot document or by nickname.
    std::optional<std::string> report_type;
    std::optional<std::string> match_type;
    std::optional<std::string> opponent_gamer_id;
    std::optional<std::string> bot_document_id;
    std::optional<std::string> opponent_nick_name;
    std::optional<std::string> photon_room_id;
    std::optional<std::string> reason;
    FIELDS(ReportInsertRequest, is_bot_match, difficulty, current_wave, report_type, match_type, opponent_gamer_id,
        bot_document_id, opponent_nick_name, photon_room_id, reason)
};

// Recorded plays. The answer side spells the owner's lists in snake_case.

// The owner's items and the commands have the fields of the report's items.
using StageGetBotScriptResponse_Owner_HeroLevelsItem = StageClearHeroLevelsItem;
using StageGetBotScriptResponse_Owner_SpellLevelsItem = StageClearSpellLevelsItem;
using StageGetBotScriptResponse_Owner_RelicLevelsItem = StageClearRelicLevelsItem;
using StageGetBotScriptResponse_Owner_CommanderSkinsItem = StageClearCommanderSkinsItem;
using StageGetBotScriptResponse_Owner_HeroTraitsItem = StageClearHeroTraitsItem;
using StageGetBotScriptResponse_Owner_AwakeningLevelsItem = StageClearAwakeningLevelsItem;
using StageGetBotScriptResponse_Owner_HeroSkinsItem = StageClearHeroSkinsItem;
using StageGetBotScriptResponse_CommandsItem = StageClearBattleCommandsItem;

/// Who played a recorded match: their card, with the levels and cosmetics a bot replaying it takes over. A list the
/// backend did not send stays absent, which a bot reads apart from an empty one.
struct StageGetBotScriptResponse_Owner : PlayerCard {
    std::optional<std::vector<StageGetBotScriptResponse_Owner_HeroLevelsItem>> hero_levels;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_SpellLevelsItem>> spell_levels;
    // Unlike the lists around it, this is not optional, so a play that came without a version
    // reads as version 0.
    std::int64_t snapshot_version = 0;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_HeroTraitsItem>> hero_traits;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_RelicLevelsItem>> relic_levels;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_AwakeningLevelsItem>> awakening_levels;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_CommanderSkinsItem>> commander_skins;
    std::optional<std::vector<StageGetBotScriptResponse_Owner_HeroSkinsItem>> hero_skins;
    // Lists the members added here; the card's own come from `PlayerCard`.
    FIELDS(StageGetBotScriptResponse_Owner, hero_levels, spell_levels, snapshot_version, hero_traits, relic_levels,
        awakening_levels, commander_skins, hero_skins)
};

using StageGetBotScriptByIdResponse_Owner = StageGetBotScriptResponse_Owner;
using StageGetBotScriptByIdResponse_CommandsItem = StageGetBotScriptResponse_CommandsItem;
using PvpGetBotScriptResponse_ScriptsItem_Owner = StageGetBotScriptResponse_Owner;
using PvpGetBotScriptResponse_ScriptsItem_CommandsItem = StageGetBotScriptResponse_CommandsItem;
using PvpGetBotScriptByIdsResponse_ScriptsItem_Owner = StageGetBotScriptResponse_Owner;

struct StageGetBotScriptResponse {
    // Check this before using the rest. The defaults of a miss, wave 0 and no commands, would
    // otherwise pass for a play in which nobody acted.
    bool found = false;
    std::string bot_document_id;
    std::int64_t current_wave = 0;
    bool is_clear = false;
    // Optional apart from `found`, so a script that was found still needs a test here before a bot
    // takes over the owner's name or levels.
    std::optional<StageGetBotScriptResponse_Owner> owner;
    std::vector<StageGetBotScriptResponse_CommandsItem> commands;
    FIELDS(StageGetBotScriptResponse, found, bot_document_id, current_wave, is_clear, owner, commands)
};

struct StageGetBotScriptByIdResponse {
    bool found = false;
    std::string bot_document_id;
    // `StageGetBotScriptResponse` has no such member, since its request already names the
    // difficulty. A request by id doesn't, so the answer has to tell it.
    std::int64_t difficulty = 0;
    std::int64_t current_wave = 0;
    bool is_clear = false;
    std::optional<StageGetBotScriptByIdResponse_Owner> owner;
    std::vector<StageGetBotScriptByIdResponse_CommandsItem> commands;
    FIELDS(StageGetBotScriptByIdResponse, found, bot_document_id, difficulty, current_wave, is_clear, owner, commands)
};

// There is no `found` flag as in the stage answers: a script that isn't available can simply be
// missing from the list, and an empty list means that there is none to play.
struct PvpGetBotScriptResponse_ScriptsItem {
    std::string bot_document_id;
    std::string tier;
    std::int64_t score = 0;
    std::optional<PvpGetBotScriptResponse_ScriptsItem_Owner> owner;
    std::vector<PvpGetBotScriptResponse_ScriptsItem_CommandsItem> commands;
    FIELDS(PvpGetBotScriptResponse_ScriptsItem, bot_document_id, tier, score, owner, commands)
};

struct PvpGetBotScriptResponse {
    std::vector<PvpGetBotScriptResponse_ScriptsItem> scripts;
    FIELDS(PvpGetBotScriptResponse, scripts)
};
using PvpGetBotScriptByIdsResponse = PvpGetBotScriptResponse;

// Ranking rows. Each board's own row ("myRanking") adds the player's rank.

struct StageGetRankResponse_RankingListItem : RankingRowPlayer {
    // One row type serves whichever `rankType` was asked for, so a row can have members that mean
    // nothing on its board, such as an empty `element`. Read the ones that fit the request.
    std::int64_t season = 0;
    std::int64_t difficulty = 0;
    std::int64_t total_wave = 0;
    std::int64_t missionType = 0;
    std::string element;
    std::int64_t group_no = 0;
    std::int64_t total_value = 0;
    bool reward_sent = false;
    FIELDS(StageGetRankResponse_RankingListItem, season, difficulty, total_wave, missionType, element, group_no,
        total_value, reward_sent)
};

// Also the own row of the previous-season and around answers, through the aliases below.
struct StageGetRankResponse_MyRanking : StageGetRankResponse_RankingListItem {
    std::int64_t ranking = 0;
    FIELDS(StageGetRankResponse_MyRanking, ranking)
};
using StageGetPrevRankResponse_RankingListItem = StageGetRankResponse_RankingListItem;
using StageGetPrevRankResponse_MyRanking = StageGetRankResponse_MyRanking;
using StageGetRankAroundResponse_RankingListItem = StageGetRankResponse_RankingListItem;
using StageGetRankAroundResponse_MyRanking = StageGetRankResponse_MyRanking;

// Leaves out the season, element, group and reward flag of the seasonal row. The two are unrelated
// types despite their common members, so code for one doesn't accept the other.
struct StageGetTotalRankResponse_RankingListItem : RankingRowPlayer {
    std::int64_t difficulty = 0;
    std::int64_t total_wave = 0;
    std::int64_t missionType = 0;
    std::int64_t total_value = 0;
    FIELDS(StageGetTotalRankResponse_RankingListItem, difficulty, total_wave, missionType, total_value)
};

struct StageGetTotalRankResponse_MyRanking : StageGetTotalRankResponse_RankingListItem {
    std::int64_t ranking = 0;
    FIELDS(StageGetTotalRankResponse_MyRanking, ranking)
};
using StageGetTotalRankAroundResponse_RankingListItem = StageGetTotalRankResponse_RankingListItem;
using StageGetTotalRankAroundResponse_MyRanking = StageGetTotalRankResponse_MyRanking;

struct PvpGetRankResponse_RankingListItem : RankingRowPlayer {
    std::int64_t season = 0;
    // The season's sum under its own name; a single match report has `score` instead.
    std::int64_t total_score = 0;
    bool reward_sent = false;
    FIELDS(PvpGetRankResponse_RankingListItem, season, total_score, reward_sent)
};

struct PvpGetRankResponse_MyRanking : PvpGetRankResponse_RankingListItem {
    std::int64_t ranking = 0;
    FIELDS(PvpGetRankResponse_MyRanking, ranking)
};

/// A reward band of the PvP season: ranks `Start_Rank` to `End_Rank` get the parallel rewards.
struct PvpGetRankResponse_RankingRewardsItem {
    std::int64_t Idx = 0;
    // Both ends belong to the band: 4 to 10 covers seven ranks, and a band for one rank has equal
    // ends.
    std::int64_t Start_Rank = 0;
    std::int64_t End_Rank = 0;
    // Paired with `Reward_Amount` by index: {10, 11} with {5, 1} gives 5 of reward 10 and 1 of
    // reward 11. A loop over both has to stay within the shorter list.
    std::vector<std::int64_t> Reward_Idx;
    std::vector<std::int64_t> Reward_Amount;
    FIELDS(PvpGetRankResponse_RankingRewardsItem, Idx, Start_Rank, End_Rank, Reward_Idx, Reward_Amount)
};
using PvpGetPrevRankResponse_RankingListItem = PvpGetRankResponse_RankingListItem;
using PvpGetPrevRankResponse_MyRanking = PvpGetRankResponse_MyRanking;
using PvpGetPrevRankResponse_RankingRewardsItem = PvpGetRankResponse_RankingRewardsItem;
using PvpGetRankAroundResponse_RankingListItem = PvpGetRankResponse_RankingListItem;
using PvpGetRankAroundResponse_MyRanking = PvpGetRankResponse_MyRanking;

struct StageGetRankResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    // A duration, not a point in time, so it grows stale while a screen stays open; count down
    // from the moment the answer arrived.
    std::int64_t seasonRemainSeconds = 0;
    std::string element;
    std::vector<StageGetRankResponse_RankingListItem> rankingList;
    // Empty when the player has no row on this board. The player may also appear in `rankingList`,
    // but that row has no `ranking` member.
    std::optional<StageGetRankResponse_MyRanking> myRanking;
    FIELDS(StageGetRankResponse, season, seasonEndTime, seasonRemainSeconds, element, rankingList, myRanking)
};

// Has no end time or seconds left, unlike the current board, because the season it describes is
// over.
struct StageGetPrevRankResponse {
    std::int64_t season = 0;
    std::string element;
    std::vector<StageGetPrevRankResponse_RankingListItem> rankingList;
    std::optional<StageGetPrevRankResponse_MyRanking> myRanking;
    FIELDS(StageGetPrevRankResponse, season, element, rankingList, myRanking)
};

struct StageGetRankAroundResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    std::int64_t seasonRemainSeconds = 0;
    std::string element;
    /// The rank of the list's first row.
    std::int64_t startRanking = 0;
    // Rows have no `ranking` of their own, so a row's rank is `startRanking` plus its zero-based
    // index. With a start of 48, the third row is 48 + 2 = 50.
    std::vector<StageGetRankAroundResponse_RankingListItem> rankingList;
    std::optional<StageGetRankAroundResponse_MyRanking> myRanking;
    FIELDS(StageGetRankAroundResponse, season, seasonEndTime, seasonRemainSeconds, element, startRanking, rankingList,
        myRanking)
};

// Has no season members, so a screen that shows both boards can't take a countdown from this
// answer.
struct StageGetTotalRankResponse {
    std::vector<StageGetTotalRankResponse_RankingListItem> rankingList;
    std::optional<StageGetTotalRankResponse_MyRanking> myRanking;
    FIELDS(StageGetTotalRankResponse, rankingList, myRanking)
};

struct StageGetTotalRankAroundResponse {
    std::int64_t startRanking = 0;
    std::vector<StageGetTotalRankAroundResponse_RankingListItem> rankingList;
    std::optional<StageGetTotalRankAroundResponse_MyRanking> myRanking;
    FIELDS(StageGetTotalRankAroundResponse, startRanking, rankingList, myRanking)
};

struct PvpGetRankResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    std::int64_t seasonRemainSeconds = 0;
    std::vector<PvpGetRankResponse_RankingListItem> rankingList;
    // Sent along with the board, so the player's reward can be found here: with `myRanking` at
    // rank 12, it is the band whose `Start_Rank` is at most 12 and whose `End_Rank` is at least
    // 12.
    std::vector<PvpGetRankResponse_RankingRewardsItem> rankingRewards;
    std::optional<PvpGetRankResponse_MyRanking> myRanking;
    FIELDS(PvpGetRankResponse, season, seasonEndTime, seasonRemainSeconds, rankingList, rankingRewards, myRanking)
};

// Brings its own reward bands, so a past result is matched against these and not against the bands
// of the current season.
struct PvpGetPrevRankResponse {
    std::int64_t season = 0;
    std::vector<PvpGetPrevRankResponse_RankingListItem> rankingList;
    std::vector<PvpGetPrevRankResponse_RankingRewardsItem> rankingRewards;
    std::optional<PvpGetPrevRankResponse_MyRanking> myRanking;
    FIELDS(PvpGetPrevRankResponse, season, rankingList, rankingRewards, myRanking)
};

// Has no reward bands, unlike the full board. Code that shows rewards beside these rows needs them
// from `PvpGetRankResponse`.
struct PvpGetRankAroundResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    std::int64_t seasonRemainSeconds = 0;
    std::int64_t startRanking = 0;
    std::vector<PvpGetRankAroundResponse_RankingListItem> rankingList;
    std::optional<PvpGetRankAroundResponse_MyRanking> myRanking;
    FIELDS(PvpGetRankAroundResponse, season, seasonEndTime, seasonRemainSeconds, startRanking, rankingList, myRanking)
};

struct ReportInsertResponse {
    bool reported = false;
    // Kept apart from `reported`, so the caller can tell a repeated report from one that failed
    // for another reason.
    bool duplicated = false;
    FIELDS(ReportInsertResponse, reported, duplicated)
};

} // namespace CX
