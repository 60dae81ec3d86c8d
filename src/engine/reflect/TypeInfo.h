#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Object;
struct TypeInfo;
struct RecordInfo;
struct EnumInfo;

/// What a described type is, so that readers and writers can treat every value alike.
enum class TypeKind : uint8_t {
    Bool,
    Int, // signed or unsigned, 1 to 8 bytes
    Float, // single precision
    Double,
    String, // std::string, UTF-8
    Enum, // declared with ENUM_NAMES
    Record, // declared with FIELDS
    List, // std::vector
    Optional, // std::optional: absent differs from empty
    Map, // OrderedMap or std::map, keyed by text, integer or enum
    Text, // a value with a text form of its own (dates, colours)
    Reference, // a handle that binds to another object by id (Ref<T>)
    Json, // an untyped JSON value kept as it is
};

/// Lets a type described by hand read and write itself as text (a date as ISO text, a colour as "#RRGGBB").
struct TextOps {
    std::string (*write)(const void* value);
    bool (*read)(std::string_view text, void* value); // false leaves the value unchanged
};

/// std::vector and the like, type-erased. Elements are addressed in place.
struct ListOps {
    size_t (*size)(const void* list);
    void* (*at)(void* list, size_t index);
    const void* (*atConst)(const void* list, size_t index);
    void (*clear)(void* list);
    void* (*append)(void* list); // appends a default element and returns it
    void (*removeLast)(void* list);
};

/// std::optional, type-erased.
struct OptionalOps {
    bool (*hasValue)(const void* optional);
    void (*reset)(void* optional);
    void* (*emplace)(void* optional); // holds a default value afterwards and returns it
    const void* (*value)(const void* optional);
};

/// Maps in their own order, type-erased. Keys are described by their own TypeInfo.
struct MapOps {
    size_t (*size)(const void* map);
    void (*clear)(void* map);
    /// The value under the key, added as a default when the key is new.
    void* (*slot)(void* map, const void* key);
    /// Calls visit for every entry in the map's order.
    void (*forEach)(const void* map, void* context, void (*visit)(void* context, const void* key, const void* value));
    void (*erase)(void* map, const void* key);
    /// A default key to read into before calling slot.
    std::shared_ptr<void> (*makeKey)();
};

/// A handle to another object of the scene (Ref<T>). Binding checks the target's type.
struct ReferenceOps {
    const std::type_info& target; // the class the handle may point at
    std::string_view targetName; // for messages
    bool (*assign)(void* handle, Object* target); // false when target is not of the right class
    Object* (*get)(const void* handle); // nullptr when empty or dead
};

/// The description of one type: its kind and, by kind, how to reach its parts. One per type, made on first use and
/// never freed. Element types are reached through functions so that a record may hold lists of itself.
struct TypeInfo {
    TypeKind kind;
    std::string_view name; // "int32", "string", "HeroDefData"
    size_t size = 0; // of a Bool, Int, Float, Double or Enum value
    bool isSigned = false; // of an Int or the underlying type of an Enum
    const EnumInfo* enumInfo = nullptr;
    const RecordInfo* record = nullptr;
    const TypeInfo& (*element)() = nullptr; // of a List or Optional, the value of a Map
    const TypeInfo& (*key)() = nullptr; // of a Map
    const ListOps* list = nullptr;
    const OptionalOps* optional = nullptr;
    const MapOps* map = nullptr;
    const TextOps* text = nullptr;
    const ReferenceOps* reference = nullptr;

    const TypeInfo& Element() const { return element(); }
    const TypeInfo& Key() const { return key(); }
};

/// One described member of a record. A field is either stored (read and written through `access`) or a const
/// getter that is written but never read back (`IsWriteOnly`).
struct FieldInfo {
    std::string_view name;
    const TypeInfo& (*type)();
    void* (*access)(void* object) = nullptr; // stored fields
    std::shared_ptr<void> (*getter)(const void* object) = nullptr; // write-only fields: a copy of the value

    const TypeInfo& Type() const { return type(); }
    bool IsWriteOnly() const { return access == nullptr; }
    void* Address(void* object) const { return access(object); }
    const void* Address(const void* object) const { return access(const_cast<void*>(object)); }
};

/// The fields of a class declared with FIELDS, with those of its nearest described base class. Objects are passed
/// as void* that point at the described class itself; `ToBase` adjusts such a pointer for the base's fields.
struct RecordInfo {
    std::string_view name;
    std::vector<FieldInfo> fields; // own fields in declaration order, base fields not included
    const RecordInfo* base = nullptr;
    void* (*toBase)(void* object) = nullptr;
    /// A default instance; returns nullptr for abstract classes and for scene objects, which New<T> makes.
    std::shared_ptr<void> (*create)() = nullptr;

    /// Every field with the object pointer it applies to, base fields first.
    template <typename Visit> void ForEachField(void* object, Visit&& visit) const
    {
        if (base)
            base->ForEachField(toBase(object), visit);
        for (const auto& field : fields)
            visit(field, object);
    }

    /// The field of that exact name, own fields before base fields; adjusts object for a base field.
    const FieldInfo* FindField(std::string_view fieldName, void** object = nullptr) const;
    size_t FieldCount() const { return fields.size() + (base ? base->FieldCount() : 0); }
};

/// One name of an enumeration. Two names may share a value (aliases).
struct EnumEntry {
    std::string_view name;
    int64_t value;
};

/// The names of an enumeration declared with ENUM_NAMES, in declaration order.
struct EnumInfo {
    std::string_view name;
    std::vector<EnumEntry> entries;

    /// The first name with that value, or nothing when no member has it.
    std::optional<std::string_view> NameOf(int64_t value) const;
    /// The member's name, or the value in decimal for a value no member has.
    std::string TextOf(int64_t value) const;
    /// By exact name first, then, when allowed, ignoring ASCII letter case.
    std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase = true) const;
};

/// Reads and writes the integer behind an Int or Enum value of the given size and signedness.
int64_t ReadInteger(const TypeInfo& type, const void* value);
/// False, leaving the value unchanged, when the number does not fit.
bool WriteInteger(const TypeInfo& type, void* value, int64_t number);
bool WriteUnsigned(const TypeInfo& type, void* value, uint64_t number);
uint64_t ReadUnsigned(const TypeInfo& type, const void* value);

} // namespace Engine
