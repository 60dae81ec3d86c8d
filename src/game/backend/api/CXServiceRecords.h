/*
 * Plain data carriers that map JSON members to fields through FIELDS and hold no logic of their
 * own. Ranking rows build on RankingRowPlayer, so player identity and looks are declared once and
 * each level adds its own members. Calls with equal shapes share one struct through aliases, so an
 * edit to such a struct changes both calls. Optional members keep an absent object apart from one
 * filled with defaults.
 */
#pragma once

#include "game/backend/api/CXRecords.h"

/// Request and answer records of the special-event ranking, server configuration and shop calls.
namespace CX {

// The look fields and level mirror PlayerCard, without nick_name.
struct SpecialEventSubmitRankScoreRequest {
    std::int64_t seasonIdx = 0;
    /// The season's total, not an increment.
    std::int64_t totalScore = 0;
    std::int64_t profile = 0;
    std::int64_t profile_frame = 0;
    std::int64_t title = 0;
    std::int64_t level = 0;
    std::int64_t prefix = 0;
    std::int64_t suffix = 0;
    std::int64_t skin = 0;
    FIELDS(SpecialEventSubmitRankScoreRequest, seasonIdx, totalScore, profile, profile_frame, title, level, prefix,
        suffix, skin)
};

// Serves both the top-list call and the around-me call through the aliases below; a member added
// for one is sent by the other too.
struct SpecialEventRankRequest {
    std::int64_t seasonIdx = 0;
    FIELDS(SpecialEventRankRequest, seasonIdx)
};
using SpecialEventGetRankRequest = SpecialEventRankRequest;
using SpecialEventGetRankAroundRequest = SpecialEventRankRequest;

struct ServerV2GetBalanceDataRequest {
    /// Names of the design tables to fetch.
    std::vector<std::string> balanceNames;
    FIELDS(ServerV2GetBalanceDataRequest, balanceNames)
};

// The two optional strings can be unset, which differs from being set to an empty string.
struct ShopPurchaseRequest {
    std::string receipt;
    std::int64_t att_status = 0;
    std::optional<std::string> refundOriginalOrderId;
    std::optional<std::string> sdid;
    FIELDS(ShopPurchaseRequest, receipt, att_status, refundOriginalOrderId, sdid)
};

// The total is spelled total_score here but totalScore in the request. The spellings follow the
// JSON, so making them alike would break the mapping.
struct SpecialEventSubmitRankScoreResponse {
    std::int64_t total_score = 0;
    std::int64_t ranking = 0;
    FIELDS(SpecialEventSubmitRankScoreResponse, total_score, ranking)
};

// A row has no ranking field; the derived MyRanking record adds one.
struct SpecialEventGetRankResponse_RankingListItem : RankingRowPlayer {
    std::int64_t season = 0;
    std::int64_t total_score = 0;
    FIELDS(SpecialEventGetRankResponse_RankingListItem, season, total_score)
};

// FIELDS names just the member added at this level; the rest come from the row and its bases.
struct SpecialEventGetRankResponse_MyRanking : SpecialEventGetRankResponse_RankingListItem {
    /// 0 or less when unranked.
    std::int64_t ranking = 0;
    FIELDS(SpecialEventGetRankResponse_MyRanking, ranking)
};
using SpecialEventGetRankAroundResponse_RankingListItem = SpecialEventGetRankResponse_RankingListItem;
using SpecialEventGetRankAroundResponse_MyRanking = SpecialEventGetRankResponse_MyRanking;

struct SpecialEventGetRankResponse {
    std::int64_t season = 0;
    std::vector<SpecialEventGetRankResponse_RankingListItem> rankingList;
    // Two cases mean no rank: no record at all, or a record whose ranking is 0 or less. Readers
    // have to check both.
    std::optional<SpecialEventGetRankResponse_MyRanking> myRanking;
    FIELDS(SpecialEventGetRankResponse, season, rankingList, myRanking)
};

struct SpecialEventGetRankAroundResponse {
    std::int64_t season = 0;
    std::int64_t startRanking = 0;
    std::vector<SpecialEventGetRankAroundResponse_RankingListItem> rankingList;
    std::optional<SpecialEventGetRankAroundResponse_MyRanking> myRanking;
    FIELDS(SpecialEventGetRankAroundResponse, season, startRanking, rankingList, myRanking)
};

// Flags default to false, so an answer without isRequiredUpdate reads as no update required.
struct ServerV2ConnInfoResponse {
    bool isRequiredUpdate = false;
    bool existsOptionUpdate = false;
    std::string version;
    bool isReviewVersion = false;
    std::string cdnUrl;
    std::vector<std::string> requiredLabel;
    FIELDS(
        ServerV2ConnInfoResponse, isRequiredUpdate, existsOptionUpdate, version, isReviewVersion, cdnUrl, requiredLabel)
};

struct ServerV2GetBalanceDataResponseItem_MatchedEntry {
    std::string _id;
    std::string label;
    std::string aosVersion;
    std::string iosVersion;
    FIELDS(ServerV2GetBalanceDataResponseItem_MatchedEntry, _id, label, aosVersion, iosVersion)
};
using ServerV2GetBalanceHashResponseItem_MatchedEntry = ServerV2GetBalanceDataResponseItem_MatchedEntry;

// jsonData is text inside a string, not a nested object, so it takes a second parse after this
// record is read.
struct ServerV2GetBalanceDataResponseItem {
    std::string balance_name;
    std::string hash;
    /// The table's JSON text.
    std::string jsonData;
    std::optional<ServerV2GetBalanceDataResponseItem_MatchedEntry> matchedEntry;
    FIELDS(ServerV2GetBalanceDataResponseItem, balance_name, hash, jsonData, matchedEntry)
};

// The data item without jsonData: it names a table and its hash but carries no content.
struct ServerV2GetBalanceHashResponseItem {
    std::string balance_name;
    std::string hash;
    std::optional<ServerV2GetBalanceHashResponseItem_MatchedEntry> matchedEntry;
    FIELDS(ServerV2GetBalanceHashResponseItem, balance_name, hash, matchedEntry)
};

} // namespace CX
