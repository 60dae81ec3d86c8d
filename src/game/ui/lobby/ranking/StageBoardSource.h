/*
 * Turns backend answers into display rows and holds them until the next answer or Clear. ApplyTop
 * takes an answer the caller already has, while FetchAroundAsync builds a request, awaits the
 * derived source's call and hands the data to ParseAround. Both write the same own row, so the
 * later answer that carries a rank decides it. The rank type given at construction goes into the
 * request and also selects which score column is read.
 */
#pragma once

#include "engine/base/Combinators.h"
#include "engine/base/Object.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/ui/lobby/ranking/IRankSource.h"
#include "game/ui/lobby/ranking/MyRankEntryResolver.h"

#include <string>

namespace Morvane::Template {

/// What the seasonal and the overall stage boards share: rows become entries numbered by their place in the answer,
/// and the score is the total wave on a "stage" board and the total value on every other one. `TAround` is the
/// board's around answer; a derived source makes the around call.
template <typename TTop, typename TAround> class StageBoardSource : public Engine::Object, public IRankSource<TTop> {
public:
    static constexpr const char* RANK_TYPE_STAGE = "stage";

    const std::vector<RankEntry>& TopEntries() const override { return _top; }
    const std::vector<RankEntry>& AroundEntries() const override { return _around; }
    const MyRankEntry& MyRanking() const override { return _myRanking; }

    void ApplyTop(const TTop& data) override
    {
        _top.clear();
        // The rank is the position, so the answer must begin at the top of the board: index 0
        // becomes rank 1.
        for (size_t i = 0; i < data.rankingList.size(); ++i)
            _top.push_back(MakeEntry(data.rankingList[i], static_cast<int32_t>(i + 1)));
        // A missing own row or a rank below 1 becomes rank 0 with score 0, but nickname and level
        // are still filled in.
        _myRanking = data.myRanking && data.myRanking->ranking >= 1
            ? _myRankResolver.Resolve(static_cast<int32_t>(data.myRanking->ranking), ScoreOf(*data.myRanking))
            : _myRankResolver.Resolve(0, 0);
    }

    void Clear() override
    {
        _top.clear();
        _around.clear();
        // Resolved rather than default-constructed, so an unranked row keeps the player's nickname
        // and level.
        _myRanking = _myRankResolver.Resolve(0, 0);
    }

    Engine::Task<bool> FetchAroundAsync(int64_t key, Engine::CancellationToken token) override
    {
        CX::StageRankRequest request;
        request.rankType = _rankType;
        request.missionType = key;
        const CavrixResponse<TAround> answer = co_await Engine::AttachCancellation(RequestAroundAsync(request), token);
        // A failed or null answer returns before anything stored is touched.
        if (!answer.isRspOK() || answer.Raw.IsNull())
            co_return false;
        co_return ParseAround(answer.Data);
    }

    /// Stores an around answer; false, changing nothing, when it has no start rank or no rows.
    bool ParseAround(const TAround& data)
    {
        const auto start = static_cast<int32_t>(data.startRanking);
        // Tested before the clear below, so an unusable answer leaves the previous list in place.
        if (start <= 0 || data.rankingList.empty())
            return false;
        _around.clear();
        // Ranks count up from the start rank: a start of 48 with three rows gives 48, 49 and 50.
        for (size_t i = 0; i < data.rankingList.size(); ++i)
            _around.push_back(MakeEntry(data.rankingList[i], start + static_cast<int32_t>(i)));
        // Unlike ApplyTop, an answer without an own rank does not reset the row; what was stored
        // before stays.
        if (data.myRanking && data.myRanking->ranking > 0)
            _myRanking
                = _myRankResolver.Resolve(static_cast<int32_t>(data.myRanking->ranking), ScoreOf(*data.myRanking));
        return true;
    }

protected:
    StageBoardSource(MyRankEntryResolver myRankResolver, std::string rankType)
        : _myRankResolver(std::move(myRankResolver))
        , _rankType(std::move(rankType))
        , _useTotalValue(_rankType != RANK_TYPE_STAGE)
        , _myRanking(_myRankResolver.Resolve(0, 0))
    {
    }

    // The request is passed by value so that a coroutine override owns its copy across suspension.
    virtual Engine::Task<CavrixResponse<TAround>> RequestAroundAsync(CX::StageRankRequest request) = 0;

private:
    // A template, so list rows and the own row share one choice of score column whatever their
    // types.
    template <typename Row> int64_t ScoreOf(const Row& row) const
    {
        return _useTotalValue ? row.total_value : row.total_wave;
    }
    template <typename Row> RankEntry MakeEntry(const Row& row, int32_t rank) const
    {
        return { rank, row.nick_name, ScoreOf(row), static_cast<int32_t>(row.profile),
            static_cast<int32_t>(row.profile_frame), static_cast<int32_t>(row.title), static_cast<int32_t>(row.level),
            static_cast<int32_t>(row.prefix), static_cast<int32_t>(row.suffix) };
    }

    // Members are initialised in this order, not in that of the constructor's list: _useTotalValue
    // reads _rankType, and _myRanking calls the resolver, so both sources must stay declared
    // first.
    MyRankEntryResolver _myRankResolver;
    std::string _rankType;
    bool _useTotalValue;
    std::vector<RankEntry> _top;
    std::vector<RankEntry> _around;
    MyRankEntry _myRanking;
};

} // namespace Morvane::Template
