/*
 * Turns commands into bit streams and back, with a command's place in the registered list standing
 * for its type. Encoding writes the type number and then the command's fields; decoding reads the
 * number, builds a fresh command from it and lets the same Serialize fill it in. Both ends
 * therefore need the same registration order.
 */
#include "lockstep/Command.h"

namespace Lockstep {

std::unique_ptr<Command> CommandRegistry::Create(int32_t type) const
{
    // Widened to 64 bits so that the subtraction cannot overflow for a very low type; 3 gives
    // index 0, while 2 gives -1 and is refused.
    const int64_t at = int64_t(type) - FirstGameType;
    if (at < 0 || at >= int64_t(_entries.size()))
        return nullptr;
    return _entries[size_t(at)].Factory();
}

const char* CommandRegistry::NameOf(int32_t type) const
{
    const int64_t at = int64_t(type) - FirstGameType;
    if (at < 0 || at >= int64_t(_entries.size()))
        return "unknown";
    return _entries[size_t(at)].Name;
}

bool CommandRegistry::Encode(const Command& command, BitStream& writer) const
{
    uint64_t type = uint32_t(command.Type());
    writer.SerializeBits(type, TypeBits);
    // Serialize takes a mutable reference for the reading walk; writing leaves the command as it was.
    const_cast<Command&>(command).Serialize(writer);
    return !writer.Failed();
}

std::vector<std::byte> CommandRegistry::Encode(const Command& command) const
{
    auto writer = BitStream::ForWriting();
    if (!Encode(command, writer))
        return {};
    const auto bytes = writer.Bytes();
    return { bytes.begin(), bytes.end() };
}

CommandRegistry::Decoded CommandRegistry::Decode(std::span<const std::byte> bytes) const
{
    auto reader = BitStream::ForReading(bytes);
    uint64_t type = 0;
    reader.SerializeBits(type, TypeBits);
    if (reader.Failed())
        return { nullptr, reader.FailureReason() };
    auto command = Create(int32_t(type));
    if (!command)
        return { nullptr, "unknown command type " + std::to_string(type) };
    command->Serialize(reader);
    if (reader.Failed())
        return { nullptr, std::string(command->Name()) + ": " + reader.FailureReason() };
    // Up to 7 spare bits pass as padding: 19 bits of type and fields fill 3 bytes and leave 5.
    if (reader.RemainingBits() >= 8)
        return { nullptr, std::string(command->Name()) + ": trailing bytes" };
    return { std::shared_ptr<const Command>(std::move(command)), {} };
}

} // namespace Lockstep
