#pragma once

#include <string>
#include <string_view>

namespace Morvane::Template {

/// A nickname as this device shows it to its own player. The name the server gives a new account is made of the
/// English word (`NicknameRules::GuestNickname`); the player of that account reads it in the language on show, as
/// "플레이어" and the same four characters in Korean. Only the showing follows the language: the account keeps its
/// name as it was made, and the partner, the other lanes of a duel and the rankings get it so.
class ShownNickname final {
public:
    /// The text of a new account's name in each language, with "{0}" for the four characters of its id.
    static constexpr const char* GUEST_NICKNAME_KEY = "nickname_guest";

    /// `nickname` of the account `gamerId` as shown here: the signed-in account's own given name in the words of the
    /// current language, any other name as it is.
    static std::string Of(const std::string& nickname, std::string_view gamerId);
    /// The signed-in account's nickname as shown here.
    static std::string Mine();
};

} // namespace Morvane::Template
