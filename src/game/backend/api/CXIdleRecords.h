/*
 * Describes a competition by wave and kill count between players who are grouped into towers: a
 * result goes up, and boards of players and of towers come back. Board rows grow by inheritance,
 * from the player to the player's result to the own row with its rank. The season, current board
 * and tower answers inherit one season block, while the submit and previous-season answers declare
 * the few season members they need themselves. The around, previous and top-user rows are aliases
 * of the plain board's row, so a member added there appears in them too.
 */
#pragma once

#include "game/backend/api/CXRecords.h"

/// Request and answer records of the idle-mode calls: seasons, tower assignment, submissions and boards.
namespace CX {

struct IdleSubmitRequest {
    std::int64_t wave = 0;
    std::int64_t killCount = 0;
    std::int64_t profile = 0;
    std::int64_t profile_frame = 0;
    std::int64_t level = 0;
    std::int64_t title = 0;
    std::int64_t prefix = 0;
    std::int64_t suffix = 0;
    std::int64_t skin = 0;
    FIELDS(IdleSubmitRequest, wave, killCount, profile, profile_frame, level, title, prefix, suffix, skin)
};

struct IdleGetRankRequest {
    /// The tower's board; absent for the player's own tower.
    std::optional<std::string> tower;
    FIELDS(IdleGetRankRequest, tower)
};

struct IdleGetRankResponse_RankingListItem : RankingRowPlayer {
    std::int64_t wave = 0;
    std::int64_t killCount = 0;
    // Names just the two members added at this level; those of `RankingRowPlayer` belong to the
    // base and are not repeated.
    FIELDS(IdleGetRankResponse_RankingListItem, wave, killCount)
};

// Being derived from the list row, it can be passed by reference to code that takes a list row.
// Copying it into a `rankingList` by value would cut off `ranking`.
struct IdleGetRankResponse_MyRanking : IdleGetRankResponse_RankingListItem {
    std::int64_t ranking = 0;
    FIELDS(IdleGetRankResponse_MyRanking, ranking)
};

/// A reward band of an idle board; `RankScope` and `TowerElement` are names.
struct IdleGetRankResponse_RankingRewardsItem {
    std::int64_t Idx = 0;
    std::string RankScope;
    std::string TowerElement;
    std::int64_t StartRank = 0;
    std::int64_t EndRank = 0;
    std::int64_t MinWave = 0;
    // Read together with `RewardAmount` by the same index, so the two lists have to stay equally
    // long and in the same order.
    std::vector<std::int64_t> RewardIdx;
    std::vector<std::int64_t> RewardAmount;
    std::string RankIcon;
    std::string RankLocalKey;
    FIELDS(IdleGetRankResponse_RankingRewardsItem, Idx, RankScope, TowerElement, StartRank, EndRank, MinWave, RewardIdx,
        RewardAmount, RankIcon, RankLocalKey)
};

using IdleGetRankAroundResponse_RankingListItem = IdleGetRankResponse_RankingListItem;
using IdleGetRankAroundResponse_MyRanking = IdleGetRankResponse_MyRanking;
using IdleGetPrevRankResponse_RankingListItem = IdleGetRankResponse_RankingListItem;
using IdleGetPrevRankResponse_MyRanking = IdleGetRankResponse_MyRanking;
using IdleGetPrevRankResponse_RankingRewardsItem = IdleGetRankResponse_RankingRewardsItem;
using IdleGetTowerRankResponse_TowersItem_TopUser = IdleGetRankResponse_RankingListItem;

/// The season block that the idle season and board answers begin with.
struct IdleSeasonBlock {
    std::int64_t season = 0;
    std::string seasonStartTime;
    std::string seasonEndTime;
    // A count of seconds taken when the answer was made. A running countdown has to subtract the
    // time that has passed since then.
    std::int64_t remainSeconds = 0;
    bool isOpen = false;
    std::string nextSeasonStartTime;
    std::int64_t nextStartRemainSeconds = 0;
    FIELDS(IdleSeasonBlock, season, seasonStartTime, seasonEndTime, remainSeconds, isOpen, nextSeasonStartTime,
        nextStartRemainSeconds)
};

struct IdleGetSeasonResponse : IdleSeasonBlock {
    std::string tower;
    bool hasSubmitted = false;
    bool isParticipant = false;
    std::string towerAssignedBy;
    // 0 is also the default, so look at `hasSubmitted` to tell a result of 0 from no result.
    std::int64_t myWave = 0;
    std::int64_t myKillCount = 0;
    FIELDS(IdleGetSeasonResponse, tower, hasSubmitted, isParticipant, towerAssignedBy, myWave, myKillCount)
};

struct IdleSubmitResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    std::string tower;
    // Separate from `throttled`: a false value here doesn't by itself say that the submission was
    // held back for coming too soon.
    bool updated = false;
    bool throttled = false;
    bool hasSubmitted = false;
    bool isParticipant = false;
    std::int64_t wave = 0;
    std::int64_t killCount = 0;
    FIELDS(IdleSubmitResponse, season, seasonEndTime, tower, updated, throttled, hasSubmitted, isParticipant, wave,
        killCount)
};

