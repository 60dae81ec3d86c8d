#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecData_Base;

/// Every table class, registered from its own source file, so that adding a table touches no shared list.
class SpecDataRegistry final {
public:
    using Factory = std::shared_ptr<SpecData_Base> (*)();
    struct Entry {
        std::string_view className;
        Factory create;
    };

    static void Register(std::string_view className, Factory create);
    /// All registered tables, by class name.
    static std::vector<Entry> Entries();
};

namespace Detail {
struct SpecDataRegistrar {
    SpecDataRegistrar(std::string_view className, SpecDataRegistry::Factory create)
    {
        SpecDataRegistry::Register(className, create);
    }
};
} // namespace Detail

} // namespace Morvane::Template

/// Registers a table class; write it once, at namespace scope in the table's source file.
#define REGISTER_SPEC_DATA(Class)                                                                                      \
    static const ::Morvane::Template::Detail::SpecDataRegistrar MorvaneRegistrar##Class(                               \
        #Class, []() -> std::shared_ptr<::Morvane::Template::SpecData_Base> { return std::make_shared<Class>(); })
