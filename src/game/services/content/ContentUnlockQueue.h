#pragma once

#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class ContentController;
struct ContentData;

/// Contents whose condition holds but which are not unlocked yet, in the order they were found. The content service
/// and its unlock sequence share one.
using ContentPendingQueue = std::vector<SpecRow<ContentData>>;
/// The enabled widgets of each content, in the order they registered.
using ContentControllerRegistry = std::map<int32_t, std::vector<Engine::Ref<ContentController>>>;

} // namespace Morvane::Template
