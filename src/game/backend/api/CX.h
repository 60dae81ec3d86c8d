/*
 * Declares the client side of the backend API from a single macro table. `MORVANE_CX_CALLS`
 * applies the macros it is given to its rows, so the list is written once and expanded twice, into
 * declarations here and into definitions in CX.cpp. Rows with a request record go to the first
 * macro, rows without one to the second. A call then runs from the generated function through
 * `Send` to `CavrixTransport::Post` and comes back as a `CavrixResponse` of the row's answer type.
 * A new call takes one new row, whose record types must be known through the included headers.
 */
#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/api/CXAccountRecords.h"
#include "game/backend/api/CXDataRecords.h"
#include "game/backend/api/CXIdleRecords.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/backend/api/CXServiceRecords.h"

#include <vector>

/// The backend's API, one row per call: group, call, path, request mode, request record and answer record (void
/// for an untyped answer). Calls with a body take its record, whose fields are written in their order, optional
/// ones only when set; calls without take none. Every call returns the awaitable envelope and never throws for a
/// network or backend failure: test `isRspOK()` before reading `Data`. Cancelling the token ends the task
/// cancelled.
///
///     const auto answer = co_await CX::Account::LoginAccountByToken({ .token = token }, DestroyToken());
///     if (answer.isRspOK() && answer.Data.userData) ...
#define MORVANE_CX_CALLS(CALL, CALL_EMPTY)                                                                             \
    CALL(Account, CreateAccountOrLogin, "/v1/account/createAccountOrLogin", Encrypted,                                 \
        AccountCreateAccountOrLoginRequest, LoginResponse)                                                             \
    CALL(Account, LoginAccountByToken, "/v1/account/loginAccountByToken", Encrypted,                                   \
        AccountLoginAccountByTokenRequest, LoginResponse)                                                              \
    CALL(                                                                                                              \
        Account, LoginByGamerId, "/v1/account/loginByGamerId", Encrypted, AccountLoginByGamerIdRequest, LoginResponse) \
    CALL(Account, SearchPlatformLoginData, "/v1/account/searchPlatformLoginData", Encrypted,                           \
        AccountSearchPlatformLoginDataRequest, AccountSearchPlatformLoginDataResponse)                                 \
    CALL(Account, LinkOtherPlatformAccount, "/v1/account/linkOtherPlatformAccount", Encrypted,                         \
        AccountLinkOtherPlatformAccountRequest, AccountLinkOtherPlatformAccountResponse)                               \
    CALL(Account, UnlinkOtherPlatformAccount, "/v1/account/unlinkOtherPlatformAccount", Encrypted,                     \
        AccountUnlinkOtherPlatformAccountRequest, AccountUnlinkOtherPlatformAccountResponse)                           \
    CALL_EMPTY(Account, WithdrawAccount, "/v1/account/withdrawAccount", Encrypted, void)                               \
    CALL(Account, UpdateNickName, "/v1/account/updateNickName", Encrypted, AccountUpdateNickNameRequest,               \
        AccountUpdateNickNameResponse)                                                                                 \
    CALL(Account, UpdateLanguage, "/v1/account/updateLanguage", Encrypted, AccountUpdateLanguageRequest,               \
        AccountUpdateLanguageResponse)                                                                                 \
    CALL(Account, SelfBan, "/v1/account/selfBan", Encrypted, AccountSelfBanRequest, void)                              \
    CALL_EMPTY(Account, SessionCheck, "/v1/account/sessionCheck", PlainWrapped, AccountSessionCheckResponse)           \
    CALL_EMPTY(AppleAuth, CallBack, "/v1/appleAuth/callBack", PlainWrapped, void)                                      \
    CALL(Coupon, UseCoupon, "/v1/coupon/useCoupon", Encrypted, CouponUseCouponRequest, CouponUseCouponResponse)        \
    CALL(GameData, Save, "/v1/gameData/save", PlainWrapped, GameDataSaveRequest, void)                                 \
    CALL(GameData, SaveAll, "/v1/gameData/saveAll", PlainWrapped, GameDataSaveAllRequest, void)                        \
    CALL(GameData, Load, "/v1/gameData/load", PlainWrapped, GameDataLoadRequest, GameDataLoadResponse)                 \
    CALL_EMPTY(GameData, LoadAll, "/v1/gameData/loadAll", PlainWrapped, std::vector<GameDataLoadAllResponseItem>)      \
    CALL(GameData, GetOtherGamerData, "/v1/gameData/getOtherGamerData", PlainWrapped,                                  \
        GameDataGetOtherGamerDataRequest, GameDataGetOtherGamerDataResponse)                                           \
    CALL(Log, Insert, "/v1/log/insert", Encrypted, LogInsertRequest, void)                                             \
    CALL(Log, Currency, "/v1/log/currency", Encrypted, LogCurrencyRequest, void)                                       \
    CALL(Notice, List, "/v1/notice/list", Encrypted, NoticeListRequest, NoticeListResponse)                            \
    CALL_EMPTY(Post, HasUnreadMail, "/v1/post/hasUnreadMail", Encrypted, PostHasUnreadMailResponse)                    \
    CALL_EMPTY(Post, Find, "/v1/post/find", Encrypted, PostFindResponse)                                               \
    CALL(Post, Read, "/v1/post/read", Encrypted, PostReadRequest, UserMailData)                                        \
    CALL(Post, Receive, "/v1/post/receive", Encrypted, PostReceiveRequest, PostReceiveResponse)                        \
    CALL(Post, ReceiveAll, "/v1/post/receiveAll", Encrypted, PostReceiveAllRequest, PostReceiveAllResponse)            \
    CALL(Post, Delete, "/v1/post/delete", Encrypted, PostDeleteRequest, PostDeleteResponse)                            \
    CALL(Post, DeleteAll, "/v1/post/deleteAll", Encrypted, PostDeleteAllRequest, PostDeleteAllResponse)                \
    CALL(Stage, Clear, "/v1/stage/clear", Encrypted, StageClearRequest, void)                                          \
    CALL(                                                                                                              \
        Stage, GetBotScript, "/v1/stage/getBotScript", Encrypted, StageGetBotScriptRequest, StageGetBotScriptResponse) \
    CALL(Stage, GetBotScriptById, "/v1/stage/getBotScriptById", Encrypted, StageGetBotScriptByIdRequest,               \
        StageGetBotScriptByIdResponse)                                                                                 \
    CALL(Stage, GetRank, "/v1/stage/getRank", Encrypted, StageGetRankRequest, StageGetRankResponse)                    \
    CALL(Stage, GetPrevRank, "/v1/stage/getPrevRank", Encrypted, StageGetPrevRankRequest, StageGetPrevRankResponse)    \
    CALL(                                                                                                              \
        Stage, GetTotalRank, "/v1/stage/getTotalRank", Encrypted, StageGetTotalRankRequest, StageGetTotalRankResponse) \
    CALL(Stage, GetRankAround, "/v1/stage/getRankAround", Encrypted, StageGetRankAroundRequest,                        \
        StageGetRankAroundResponse)                                                                                    \
    CALL(Stage, GetTotalRankAround, "/v1/stage/getTotalRankAround", Encrypted, StageGetTotalRankAroundRequest,         \
        StageGetTotalRankAroundResponse)                                                                               \
    CALL(Pvp, Clear, "/v1/pvp/clear", Encrypted, PvpClearRequest, void)                                                \
    CALL(Pvp, GetBotScript, "/v1/pvp/getBotScript", Encrypted, PvpGetBotScriptRequest, PvpGetBotScriptResponse)        \
    CALL(Pvp, GetBotScriptByIds, "/v1/pvp/getBotScriptByIds", Encrypted, PvpGetBotScriptByIdsRequest,                  \
        PvpGetBotScriptByIdsResponse)                                                                                  \
    CALL_EMPTY(Pvp, GetRank, "/v1/pvp/getRank", Encrypted, PvpGetRankResponse)                                         \
    CALL_EMPTY(Pvp, GetPrevRank, "/v1/pvp/getPrevRank", Encrypted, PvpGetPrevRankResponse)                             \
    CALL_EMPTY(Pvp, GetRankAround, "/v1/pvp/getRankAround", Encrypted, PvpGetRankAroundResponse)                       \
    CALL_EMPTY(Pvp, PreStart, "/v1/pvp/preStart", Encrypted, void)                                                     \
    CALL(Report, Insert, "/v1/report/insert", Encrypted, ReportInsertRequest, ReportInsertResponse)                    \
    CALL_EMPTY(Idle, GetSeason, "/v1/idle/getSeason", Encrypted, IdleGetSeasonResponse)                                \
    CALL(Idle, Submit, "/v1/idle/submit", Encrypted, IdleSubmitRequest, IdleSubmitResponse)                            \
    CALL(Idle, GetRank, "/v1/idle/getRank", Encrypted, IdleGetRankRequest, IdleGetRankResponse)                        \
    CALL_EMPTY(Idle, GetRankAround, "/v1/idle/getRankAround", Encrypted, IdleGetRankAroundResponse)                    \
    CALL_EMPTY(Idle, GetTowerRank, "/v1/idle/getTowerRank", Encrypted, IdleGetTowerRankResponse)                       \
    CALL_EMPTY(Idle, GetPrevRank, "/v1/idle/getPrevRank", Encrypted, IdleGetPrevRankResponse)                          \
    CALL(SpecialEvent, SubmitRankScore, "/v1/specialEvent/submitRankScore", Encrypted,                                 \
        SpecialEventSubmitRankScoreRequest, SpecialEventSubmitRankScoreResponse)                                       \
    CALL(SpecialEvent, GetRank, "/v1/specialEvent/getRank", Encrypted, SpecialEventGetRankRequest,                     \
        SpecialEventGetRankResponse)                                                                                   \
    CALL(SpecialEvent, GetRankAround, "/v1/specialEvent/getRankAround", Encrypted, SpecialEventGetRankAroundRequest,   \
        SpecialEventGetRankAroundResponse)                                                                             \
    CALL_EMPTY(ServerV2, ConnInfo, "/v1/server-v2/connInfo", Encrypted, ServerV2ConnInfoResponse)                      \
    CALL_EMPTY(ServerV2, GetServerTime, "/v1/server-v2/getServerTime", PlainWrapped, void)                             \
    CALL(ServerV2, GetBalanceData, "/v1/server-v2/getBalanceData", Encrypted, ServerV2GetBalanceDataRequest,           \
        std::vector<ServerV2GetBalanceDataResponseItem>)                                                               \
    CALL_EMPTY(ServerV2, GetBalanceHash, "/v1/server-v2/getBalanceHash", Encrypted,                                    \
        std::vector<ServerV2GetBalanceHashResponseItem>)                                                               \
    CALL(Shop, Purchase, "/v1/shop/purchase", Encrypted, ShopPurchaseRequest, void)

