// Feeds arbitrary bytes to the decoders of everything a relay peer may send: the relay's messages both ways and the
// lockstep plugin's. Whatever decodes must encode back to bytes that decode to the same message.

#include "lockstep/OnlineProtocol.h"
#include "relay/Protocol.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);
    if (auto client = Relay::DecodeClientMessage(bytes)) {
        const auto again = Relay::Encode(*client);
        if (!Relay::DecodeClientMessage(again) || Relay::Encode(*Relay::DecodeClientMessage(again)) != again)
            std::abort();
    }
    if (auto server = Relay::DecodeServerMessage(bytes)) {
        const auto again = Relay::Encode(*server);
        if (!Relay::DecodeServerMessage(again) || Relay::Encode(*Relay::DecodeServerMessage(again)) != again)
            std::abort();
    }
    if (auto message = Lockstep::Online::Decode(bytes)) {
        const auto again = Lockstep::Online::Encode(*message);
        if (!Lockstep::Online::Decode(again) || Lockstep::Online::Encode(*Lockstep::Online::Decode(again)) != again)
            std::abort();
    }
    return 0;
}
