#pragma once

#include "lockstep/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Lockstep {

/// One player action delivered to the simulation with the tick it belongs to. A command lists its wire fields once
/// in Serialize; the type number comes from its place in the registry. Decoded commands are immutable and shared
/// between the live tick and every re-simulation of it.
class Command {
public:
    virtual ~Command() = default;
    virtual int32_t Type() const = 0;
    virtual const char* Name() const = 0;
    virtual void Serialize(BitStream& stream) = 0;

    template <typename T> const T* As() const
    {
        return Type() == T::TypeNumber ? static_cast<const T*>(this) : nullptr;
    }
};

/// Base of a concrete command: fixes its type number (its place in the registry) and its name.
template <typename Derived, int32_t Number> class CommandOf : public Command {
public:
    static constexpr int32_t TypeNumber = Number;
    int32_t Type() const override { return Number; }
    const char* Name() const override { return Derived::CommandName; }
};

/// The command types of a game, in registration order. Numbers 1 and 2 belong to the engine's own debug and compound
/// commands, which this layer does not carry, so a game's first type is 3. Every client registers the same list.
class CommandRegistry {
public:
    static constexpr int32_t FirstGameType = 3;
    static constexpr int TypeBits = 16;

    template <typename T> void Register()
    {
        static_assert(std::is_base_of_v<Command, T>);
        const int32_t expected = FirstGameType + int32_t(_entries.size());
        if (T::TypeNumber != expected)
            throw std::logic_error(std::string("command registered out of order: ") + T::CommandName);
        _entries.push_back({ T::CommandName, [] { return std::unique_ptr<Command>(new T()); } });
    }

    /// A fresh command of a type number, or nothing for a number outside the registry.
    std::unique_ptr<Command> Create(int32_t type) const;
    const char* NameOf(int32_t type) const;
    int32_t Count() const { return int32_t(_entries.size()); }

    /// The type number and fields; false when a field cannot be written (the stream says why).
    bool Encode(const Command& command, BitStream& writer) const;
    std::vector<std::byte> Encode(const Command& command) const;

    struct Decoded {
        std::shared_ptr<const Lockstep::Command> Value;
        std::string Error;
    };
    /// Reads one command. Truncated input, an unknown type, a field that the command refuses, or bytes left over
    /// beyond the padding of the last byte all give no command, with the reason.
    Decoded Decode(std::span<const std::byte> bytes) const;

private:
    struct Entry {
        const char* Name;
        std::unique_ptr<Command> (*Factory)();
    };
    std::vector<Entry> _entries;
};

} // namespace Lockstep
