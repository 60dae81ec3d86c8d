#pragma once

#include "lockstep/FieldVisitor.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Lockstep {

/// The shape of a game's state: one globals record and up to 32 component kinds. A component is a trivially
/// copyable record with `static constexpr int32_t Kind` (its place in the schema) and a Visit listing its fields.
class StateSchema {
public:
    static constexpr int32_t MaxComponentKinds = 32;

    struct RecordType {
        const char* Name = "";
        size_t Size = 0;
        size_t Alignment = 1;
        const std::type_info* Type = nullptr;
        void (*Visit)(FieldVisitor&, void*) = nullptr;
    };

    template <VisitableRecord T> void SetGlobals(const char* name) { _globals = Describe<T>(name); }

    template <VisitableRecord T> void AddComponent(const char* name)
    {
        if (T::Kind != int32_t(_components.size()) || T::Kind >= MaxComponentKinds)
            throw std::logic_error(std::string("component kind out of order: ") + name);
        _components.push_back(Describe<T>(name));
    }

    const RecordType& Globals() const { return _globals; }
    const std::vector<RecordType>& Components() const { return _components; }

private:
    template <typename T> static RecordType Describe(const char* name)
    {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);
        return { name, sizeof(T), alignof(T), &typeid(T),
            [](FieldVisitor& v, void* p) { static_cast<T*>(p)->Visit(v); } };
    }

    RecordType _globals;
    std::vector<RecordType> _components;
};

} // namespace Lockstep
