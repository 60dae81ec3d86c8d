#pragma once

#include "engine/reflect/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

template <typename T = void> class CavrixResponse;

/// One backend answer: the envelope's code, texts, error flag and server time, with its "data" kept untyped in
/// `Raw`. Client-side failures (no answer, an unreadable one) are envelopes too, with code -1 and the error flag,
/// so a backend call never throws for them. Decide success with `IsSuccess` or `isRspOK` only.
template <> class CavrixResponse<void> {
public:
    int Code = 0;
    std::optional<std::string> Message;
    std::optional<std::string> LocalizeKey;
    bool HasError = false;
    /// Server time, Unix milliseconds; 0 when the answer had none.
    std::int64_t UtcTime = 0;
    /// The envelope's "data", any JSON value; an empty object when it had none.
    Engine::JsonValue Raw = Engine::JsonValue::Object();

    /// Code 200 without the error flag.
    bool IsSuccess() const noexcept { return Code == 200 && !HasError; }
    bool isRspOK() const noexcept { return IsSuccess(); }

    /// Fills the fields from envelope JSON text. Throws `Engine::JsonError` when the text is not a JSON object;
    /// members of the wrong type are skipped.
    static CavrixResponse FromEnvelopeJson(std::string_view json);
    /// A failure of the client's own: the code and message, the error flag, an empty `Raw`.
    static CavrixResponse Error(int code, std::string message);

    /// How answer data is read: a member that does not convert is skipped and the rest still filled.
    static constexpr Engine::JsonOptions LenientSerializer { .lenient = true };

    /// `Raw` read as T, leniently: members that do not convert are skipped. The default T when `Raw` is null or
    /// does not fit T at all.
    template <typename T> T GetData() const
    {
        T value {};
        if (Raw.IsNull())
            return value;
        try {
            Raw.To(value, LenientSerializer);
        } catch (const Engine::JsonError&) {
            value = T {};
        }
        return value;
    }
};

/// An answer with its data read as the call's answer record.
template <typename T> class CavrixResponse : public CavrixResponse<void> {
public:
    T Data {};

    static CavrixResponse FromBase(CavrixResponse<void> response)
    {
        CavrixResponse typed;
        static_cast<CavrixResponse<void>&>(typed) = std::move(response);
        typed.Data = typed.template GetData<T>();
        return typed;
    }
};
