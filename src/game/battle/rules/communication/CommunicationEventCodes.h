#pragma once

#include <cstdint>

namespace Morvane::Template {

/// The relay room events of chat and emotes, shared by every client of a match. A chat carries one string, the
/// filtered message; an emote one 32-bit integer, the emoticon's id. The relay stamps the sender.
struct CommunicationEventCodes {
    static constexpr uint8_t Chat = 1;
    static constexpr uint8_t Emote = 2;
};

} // namespace Morvane::Template
