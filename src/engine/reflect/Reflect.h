#pragma once

#include "engine/base/Color.h"
#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Preprocessor.h"
#include "engine/reflect/TypeInfo.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

/// Declares the fields of a class, once, in its body: `FIELDS(UI_ClaimPanel, _claimButton, _revealDelay)`.
/// The declaration serves JSON, template binding and the content check. A name may also be a const getter that
/// takes no argument: it is written under its own name and never read back. Fields of the nearest base class that
/// has a declaration of its own come first; a class without one of its own is not described (`FIELDS(Class)`
/// declares none). Does not change the access of what follows. Unsafe in a class local to a
/// function (friend declarations need a namespace-scope class).
#define FIELDS(Class, ...)                                                                                             \
    using MorvaneSelf = Class;                                                                                         \
    friend struct ::Engine::ReflectAccess;                                                                             \
    friend Class* MorvaneBaseProbe(const Class*, ::Engine::Detail::NotSelf<Class>);                                    \
    static constexpr std::string_view MorvaneRecordName()                                                              \
    {                                                                                                                  \
        return #Class;                                                                                                 \
    }                                                                                                                  \
    static constexpr std::string_view MorvaneFieldNames()                                                              \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static constexpr auto MorvaneFields()                                                                              \
    {                                                                                                                  \
        return std::tuple { MORVANE_FOR_EACH(MORVANE_FIELD_POINTER, Class, __VA_ARGS__) };                             \
    }

#define MORVANE_FIELD_POINTER(Class, member) &Class::member,

