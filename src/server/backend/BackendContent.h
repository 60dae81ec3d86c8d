#pragma once

#include "server/backend/Calls.h"

#include <filesystem>

namespace Backend {

/// What the backend hands out and the operators author: mail, notices, coupons, products and banned nickname
/// words. Rank rewards come from the design tables. One JSON file, read at start; a missing file means none of these.
class BackendContent final {
public:
    static BackendContent Load(const std::filesystem::path& file);

    /// Each list is an array (possibly empty) of the objects the file holds.
    const Json& Mails() const { return _mails; }
    const Json& Notices() const { return _notices; }
    const Json& Coupons() const { return _coupons; }
    const Json& Products() const { return _products; }
    const Json& BannedWords() const { return _bannedWords; }
    /// The reward index of the premium currency, read from saved documents for the account search.
    std::int64_t DiaCurrencyIndex() const { return _diaCurrencyIndex; }
    /// The length of each season kind in days, and the idle season's closed gap in hours.
    std::int64_t SeasonDays(std::string_view kind) const;
    std::int64_t IdleGapHours() const { return _idleGapHours; }

private:
    Json _mails = Json::array();
    Json _notices = Json::array();
    Json _coupons = Json::array();
    Json _products = Json::array();
    Json _bannedWords = Json::array();
    Json _seasonDays = Json::object();
    std::int64_t _diaCurrencyIndex = 0;
    std::int64_t _idleGapHours = 1;
};

} // namespace Backend
