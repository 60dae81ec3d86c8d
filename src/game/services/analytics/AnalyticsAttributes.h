#pragma once

#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Morvane::Template {

/// An enumeration member in an analytics event, written as its name.
struct AnalyticsEnum {
    std::string name;
    bool operator==(const AnalyticsEnum&) const = default;
};

/// One boxed value of an analytics event; monostate is "no value".
using AnalyticsValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double, AnalyticsEnum>;

/// An event's attributes, in the order the builder added them.
using AnalyticsAttributes = Engine::OrderedMap<std::string, AnalyticsValue>;

/// A parameter as the analytics suite takes it: text, a 64-bit integer or a double.
struct AnalyticsParameter {
    using Value = std::variant<std::string, int64_t, double>;
    std::string key;
    Value value;
    bool operator==(const AnalyticsParameter&) const = default;
};

} // namespace Morvane::Template
