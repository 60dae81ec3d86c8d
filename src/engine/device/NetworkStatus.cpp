/*
 * Tells whether the device has a network, from a simulated state if one is set and otherwise from
 * a fresh look at the system's interfaces.
 */
#include "engine/device/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {
namespace {

std::optional<Reachability> simulated;

bool HasOutsideInterface()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (auto* entry = list; entry && !found; entry = entry->ifa_next) {
        // An entry may have no address, so the null test must come before the family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP)
            || !(entry->ifa_flags & IFF_RUNNING))
            continue;
        const auto family = entry->ifa_addr->sa_family;
        // Entries of other families, such as link-layer ones, don't count as a connection.
        found = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace

Reachability NetworkStatus::Current()
{
    if (simulated)
        return *simulated;
    return HasOutsideInterface() ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

void NetworkStatus::Simulate(std::optional<Reachability> state)
{
    simulated = state;
}

std::optional<Reachability> NetworkStatus::Simulated()
{
    return simulated;
}

} // namespace Engine
