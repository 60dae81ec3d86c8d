#pragma once

#include "lockstep/Bool32.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"
#include "lockstep/RandomStream.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Lockstep {

/// Where a scalar sits in the state: a field name, an array index (-1 for none) and the member of a small value type
/// (such as "X" of a vector), for messages that name the first field two frames disagree on.
struct FieldPath {
    const char* Name = "";
    int32_t Index = -1;
    const char* Member = nullptr;
};

/// Walks the state field by field. Hashing, saving, restoring and comparing all go through the same walk, so they
/// never see padding and never disagree on the order of fields.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// An integer of 1, 2, 4 or 8 bytes in host order at `data`.
    virtual void Scalar(const FieldPath& path, void* data, int width) = 0;
    virtual void BeginRecord(const char* name, int32_t index) { }
    virtual void EndRecord() { }
};

/// A state record: a trivially copyable struct that lists its fields in Visit.
template <typename T>
concept VisitableRecord
    = std::is_trivially_copyable_v<T> && requires(T& record, FieldVisitor& visitor) { record.Visit(visitor); };

template <std::integral T> void VisitField(FieldVisitor& visitor, const char* name, T& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, nullptr }, &value, int(sizeof(T)));
}

inline void VisitField(FieldVisitor& visitor, const char* name, Fixed& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, nullptr }, &value.Raw, 8);
}

inline void VisitField(FieldVisitor& visitor, const char* name, Bool32& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, nullptr }, &value.Value, 4);
}

inline void VisitField(FieldVisitor& visitor, const char* name, EntityHandle& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, "Index" }, &value.Index, 4);
    visitor.Scalar({ name, index, "Version" }, &value.Version, 4);
}

inline void VisitField(FieldVisitor& visitor, const char* name, FixedVector2& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, "X" }, &value.X.Raw, 8);
    visitor.Scalar({ name, index, "Y" }, &value.Y.Raw, 8);
}

inline void VisitField(FieldVisitor& visitor, const char* name, RandomStream& value, int32_t index = -1)
{
    visitor.Scalar({ name, index, "State" }, &value.State, 8);
    visitor.Scalar({ name, index, "Increment" }, &value.Increment, 8);
}

template <VisitableRecord T> void VisitField(FieldVisitor& visitor, const char* name, T& value, int32_t index = -1)
{
    visitor.BeginRecord(name, index);
    value.Visit(visitor);
    visitor.EndRecord();
}

template <typename T, size_t N>
void VisitField(FieldVisitor& visitor, const char* name, std::array<T, N>& values, int32_t = -1)
{
    for (size_t i = 0; i < N; ++i)
        VisitField(visitor, name, values[i], int32_t(i));
}

/// A UTF-8 text of at most N bytes kept inside a state record: a 16-bit length and the bytes, zero beyond it.
template <size_t N> struct FixedString {
    uint16_t Length = 0;
    std::array<uint8_t, N> Bytes {};

    static constexpr size_t Capacity = N;

    std::string View() const { return std::string(reinterpret_cast<const char*>(Bytes.data()), Length); }
    /// Stores the text when it fits; a longer one never enters the record.
    bool TryAssign(const std::string& text)
    {
        if (text.size() > N)
            return false;
        Bytes.fill(0);
        for (size_t i = 0; i < text.size(); ++i)
            Bytes[i] = uint8_t(text[i]);
        Length = uint16_t(text.size());
        return true;
    }

    void Visit(FieldVisitor& visitor)
    {
        VisitField(visitor, "Length", Length);
        VisitField(visitor, "Bytes", Bytes);
    }
};

/// Shorthand for the one line per field in a record's Visit.
#define LOCKSTEP_FIELD(visitor, field) ::Lockstep::VisitField(visitor, #field, field)

} // namespace Lockstep
