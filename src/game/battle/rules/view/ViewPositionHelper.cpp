/*
 * Converts positions between the simulation and the local player's view using static state set by
 * one of two initialisers. Co-op reflects Y about a stored centre, with separate centres for units
 * and cells; PvP leaves Y alone and moves X from one lane column to another. The PvP path finds
 * the nearest lane centre, rotates the lane index by the local lane and keeps the offset from the
 * centre.
 */
#include "game/battle/rules/view/ViewPositionHelper.h"

#include <cmath>

namespace Morvane::Template {
namespace {

constexpr int32_t LaneCount = 4;

int32_t Modulo(int32_t value, int32_t divisor)
{
    // The remainder takes the sign of the dividend, so -1 % 4 is -1 and has to be lifted to 3 to
    // serve as an index.
    const int32_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

void ViewPositionHelper::Initialize(bool isLocalPlayer1, float player0Y, float player1Y, float cellCenterY)
{
    _isFlipped = isLocalPlayer1;
    _isInitialized = true;
    _isPvpMode = false;
    // Reflection is 2 * centre - y: areas at -6 and 2 give a centre of -2, which maps -6 to 2 and
    // 2 back to -6.
    _centerY = (player0Y + player1Y) / 2.0f;
    _cellCenterY = std::isnan(cellCenterY) ? _centerY : cellCenterY;
    OnInitialized.Raise();
}

void ViewPositionHelper::InitializePvp(int32_t myLane, std::optional<std::vector<float>> laneCentersX)
{
    _isPvpMode = true;
    _isFlipped = false;
    _myLane = myLane;
    _laneCentersX = std::move(laneCentersX);
    _isInitialized = true;
    // Raised after the state is set, so a subscriber can already map positions.
    OnInitialized.Raise();
}

void ViewPositionHelper::Reset()
{
    _isFlipped = false;
    _centerY = 0;
    _cellCenterY = 0;
    _isPvpMode = false;
    _myLane = 0;
    _laneCentersX.reset();
    OnInitialized.Clear();
    _isInitialized = false;
}

bool ViewPositionHelper::HasLaneCenters() noexcept
{
    return _laneCentersX && _laneCentersX->size() >= size_t(LaneCount);
}

glm::vec3 ViewPositionHelper::QuantumToView(float x, float y)
{
    if (_isPvpMode)
        return { SimToViewX(x), y, 0 };
    return _isFlipped ? glm::vec3(x, 2.0f * _centerY - y, 0) : glm::vec3(x, y, 0);
}

glm::vec3 ViewPositionHelper::ViewToQuantum(float x, float y)
{
    if (_isPvpMode)
        return { ViewToSimX(x), y, 0 };
    return _isFlipped ? glm::vec3(x, 2.0f * _centerY - y, 0) : glm::vec3(x, y, 0);
}

glm::vec3 ViewPositionHelper::CellToView(float x, float y)
{
    if (_isPvpMode)
        return { SimToViewX(x), y, 0 };
    return _isFlipped ? glm::vec3(x, 2.0f * _cellCenterY - y, 0) : glm::vec3(x, y, 0);
}

glm::vec3 ViewPositionHelper::CellToView(int32_t lane, float x, float y)
{
    // The caller's lane is used instead of the nearest centre, so a cell far from its own centre
    // cannot be shifted as part of the neighbouring lane.
    if (_isPvpMode)
        return { LaneOffsetX(lane) + x, y, 0 };
    return CellToView(x, y);
}

glm::vec3 ViewPositionHelper::ViewToCellQuantum(float x, float y)
{
    if (_isPvpMode)
        return { ViewToSimX(x), y, 0 };
    return _isFlipped ? glm::vec3(x, 2.0f * _cellCenterY - y, 0) : glm::vec3(x, y, 0);
}

glm::vec3 ViewPositionHelper::FlipDirection(glm::vec3 direction)
{
    // A direction has no position, so only its sign changes and no centre is added.
    if (!_isPvpMode && _isFlipped)
        return { direction.x, -direction.y, direction.z };
    return direction;
}

int32_t ViewPositionHelper::ViewSlotForLane(int32_t simLane)
{
    // Rotates the lanes so that the local one lands in slot 0. With _myLane 2, lane 2 gives slot 0
    // and lane 1 gives slot 3; LaneForViewSlot turns 3 back into 1.
    return _isPvpMode ? Modulo(simLane + LaneCount - _myLane, LaneCount) : simLane;
}

int32_t ViewPositionHelper::LaneForViewSlot(int32_t viewSlot)
{
    return _isPvpMode ? Modulo(viewSlot + _myLane, LaneCount) : viewSlot;
}

float ViewPositionHelper::LaneOffsetX(int32_t simLane)
{
    if (!_isPvpMode || !_laneCentersX || simLane < 0 || size_t(simLane) >= _laneCentersX->size()
        || _laneCentersX->size() <= 3)
        return 0;
    const std::vector<float>& centers = *_laneCentersX;
    // With centres -6, -2, 2, 6 and _myLane 2, lane 2 moves to slot 0, an offset of -8.
    return centers[size_t(ViewSlotForLane(simLane))] - centers[size_t(simLane)];
}

int32_t ViewPositionHelper::NearestLane(float x)
{
    if (!_laneCentersX || _laneCentersX->size() < 2)
        return 0;
    const std::vector<float>& centers = *_laneCentersX;
    int32_t best = 0;
    float bestDistance = std::fabs(x - centers[0]);
    for (size_t i = 1; i < centers.size(); ++i) {
        const float distance = std::fabs(x - centers[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int32_t(i);
        }
    }
    return best;
}

float ViewPositionHelper::SimToViewX(float x)
{
    if (!HasLaneCenters())
        return x;
    const std::vector<float>& centers = *_laneCentersX;
    const int32_t lane = NearestLane(x);
    const int32_t slot = ViewSlotForLane(lane);
    // Keeps the distance from the lane's centre: with the same centres and lane, 2.5 is nearest
    // lane 2 and becomes -5.5.
    return x + centers[size_t(slot)] - centers[size_t(lane)];
}

float ViewPositionHelper::ViewToSimX(float x)
{
    if (!HasLaneCenters())
        return x;
    const std::vector<float>& centers = *_laneCentersX;
    // The nearest centre is read as a view column here, since both spaces share the same centres.
    // -5.5 is in column 0, which shows lane 2, so it returns to 2.5.
    const int32_t column = NearestLane(x);
    const int32_t lane = Modulo(column + _myLane, LaneCount);
    return x + centers[size_t(lane)] - centers[size_t(column)];
}

} // namespace Morvane::Template
