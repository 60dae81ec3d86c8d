#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class IUnit;
class IDebuffHandler;

/// Small lookups on units.
namespace UnitExtensions {

/// The debuff handler of a unit: for a scene component, the `IDebuffHandler` on the same node; otherwise the unit
/// itself when it is one. Empty for an empty unit or one without a handler.
Engine::Ref<IDebuffHandler> TryGetStatusHandler(const Engine::Ref<IUnit>& unit);

} // namespace UnitExtensions

} // namespace Morvane::Template
