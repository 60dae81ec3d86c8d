#pragma once

#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserEntryFeeChargeData {
    int64_t _lastChargeSeq = 0;
    FIELDS(UserEntryFeeChargeData, _lastChargeSeq)
};

/// The highest entry-fee sequence number handed out; the backend's copy tells which journal entries it has seen.
class UserEntryFeeChargeModel final : public UserModel<UserEntryFeeChargeData> {
public:
    explicit UserEntryFeeChargeModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int64_t LastChargeSeq() const noexcept { return _data._lastChargeSeq; }
    void SetLastChargeSeq(int64_t seq)
    {
        if (seq == _data._lastChargeSeq)
            return;
        _data._lastChargeSeq = seq;
        Save();
    }

    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }
};

} // namespace Morvane::Template
