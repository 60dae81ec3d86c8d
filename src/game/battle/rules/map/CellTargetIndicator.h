#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace Morvane::Template {

class MapCell;

/// A marker on a board cell while a unit is dragged: the start cell and the cell it would land on.
class CellTargetIndicator final : public Engine::Component {
public:
    FIELDS(CellTargetIndicator, _renderer, _normalColor, _selectedColor)

    void SetSelected(bool selected);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Color _normalColor { 1, 1, 1, 0.4f };
    Engine::Color _selectedColor { 1, 0.85f, 0, 0.9f };
};

/// Shows where a dragged unit started and where it would land, joined to the unit by a line, and remembers that
/// cell as the drop target.
class CellTargetIndicatorManager final : public Engine::Component {
public:
    FIELDS(CellTargetIndicatorManager, _startIndicatorPrefab, _targetIndicatorPrefab, _lineRenderer)

    /// A unit standing on no cell gets no start marker.
    void Show(const Engine::Ref<MapCell>& initialCell);
    void UpdateSelection(const Engine::Ref<MapCell>& cell, glm::vec3 unitPosition);
    void Hide();
    const Engine::Ref<MapCell>& SelectedCell() const noexcept { return _selectedCell; }

protected:
    void OnCreate() override;

private:
    static void PlaceAt(CellTargetIndicator& indicator, const MapCell& cell);
    void ShowLine(bool shown);

    Engine::TemplateRef<CellTargetIndicator> _startIndicatorPrefab;
    Engine::TemplateRef<CellTargetIndicator> _targetIndicatorPrefab;
    Engine::Ref<Engine::LineRenderer> _lineRenderer; // may be missing; world space
    std::vector<std::pair<Engine::Ref<MapCell>, Engine::Ref<CellTargetIndicator>>> _indicators;
    std::vector<Engine::Ref<CellTargetIndicator>> _targetPool;
    Engine::Ref<MapCell> _selectedCell;
    Engine::Ref<CellTargetIndicator> _startIndicatorInstance;
    bool _startIndicatorActive = false;
};

} // namespace Morvane::Template
