/*
 * Collects table classes and their factories in one shared list, rejects a repeated class name,
 * and hands out a copy sorted by name.
 */
#include "game/tables/SpecDataRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Morvane::Template {

namespace {
std::vector<SpecDataRegistry::Entry>& Registered()
{
    // Constructed on the first call, so registering works even while other static objects are
    // still being initialized.
    static std::vector<SpecDataRegistry::Entry> entries;
    return entries;
}
} // namespace

void SpecDataRegistry::Register(std::string_view className, Factory create)
{
    for (const Entry& entry : Registered())
        if (entry.className == className)
            throw std::logic_error("table class registered twice: " + std::string(className));
    Registered().push_back({ className, create });
}

std::vector<SpecDataRegistry::Entry> SpecDataRegistry::Entries()
{
    std::vector<Entry> entries = Registered();
    std::ranges::sort(entries, {}, &Entry::className);
    return entries;
}

} // namespace Morvane::Template
