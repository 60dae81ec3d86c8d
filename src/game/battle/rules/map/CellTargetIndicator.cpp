/*
 * Moves the drag markers over the board: a drag starts with Show, UpdateSelection then shifts the
 * landing marker and the line from cell to cell, and Hide puts everything away. Both steps share
 * the selected cell, which Hide clears, so a caller has to read the drop target before hiding.
 * Marker nodes are switched off rather than destroyed and get used again on later moves and drags.
 */
#include "game/battle/rules/map/CellTargetIndicator.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/map/MapCell.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CellTargetIndicator);
REGISTER_COMPONENT(CellTargetIndicatorManager);

void CellTargetIndicator::OnCreate()
{
    if (!_renderer)
        _renderer = GetComponent<Engine::SpriteRenderer>();
}

void CellTargetIndicator::SetSelected(bool selected)
{
    if (_renderer)
        _renderer->SetColor(selected ? _selectedColor : _normalColor);
}

void CellTargetIndicatorManager::OnCreate()
{
    ShowLine(false);
}

void CellTargetIndicatorManager::ShowLine(bool shown)
{
    if (_lineRenderer)
        _lineRenderer->SetEnabled(shown);
}

void CellTargetIndicatorManager::PlaceAt(CellTargetIndicator& indicator, const MapCell& cell)
{
    const glm::vec3 view = cell.ViewPosition();
    // The z of the view position is dropped, so markers lie in the z = 0 plane.
    indicator.GetNode().SetPosition({ view.x, view.y, 0 });
    indicator.SetSelected(true);
    indicator.GetNode().SetActive(true);
}

void CellTargetIndicatorManager::Show(const Engine::Ref<MapCell>& initialCell)
{
    _selectedCell = initialCell;
    ShowLine(false);
    if (!_startIndicatorInstance && _startIndicatorPrefab)
        _startIndicatorInstance = _startIndicatorPrefab.Instantiate(&GetNode());
    if (_startIndicatorInstance && initialCell) {
        PlaceAt(*_startIndicatorInstance, *initialCell);
        _startIndicatorActive = true;
    }
}

void CellTargetIndicatorManager::UpdateSelection(const Engine::Ref<MapCell>& cell, glm::vec3 unitPosition)
{
    // A null cell keeps the previous selection and its marker. Since Show records the start cell
    // as selected, staying on that cell brings up no landing marker.
    if (!cell || cell == _selectedCell)
        return;
    // Stored before a marker is sought, so the drop target is right even when no marker can be
    // made.
    _selectedCell = cell;
    for (auto& [shownCell, indicator] : _indicators)
        if (indicator) {
            indicator->GetNode().SetActive(false);
            _targetPool.push_back(indicator);
        }
    _indicators.clear();
    Engine::Ref<CellTargetIndicator> marker;
    // Pooled references may have become empty, so entries are popped until a live one turns up.
    while (!marker && !_targetPool.empty()) {
        marker = _targetPool.back();
        _targetPool.pop_back();
    }
    if (!marker && _targetIndicatorPrefab)
        marker = _targetIndicatorPrefab.Instantiate(&GetNode());
    if (!marker)
        return;
    PlaceAt(*marker, *cell);
    _indicators.emplace_back(cell, marker);
    if (_lineRenderer) {
        const glm::vec3 view = cell->ViewPosition();
        _lineRenderer->SetPositions({ unitPosition.x, unitPosition.y }, { view.x, view.y });
        ShowLine(true);
    }
}

void CellTargetIndicatorManager::Hide()
{
    // The start marker's node is kept for the next Show; only its active state changes.
    if (_startIndicatorActive && _startIndicatorInstance)
        _startIndicatorInstance->GetNode().SetActive(false);
    _startIndicatorActive = false;
    for (auto& [shownCell, indicator] : _indicators)
        if (indicator) {
            indicator->GetNode().SetActive(false);
            _targetPool.push_back(indicator);
        }
    _indicators.clear();
    ShowLine(false);
    _selectedCell = {};
}

} // namespace Morvane::Template