// Takes the same six arguments in the same order as `MORVANE_CX_DEFINE`, since the table passes
// the same row to either; path and mode simply go unused in a declaration. The coupon row becomes
// `UseCoupon(CouponUseCouponRequest request, Engine::CancellationToken token = {})` in
// `CX::Coupon`, returning a task of `CavrixResponse<CouponUseCouponResponse>`. The default token
// stands only here, because C++ does not let the definition repeat a default argument. Being
// defined below the table does no harm: macro names inside it are looked up only when it is
// expanded.
#define MORVANE_CX_DECLARE(Group, Call, Path, Mode, Request, Answer)                                                   \
    namespace Group {                                                                                                  \
    Engine::Task<CavrixResponse<Answer>> Call(Request request, Engine::CancellationToken token = {});                  \
    }
// The form for calls without a body, with five arguments instead of six. A row given to the wrong
// macro has the wrong number of arguments and stops the build. The `SessionCheck` row becomes a
// function that can be called with no arguments at all. The preprocessor splits arguments at
// commas outside parentheses, and angle brackets do not protect them:
// `std::vector<GameDataLoadAllResponseItem>` passes as one argument, but a map type with key and
// value would be cut in two and needs an alias first.
#define MORVANE_CX_DECLARE_EMPTY(Group, Call, Path, Mode, Answer)                                                      \
    namespace Group {                                                                                                  \
    Engine::Task<CavrixResponse<Answer>> Call(Engine::CancellationToken token = {});                                   \
    }

namespace CX {
// Each row opens its group's namespace anew, which C++ allows, so rows of one group need not stand
// together and a new group needs no declaration of its own. Names need to be distinct only within
// a group: `Stage::GetRank`, `Pvp::GetRank` and `Idle::GetRank` live side by side. The table is
// one logical line, so each row but the last must end in a backslash, and a line comment inside it
// would swallow the rows after it. The waiting indicator compares request paths with prefixes of
// the same form, so a renamed path may also need its entry in `WaitingPathPrefixes` changed.
MORVANE_CX_CALLS(MORVANE_CX_DECLARE, MORVANE_CX_DECLARE_EMPTY)
} // namespace CX