struct IdleGetRankResponse : IdleSeasonBlock {
    std::string tower;
    std::vector<IdleGetRankResponse_RankingListItem> rankingList;
    // Empty when the answer has no row for the player, so test it before reading a rank; the list
    // and rewards remain usable without it.
    std::optional<IdleGetRankResponse_MyRanking> myRanking;
    std::vector<IdleGetRankResponse_RankingRewardsItem> rankingRewards;
    FIELDS(IdleGetRankResponse, tower, rankingList, myRanking, rankingRewards)
};

struct IdleGetRankAroundResponse : IdleSeasonBlock {
    std::string tower;
    std::int64_t startRanking = 0;
    std::vector<IdleGetRankAroundResponse_RankingListItem> rankingList;
    std::optional<IdleGetRankAroundResponse_MyRanking> myRanking;
    FIELDS(IdleGetRankAroundResponse, tower, startRanking, rankingList, myRanking)
};

struct IdleGetTowerRankResponse_TowersItem {
    std::string tower;
    std::int64_t rank = 0;
    std::int64_t towerScore = 0;
    std::int64_t memberCount = 0;
    // A tower entry can lack a top user while its rank, score and member count still hold.
    std::optional<IdleGetTowerRankResponse_TowersItem_TopUser> topUser;
    FIELDS(IdleGetTowerRankResponse_TowersItem, tower, rank, towerScore, memberCount, topUser)
};

struct IdleGetTowerRankResponse : IdleSeasonBlock {
    bool finalized = false;
    std::vector<IdleGetTowerRankResponse_TowersItem> towers;
    std::string myTower;
    FIELDS(IdleGetTowerRankResponse, finalized, towers, myTower)
};

// Has the members of the current board's tower entry except the top user. It is a type of its own,
// not an alias, so a change to one doesn't reach the other.
struct IdleGetPrevRankResponse_TowersItem {
    std::string tower;
    std::int64_t rank = 0;
    std::int64_t towerScore = 0;
    std::int64_t memberCount = 0;
    FIELDS(IdleGetPrevRankResponse_TowersItem, tower, rank, towerScore, memberCount)
};

struct IdleGetPrevRankResponse_MyRewardsItem {
    std::string scope;
    std::int64_t rowIdx = 0;
    // Tells about this one reward, while `reward_sent` in the answer is a single flag beside the
    // whole list.
    bool sent = false;
    FIELDS(IdleGetPrevRankResponse_MyRewardsItem, scope, rowIdx, sent)
};

struct IdleGetPrevRankResponse {
    std::int64_t season = 0;
    std::string seasonEndTime;
    bool finalized = false;
    std::string tower;
    std::vector<IdleGetPrevRankResponse_RankingListItem> rankingList;
    std::optional<IdleGetPrevRankResponse_MyRanking> myRanking;
    std::vector<IdleGetPrevRankResponse_TowersItem> towers;
    // A list, so there is room for more than one winner; look for a tower in it instead of
    // comparing with the first entry.
    std::vector<std::string> winnerTowers;
    std::vector<IdleGetPrevRankResponse_MyRewardsItem> myRewards;
    bool reward_sent = false;
    std::vector<IdleGetPrevRankResponse_RankingRewardsItem> rankingRewards;
    FIELDS(IdleGetPrevRankResponse, season, seasonEndTime, finalized, tower, rankingList, myRanking, towers,
        winnerTowers, myRewards, reward_sent, rankingRewards)
};

} // namespace CX
