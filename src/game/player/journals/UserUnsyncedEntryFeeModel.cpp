/*
 * Journals charges and refunds for one owner at a time, each with its sequence number, and drops
 * them once the synced number has reached them.
 */
#include "game/player/journals/UserUnsyncedEntryFeeModel.h"

#include <algorithm>

namespace Morvane::Template {

void UserUnsyncedEntryFeeModel::Add(
    const std::optional<std::string>& ownerGamerId, int64_t seq, int currencyIndex, int64_t amount)
{
    if (_data._ownerGamerId != ownerGamerId)
        _data = { ._ownerGamerId = ownerGamerId, ._charges = {} };
    _data._charges.push_back({ ._seq = seq, ._currencyIndex = currencyIndex, ._amount = amount });
    Save();
}

void UserUnsyncedEntryFeeModel::RemoveUpTo(int64_t syncedSeq)
{
    // The bound is inclusive: with entries 4, 5 and 6, a synced 5 leaves only 6.
    const auto removed = std::erase_if(_data._charges, [&](const auto& charge) { return charge._seq <= syncedSeq; });
    if (removed > 0)
        Save();
}

void UserUnsyncedEntryFeeModel::Clear()
{
    if (_data._charges.empty() && !_data._ownerGamerId)
        return;
    _data = {};
    Save();
}

} // namespace Morvane::Template