/// Declares the names of an enumeration, at namespace scope next to it: `ENUM_NAMES(EMatchType, Multi, Bot)`.
/// List every member, aliases included; the order given is the order of `EnumEntries`.
#define ENUM_NAMES(Enum, ...)                                                                                          \
    inline const ::Engine::EnumInfo& MorvaneEnumInfo(Enum*)                                                            \
    {                                                                                                                  \
        using enum Enum;                                                                                               \
        static const ::Engine::EnumInfo info                                                                           \
            = ::Engine::Detail::MakeEnumInfo<Enum>(#Enum, #__VA_ARGS__, { __VA_ARGS__ });                              \
        return info;                                                                                                   \
    }

/// ENUM_NAMES for an enumeration declared inside a class body.
#define MEMBER_ENUM_NAMES(Enum, ...)                                                                                   \
    friend const ::Engine::EnumInfo& MorvaneEnumInfo(Enum*)                                                            \
    {                                                                                                                  \
        using enum Enum;                                                                                               \
        static const ::Engine::EnumInfo info                                                                           \
            = ::Engine::Detail::MakeEnumInfo<Enum>(#Enum, #__VA_ARGS__, { __VA_ARGS__ });                              \
        return info;                                                                                                   \
    }

namespace Engine {

template <typename T> const TypeInfo& TypeOf();

/// Describes a type that is neither built in nor declared with FIELDS or ENUM_NAMES: specialise with
/// `static TypeInfo Describe();`. The specialisation must be visible wherever the type is described.
template <typename T> struct TypeDescriber;

/// Dates read and write as ISO 8601 text (DateTime::ToShortIsoText, parsed leniently).
template <> struct TypeDescriber<DateTime> {
    static TypeInfo Describe();
};

/// Colours read and write as HTML text, "#RRGGBBAA" (any HTML form or name is read).
template <> struct TypeDescriber<Color> {
    static TypeInfo Describe();
};

/// Describes a handle that binds to another scene object by node id (Ref<T>): specialise with `using Target = T;`,
/// `static bool Assign(Handle&, Object*)` (false, leaving the handle, when the object is not a Target) and
/// `static Object* Get(const Handle&)` (nullptr when empty or dead).
template <typename Handle> struct ReferenceTraits;

/// Ref<T> fields bind by node id in templates; JSON leaves them out.
template <typename T> struct ReferenceTraits<Ref<T>> {
    using Target = T;
    static bool Assign(Ref<T>& handle, Object* target)
    {
        if (!target) {
            handle.Reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed)
            return false;
        handle = Ref<T>(target, typed);
        return true;
    }
    static Object* Get(const Ref<T>& handle) { return handle.GetObject(); }
};

/// Gives the reflection code access to what FIELDS declares, whatever the access of the class's members.
struct ReflectAccess {
    // Only a class's own declaration counts: a class that inherits one without declaring its own is not described.
    template <typename T>
    static constexpr bool HasFields = requires {
        T::MorvaneFields();
        requires std::is_same_v<typename T::MorvaneSelf, T>;
    };

    template <typename T> static constexpr auto Fields() { return T::MorvaneFields(); }
    template <typename T> static constexpr std::string_view Names() { return T::MorvaneFieldNames(); }
    template <typename T> static constexpr std::string_view Name() { return T::MorvaneRecordName(); }
    template <typename T> static std::shared_ptr<void> Create()
    {
        // Scene objects are made with New<T> by their owners, never here.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_base_of_v<Object, T>)
            return std::make_shared<T>();
        else
            return nullptr;
    }
};

namespace Detail {

std::vector<std::string_view> SplitNames(std::string_view names);
std::string_view LastName(std::string_view qualified);
EnumInfo BuildEnumInfo(std::string_view name, std::string_view names, std::vector<int64_t> values);

template <typename T> struct Tag { };

// The base-class probe: a class's own FIELDS declares a probe that refuses its own tag, so overload resolution picks
// the probe of the nearest described base, or the void* fallback below.
template <typename Self> struct NotSelf {
    template <typename Other>
        requires(!std::is_same_v<Self, Other>)
    NotSelf(Tag<Other>);
};
struct AnyTag {
    template <typename Other> AnyTag(Tag<Other>);
};
void* MorvaneBaseProbe(const void*, AnyTag);

template <typename T>
using DescribedBase = std::remove_pointer_t<decltype(MorvaneBaseProbe(static_cast<const T*>(nullptr), Tag<T> {}))>;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { MorvaneEnumInfo(static_cast<E*>(nullptr)); };

template <typename T>
concept HandDescribed = requires { TypeDescriber<T>::Describe(); };

/// The plain class name of a reference target, for messages.
std::string_view TypeNameOf(const std::type_info& type);
template <typename T> std::string_view ReferenceName()
{
    if constexpr (ReflectAccess::HasFields<T>)
        return LastName(ReflectAccess::Name<T>());
    else
        return TypeNameOf(typeid(T));
}

template <typename T>
concept ReferenceHandle = requires { typename ReferenceTraits<T>::Target; };

template <typename Handle> const ReferenceOps& ReferenceOpsOf()
{
    using Traits = ReferenceTraits<Handle>;
    static const ReferenceOps ops {
        typeid(typename Traits::Target),
        ReferenceName<typename Traits::Target>(),
        [](void* handle, Object* target) { return Traits::Assign(*static_cast<Handle*>(handle), target); },
        [](const void* handle) { return Traits::Get(*static_cast<const Handle*>(handle)); },
    };
    return ops;
}

template <typename E>
EnumInfo MakeEnumInfo(std::string_view name, std::string_view names, std::initializer_list<E> values)
{
    std::vector<int64_t> numbers;
    numbers.reserve(values.size());
    for (E value : values)
        numbers.push_back(static_cast<int64_t>(value));
    return BuildEnumInfo(name, names, std::move(numbers));
}

template <typename T, auto Member> struct FieldAccess;

template <typename T, typename Class, typename Field, Field Class::* Member>
    requires(!std::is_function_v<Field>)
struct FieldAccess<T, Member> {
    using Type = std::remove_cv_t<Field>;
    static void* Address(void* object) { return &(static_cast<T*>(object)->*Member); }
};

template <typename T, typename Class, typename Result, Result (Class::*Getter)() const> struct FieldAccess<T, Getter> {
    using Type = std::remove_cvref_t<Result>;
    static std::shared_ptr<void> Get(const void* object)
    {
        return std::make_shared<Type>((static_cast<const T*>(object)->*Getter)());
    }
};

template <typename T, typename Class, typename Result, Result (Class::*Getter)() const noexcept>
struct FieldAccess<T, Getter> {
    using Type = std::remove_cvref_t<Result>;
    static std::shared_ptr<void> Get(const void* object)
    {
        return std::make_shared<Type>((static_cast<const T*>(object)->*Getter)());
    }
};

template <typename T, size_t Index> FieldInfo MakeField(std::string_view name)
{
    static constexpr auto member = std::get<Index>(ReflectAccess::Fields<T>());
    using Access = FieldAccess<T, member>;
    FieldInfo field { name, &TypeOf<typename Access::Type> };
    if constexpr (std::is_member_function_pointer_v<decltype(member)>)
        field.getter = &Access::Get;
    else
        field.access = &Access::Address;
    return field;
}

template <typename T, size_t... Index> std::vector<FieldInfo> MakeFields(std::index_sequence<Index...>)
{
    const auto names = SplitNames(ReflectAccess::Names<T>());
    return { MakeField<T, Index>(names[Index])... };
}

template <typename T> RecordInfo MakeRecord()
{
    constexpr size_t count = std::tuple_size_v<decltype(ReflectAccess::Fields<T>())>;
    RecordInfo record;
    record.name = LastName(ReflectAccess::Name<T>());
    record.fields = MakeFields<T>(std::make_index_sequence<count> {});
    record.create = &ReflectAccess::Create<T>;
    using Base = DescribedBase<T>;
    if constexpr (!std::is_void_v<Base>) {
        record.base = TypeOf<Base>().record;
        record.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
    }
    return record;
}

template <typename T> struct ContainerTraits {
    static constexpr bool isList = false, isOptional = false, isMap = false;
};
template <typename E, typename A> struct ContainerTraits<std::vector<E, A>> {
    static constexpr bool isList = true, isOptional = false, isMap = false;
    using Element = E;
};
template <typename E> struct ContainerTraits<std::optional<E>> {
    static constexpr bool isList = false, isOptional = true, isMap = false;
    using Element = E;
};
template <typename K, typename V, typename L> struct ContainerTraits<OrderedMap<K, V, L>> {
    static constexpr bool isList = false, isOptional = false, isMap = true;
    using Key = K;
    using Element = V;
};
template <typename K, typename V, typename L, typename A> struct ContainerTraits<std::map<K, V, L, A>> {
    static constexpr bool isList = false, isOptional = false, isMap = true;
    using Key = K;
    using Element = V;
};

template <typename K, typename V, typename L> void EraseKey(OrderedMap<K, V, L>& map, const K& key)
{
    map.Erase(key);
}
template <typename K, typename V, typename L, typename A> void EraseKey(std::map<K, V, L, A>& map, const K& key)
{
    map.erase(key);
}

template <typename L> const ListOps& ListOpsOf()
{
    static const ListOps ops {
        [](const void* list) { return static_cast<const L*>(list)->size(); },
        [](void* list, size_t index) -> void* { return &(*static_cast<L*>(list))[index]; },
        [](const void* list, size_t index) -> const void* { return &(*static_cast<const L*>(list))[index]; },
        [](void* list) { static_cast<L*>(list)->clear(); },
        [](void* list) -> void* { return &static_cast<L*>(list)->emplace_back(); },
        [](void* list) { static_cast<L*>(list)->pop_back(); },
    };
    return ops;
}

template <typename O> const OptionalOps& OptionalOpsOf()
{
    static const OptionalOps ops {
        [](const void* optional) { return static_cast<const O*>(optional)->has_value(); },
        [](void* optional) { static_cast<O*>(optional)->reset(); },
        [](void* optional) -> void* { return &static_cast<O*>(optional)->emplace(); },
        [](const void* optional) -> const void* { return &**static_cast<const O*>(optional); },
    };
    return ops;
}

template <typename M> const MapOps& MapOpsOf()
{
    using Key = typename ContainerTraits<M>::Key;
    static const MapOps ops {
        [](const void* map) { return static_cast<const M*>(map)->size(); },
        [](void* map) { static_cast<M*>(map)->clear(); },
        [](void* map, const void* key) -> void* { return &(*static_cast<M*>(map))[*static_cast<const Key*>(key)]; },
        [](const void* map, void* context, void (*visit)(void*, const void*, const void*)) {
            for (const auto& [key, value] : *static_cast<const M*>(map))
                visit(context, &key, &value);
        },
        [](void* map, const void* key) { EraseKey(*static_cast<M*>(map), *static_cast<const Key*>(key)); },
        []() -> std::shared_ptr<void> { return std::make_shared<Key>(); },
    };
    return ops;
}

std::string_view KeepName(std::string name); // stores composed type names for the life of the process
std::string_view IntegerName(size_t size, bool isSigned);

template <typename T> TypeInfo Describe()
{
    using Traits = ContainerTraits<T>;
    if constexpr (std::is_same_v<T, bool>) {
        return { TypeKind::Bool, "bool", sizeof(T) };
    } else if constexpr (std::is_integral_v<T>) {
        return { TypeKind::Int, IntegerName(sizeof(T), std::is_signed_v<T>), sizeof(T), std::is_signed_v<T> };
    } else if constexpr (std::is_same_v<T, float>) {
        return { TypeKind::Float, "float", sizeof(T) };
    } else if constexpr (std::is_same_v<T, double>) {
        return { TypeKind::Double, "double", sizeof(T) };
    } else if constexpr (std::is_same_v<T, std::string>) {
        return { TypeKind::String, "string" };
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "declare the enumeration's names with ENUM_NAMES");
        const EnumInfo& names = MorvaneEnumInfo(static_cast<T*>(nullptr));
        TypeInfo info { TypeKind::Enum, names.name, sizeof(T), std::is_signed_v<std::underlying_type_t<T>> };
        info.enumInfo = &names;
        return info;
    } else if constexpr (ReflectAccess::HasFields<T>) {
        static const RecordInfo record = MakeRecord<T>();
        TypeInfo info { TypeKind::Record, record.name };
        info.record = &record;
        return info;
    } else if constexpr (Traits::isList) {
        static_assert(!std::is_same_v<typename Traits::Element, bool>, "std::vector<bool> has no addressable elements");
        TypeInfo info { TypeKind::List,
            KeepName("List<" + std::string(TypeOf<typename Traits::Element>().name) + ">") };
        info.element = &TypeOf<typename Traits::Element>;
        info.list = &ListOpsOf<T>();
        return info;
    } else if constexpr (Traits::isOptional) {
        TypeInfo info { TypeKind::Optional, KeepName(std::string(TypeOf<typename Traits::Element>().name) + "?") };
        info.element = &TypeOf<typename Traits::Element>;
        info.optional = &OptionalOpsOf<T>();
        return info;
    } else if constexpr (Traits::isMap) {
        using Key = typename Traits::Key;
        static_assert(std::is_integral_v<Key> || std::is_enum_v<Key> || std::is_same_v<Key, std::string>,
            "map keys are text, integers or enumerations");
        TypeInfo info { TypeKind::Map,
            KeepName("Map<" + std::string(TypeOf<Key>().name) + ", "
                + std::string(TypeOf<typename Traits::Element>().name) + ">") };
        info.key = &TypeOf<Key>;
        info.element = &TypeOf<typename Traits::Element>;
        info.map = &MapOpsOf<T>();
        return info;
    } else if constexpr (ReferenceHandle<T>) {
        TypeInfo info { TypeKind::Reference, KeepName("Ref<" + std::string(ReferenceOpsOf<T>().targetName) + ">") };
        info.reference = &ReferenceOpsOf<T>();
        return info;
    } else {
        static_assert(HandDescribed<T>, "declare the type's fields with FIELDS or specialise Engine::TypeDescriber");
        return TypeDescriber<T>::Describe();
    }
}

} // namespace Detail

/// The description of T, made on first use. Every supported type has exactly one.
template <typename T> const TypeInfo& TypeOf()
{
    static const TypeInfo info = Detail::Describe<std::remove_cv_t<T>>();
    return info;
}

/// The field list of a class declared with FIELDS.
template <typename T> const RecordInfo& RecordOf()
{
    static_assert(ReflectAccess::HasFields<T>, "declare the type's fields with FIELDS");
    return *TypeOf<T>().record;
}

/// Whether T can be described (built in, declared, or described by hand).
template <typename T>
concept Described
    = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || Detail::NamedEnum<T> || ReflectAccess::HasFields<T>
    || Detail::HandDescribed<T> || Detail::ReferenceHandle<T> || Detail::ContainerTraits<T>::isList
    || Detail::ContainerTraits<T>::isOptional || Detail::ContainerTraits<T>::isMap;

/// The names of an enumeration declared with ENUM_NAMES.
template <typename E> const EnumInfo& EnumInfoOf()
{
    static_assert(Detail::NamedEnum<E>, "declare the enumeration's names with ENUM_NAMES");
    return MorvaneEnumInfo(static_cast<E*>(nullptr));
}

/// The member name of a value, or nothing when no member has it. The first of several aliases wins.
template <typename E> std::optional<std::string_view> EnumName(E value)
{
    return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}

/// The member name, or the number in decimal for a value no member has (labels, template keys, reason texts).
template <typename E> std::string EnumText(E value)
{
    return EnumInfoOf<E>().TextOf(static_cast<int64_t>(value));
}

/// The member of that name: exact first, then ignoring letter case unless `ignoreCase` is false.
template <typename E> std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = true)
{
    if (auto value = EnumInfoOf<E>().ValueOf(name, ignoreCase))
        return static_cast<E>(*value);
    return std::nullopt;
}

/// Every member in declaration order, aliases included.
template <typename E> std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const auto& entry : EnumInfoOf<E>().entries)
        values.push_back(static_cast<E>(entry.value));
    return values;
}

/// Every member name in declaration order.
template <typename E> std::vector<std::string_view> EnumNames()
{
    std::vector<std::string_view> names;
    for (const auto& entry : EnumInfoOf<E>().entries)
        names.push_back(entry.name);
    return names;
}

} // namespace Engine
