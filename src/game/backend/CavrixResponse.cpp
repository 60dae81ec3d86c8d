/*
 * Turns envelope JSON into an answer record and builds the client's own failure records. Parsing
 * is strict about the outer shape, where anything but an object throws, and lenient about the
 * members, which keep their defaults when they do not convert.
 */
#include "game/backend/CavrixResponse.h"

namespace CavrixWire {

/// The envelope as it travels.
struct CavrixEnvelope {
    // An envelope without a code keeps 0, which IsSuccess does not accept.
    int code = 0;
    std::optional<std::string> message;
    std::optional<std::string> localizeKey;
    bool hasError = false;
    std::int64_t utcTime = 0;
    std::optional<Engine::JsonValue> data;
    FIELDS(CavrixEnvelope, code, message, localizeKey, hasError, utcTime, data)
};

} // namespace CavrixWire

CavrixResponse<void> CavrixResponse<void>::FromEnvelopeJson(std::string_view json)
{
    const auto value = Engine::JsonValue::Parse(json);
    if (!value.IsObject())
        throw Engine::JsonError("the answer envelope is not a JSON object");
    CavrixWire::CavrixEnvelope envelope;
    value.To(envelope, LenientSerializer);

    // Raw starts as an empty object and is replaced only when the envelope has a "data" member.
    CavrixResponse response;
    response.Code = envelope.code;
    response.Message = std::move(envelope.message);
    response.LocalizeKey = std::move(envelope.localizeKey);
    response.HasError = envelope.hasError;
    response.UtcTime = envelope.utcTime;
    // A "data" of null stays null: GetData then gives the default record.
    if (value.Contains("data"))
        response.Raw = envelope.data.value_or(Engine::JsonValue());
    return response;
}

CavrixResponse<void> CavrixResponse<void>::Error(int code, std::string message)
{
    CavrixResponse response;
    response.Code = code;
    response.Message = std::move(message);
    // The flag alone makes IsSuccess false, whatever code is passed.
    response.HasError = true;
    return response;
}
