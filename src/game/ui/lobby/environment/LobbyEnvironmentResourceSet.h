#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The lobby's scenery for one difficulty: sprites of its parts, a background colour, and groups of scene objects
/// to switch on and off.
struct LobbyEnvironmentResourceSet {
    EDifficultyLevel _difficulty = EDifficultyLevel::None;
    std::vector<Engine::Ref<Engine::Node>> _showEnvironmentRoots;
    std::vector<Engine::Ref<Engine::Node>> _hideEnvironmentRoots;
    std::string _tree01;
    std::string _tree02;
    std::string _tree03;
    std::string _statue;
    std::string _floor;
    std::string _road;
    std::string _sky;
    std::string _skyCover;
    std::string _magicCircle;
    Engine::Color _backgroundColor = Engine::Color::White();
    FIELDS(LobbyEnvironmentResourceSet, _difficulty, _showEnvironmentRoots, _hideEnvironmentRoots, _tree01, _tree02,
        _tree03, _statue, _floor, _road, _sky, _skyCover, _magicCircle, _backgroundColor)
};

} // namespace Morvane::Template
