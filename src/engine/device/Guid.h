#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A 128-bit identifier. `New` makes a random one (version 4) from the secure source, fit for ids that must not be
/// guessed; the text forms are lowercase.
class Guid final {
public:
    static constexpr std::size_t Size = 16;

    Guid() = default; ///< all zero
    explicit Guid(const std::array<std::uint8_t, Size>& bytes)
        : _bytes(bytes)
    {
    }

    static Guid New();
    /// Reads either text form, in any letter case; empty for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    /// 36 characters: "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    std::string ToString() const;
    /// 32 characters: the same digits without hyphens.
    std::string ToCompactString() const;

    const std::array<std::uint8_t, Size>& Data() const { return _bytes; }
    bool IsEmpty() const { return *this == Guid(); }
    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, Size> _bytes {};
};

} // namespace Engine
