/*
 * Holds the message bodies for storing and fetching saved documents, writing logs, listing notices
 * and handling mail. A save hands a document over as text under its key, while a load gives it
 * back as a JSON value, so the two directions don't share a type. Mail requests take either one id
 * or a list of ids, and aliases let several calls use the same body.
 */
#pragma once

#include "engine/base/OrderedMap.h"
#include "game/backend/api/CXRecords.h"

/// Request and answer records of the saved-data, log, notice and mail calls.
namespace CX {

struct GameDataSaveRequest {
    std::string key;
    // Text, whereas `GameDataLoadResponse` has a JSON value, so a loaded document must be turned
    // into text before it can be saved again.
    std::string data;
    FIELDS(GameDataSaveRequest, key, data)
};

struct GameDataSaveAllRequest {
    /// One entry per document: a one-member object from the model's key to its JSON text.
    std::vector<Engine::OrderedMap<std::string, std::string>> allData;
    // Saving models `A` and `B` makes two maps, [{"A": "..."}, {"B": "..."}], not one map with two
    // members.
    FIELDS(GameDataSaveAllRequest, allData)
};

struct GameDataLoadRequest {
    std::string key;
    FIELDS(GameDataLoadRequest, key)
};

struct GameDataGetOtherGamerDataRequest {
    std::string gamerId;
    std::string key;
    FIELDS(GameDataGetOtherGamerDataRequest, gamerId, key)
};

struct LogInsertRequest {
    std::string logType;
    std::string data;
    FIELDS(LogInsertRequest, logType, data)
};

struct LogCurrencyRequest {
    /// The JSON text of an array of currency-change entries.
    std::string items;
    FIELDS(LogCurrencyRequest, items)
};

struct NoticeListRequest {
    /// "alert" for the alert notices; absent for the full list.
    std::optional<std::string> type;
    FIELDS(NoticeListRequest, type)
};

struct PostMailRequest {
    std::string mail_uuid;
    FIELDS(PostMailRequest, mail_uuid)
};
using PostReadRequest = PostMailRequest;
using PostReceiveRequest = PostMailRequest;
using PostDeleteRequest = PostMailRequest;

struct PostMailListRequest {
    std::vector<std::string> mail_uuid_list;
    FIELDS(PostMailListRequest, mail_uuid_list)
};
using PostReceiveAllRequest = PostMailListRequest;
using PostDeleteAllRequest = PostMailListRequest;

struct GameDataLoadResponse {
    std::string gamerId;
    Engine::JsonValue data;
    // A string, while `lastSavedTime` in the account search answer is an integer, so the two need
    // converting before they can be compared.
    std::string lastSaveTime;
    FIELDS(GameDataLoadResponse, gamerId, data, lastSaveTime)
};
using GameDataGetOtherGamerDataResponse = GameDataLoadResponse;

struct GameDataLoadAllResponseItem {
    /// The model's key (its class name).
    std::string key;
    Engine::JsonValue data;
    std::string lastSaveTime;
    FIELDS(GameDataLoadAllResponseItem, key, data, lastSaveTime)
};

// Both lists are plain vectors, so one that was never filled and one that was sent empty look the
// same.
struct NoticeListResponse {
    std::vector<NoticeData> notices;
    std::vector<NoticeData> alerts;
    FIELDS(NoticeListResponse, notices, alerts)
};

struct PostHasUnreadMailResponse {
    bool hasUnreadMail = false;
    FIELDS(PostHasUnreadMailResponse, hasUnreadMail)
};

struct PostFindResponse {
    std::vector<UserMailData> userMailData;
    FIELDS(PostFindResponse, userMailData)
};
using PostDeleteResponse = PostFindResponse;
using PostDeleteAllResponse = PostFindResponse;

struct PostReceiveResponse {
    std::vector<UserMailData> userMailData;
    Engine::JsonValue updatedUserCurrencyData;
    std::vector<RewardItem> changedItems;
    FIELDS(PostReceiveResponse, userMailData, updatedUserCurrencyData, changedItems)
};

// Repeats the members of `PostReceiveResponse` instead of deriving from it, so a change to the
// shared part has to be made in both structs.
struct PostReceiveAllResponse {
    std::vector<UserMailData> userMailData;
    Engine::JsonValue updatedUserCurrencyData;
    std::vector<RewardItem> changedItems;
    std::vector<ElementPrefixAcquiredCount> elementPrefixAcquiredCounts;
    FIELDS(PostReceiveAllResponse, userMailData, updatedUserCurrencyData, changedItems, elementPrefixAcquiredCounts)
};

} // namespace CX
