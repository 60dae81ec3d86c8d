/*
 * Builds each map template in the active scene and checks how its cells, paths and spawn points
 * are placed. MapCheck::Run gives each map a root node of its own, instantiates the template below
 * it and destroys the root after the check. CheckMap puts a MapController on that root and
 * branches: a duel map goes to CheckPvpMap, which compares its lanes with lane 0, while any other
 * map must consist of two areas mirrored about a horizontal line, with CheckPaths comparing the
 * enemy paths. Problems collect in one list that is passed through all of them.
 */
#include "check/MapCheck.h"

#include "engine/device/FileText.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/EnemySpawnPoint.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/units/enemies/path/EnemyPathData.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using Morvane::Template::EnemyPathData;
using Morvane::Template::EnemySpawnPoint;
using Morvane::Template::MapCell;
using Morvane::Template::MapController;
using Morvane::Template::PvpEnemyPathData;

namespace Morvane::Tools {
namespace {

struct MapFile {
    std::string shown;
    std::string text;

    /// The line that names a node, else 1.
    int LineOf(const std::string& nodeName) const
    {
        const size_t at = text.find("name=\"" + nodeName + "\"");
        if (at == std::string::npos)
            return 1;
        return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    }
    std::string At(const std::string& nodeName) const { return shown + ":" + std::to_string(LineOf(nodeName)) + ": "; }
};

// A difference of exactly the tolerance passes. A NaN does not, since comparing it gives false, so
// callers that test !Near report it.
bool Near(float a, float b)
{
    return std::fabs(a - b) <= MapCheck::Tolerance;
}

std::string Format(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Pairs waypoint i of one path with waypoint i of the other: same x, and y values that add up to
// twice the mirror line. About y = 0.5, a point at y = 3 needs a partner at y = -2, as their sum
// is 1. Pairing by index needs equal lengths, hence the early return.
void CheckPaths(const MapFile& file, const EnemyPathData& paths, float line, std::vector<std::string>& problems)
{
    const auto& a = paths.GetPath(1);
    const auto& b = paths.GetPath(0);
    if (a.size() < 2 || b.size() < 2 || a.size() != b.size()) {
        problems.push_back(file.At(paths.GetNode().Name())
            + "the two enemy paths need the same number of waypoints, at least 2 (goal last)");
        return;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i])
            continue;
        const glm::vec3 pa = a[i]->Position();
        const glm::vec3 pb = b[i]->Position();
        if (!Near(pa.x, pb.x) || !Near(pa.y + pb.y, 2 * line))
            problems.push_back(file.At(a[i]->Name()) + "waypoint " + std::to_string(i)
                + " of path A is no mirror of path B's about y = " + Format(line));
    }
    // Path B is the bottom one: player 0, whose board is at the bottom, defends against it.
    if (b.front() && a.front() && b.front()->Position().y > a.front()->Position().y)
        problems.push_back(file.At(paths.GetNode().Name()) + "path B must be the bottom path");
}

// Raw counts in units of 1/65536, so a Raw of 98304 gives 1.5.
float ToView(Lockstep::Fixed value)
{
    return static_cast<float>(value.Raw) / 65536.0f;
}

/// A duel map: four lanes side by side, each a copy of lane 0 moved sideways by its spawn's offset, wholly within
/// half a lane pitch of its spawn, with one captain cell and nothing to unlock. Every client places a point in the
/// lane whose spawn X is nearest, and shows its own lane in lane 0's column by that offset.
void CheckPvpMap(const MapFile& file, const MapController& controller, const PvpEnemyPathData& paths,
    std::vector<std::string>& problems)
{
    const std::string at = file.At(paths.GetNode().Name());
    // The code below addresses lanes 0 to 3 directly, so a wrong count ends the check here.
    if (paths.LaneCount() != MapCheck::PvpLaneCount) {
        problems.push_back(at + "a duel map has 4 lanes, not " + std::to_string(paths.LaneCount()));
        return;
    }
    // The flat list holds the waypoints of all lanes together: with 5 per lane it must have 20
    // entries.
    if (paths.WaypointCount() < 2 || paths.GetFlatWaypointsFP().size() != size_t(4 * paths.WaypointCount())) {
        problems.push_back(at + "every lane needs the same number of waypoints, at least 2 (goal last)");
        return;
    }
    std::vector<float> centers;
    for (int lane = 0; lane < 4; ++lane)
        centers.push_back(ToView(paths.GetSpawn(lane).X));
    // Ends as the smallest gap between neighbouring spawns, starting from infinity so that the
    // first gap replaces it. Spawns at x = -9, -3, 3 and 9 give 6.
    float pitch = std::numeric_limits<float>::infinity();
    for (int lane = 1; lane < 4; ++lane) {
        if (!(centers[size_t(lane)] > centers[size_t(lane - 1)]))
            problems.push_back(at + "lanes run from left to right by their spawn X");
        pitch = std::min(pitch, centers[size_t(lane)] - centers[size_t(lane - 1)]);
    }
    if (pitch > MapCheck::MaxPvpLanePitch + MapCheck::Tolerance)
        problems.push_back(at + "lanes lie at most " + Format(MapCheck::MaxPvpLanePitch) + " apart, not "
            + Format(pitch));
    // With a pitch of 6, a point must stay closer to its spawn than 3 less the tolerance, so one
    // on the border between two lanes is reported. Lanes out of order make the pitch zero or
    // negative, and then the distance checks below fail for each point as well.
    const float reach = pitch / 2 - MapCheck::Tolerance;
    const auto lane0 = controller.GetPvpCellsForLane(0);
    const float spawnY = ToView(paths.GetSpawn(0).Y);
    for (int lane = 0; lane < 4; ++lane) {
        // With spawns at x = -9 and x = 3 the shift is 12, so lane 0's cell at x = -8 must
        // reappear at x = 4 with the same y. Lane 0 is compared with itself, but its captain, lock
        // and distance checks still count.
        const float shift = centers[size_t(lane)] - centers[0];
        const auto cells = controller.GetPvpCellsForLane(lane);
        // Equal sizes are what makes lane0[i] valid in the loop below. On a mismatch the lane's
        // waypoints are skipped along with its cells.
        if (cells.empty() || cells.size() != lane0.size() || cells.size() > size_t(MapCheck::MaxCellsPerArea)) {
            problems.push_back(at + "lane " + std::to_string(lane) + " needs as many cells as lane 0, at most 64");
            continue;
        }
        int captains = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const MapCell& cell = *cells[i];
            const glm::vec3 p = cell.WorldPosition();
            const glm::vec3 p0 = lane0[i]->WorldPosition();
            captains += cell.IsCaptainSpawn() ? 1 : 0;
            if (cell.IsLocked())
                problems.push_back(file.At(cell.GetNode().Name()) + "a duel map has no cells to unlock");
            if (cell.GridPosition() != lane0[i]->GridPosition() || cell.IsCaptainSpawn() != lane0[i]->IsCaptainSpawn()
                || !Near(p.x, p0.x + shift) || !Near(p.y, p0.y))
                problems.push_back(file.At(cell.GetNode().Name()) + "cell " + std::to_string(i) + " of lane "
                    + std::to_string(lane) + " is no copy of lane 0's moved by " + Format(shift));
            if (std::fabs(p.x - centers[size_t(lane)]) >= reach)
                problems.push_back(file.At(cell.GetNode().Name()) + "a cell lies within half a pitch of its lane");
        }
        if (captains != 1)
            problems.push_back(at + "lane " + std::to_string(lane) + " has one captain cell, not "
                + std::to_string(captains));
        // Only y needs comparing: the shift is derived from the spawns' x, so x agrees by
        // definition.
        if (!Near(ToView(paths.GetSpawn(lane).Y), spawnY))
            problems.push_back(at + "lane " + std::to_string(lane) + "'s spawn is no copy of lane 0's");
        for (int i = 0; i < paths.WaypointCount(); ++i) {
            const auto w = paths.GetWaypoint(lane, i);
            const auto w0 = paths.GetWaypoint(0, i);
            if (!Near(ToView(w.X), ToView(w0.X) + shift) || !Near(ToView(w.Y), ToView(w0.Y)))
                problems.push_back(at + "waypoint " + std::to_string(i) + " of lane " + std::to_string(lane)
                    + " is no copy of lane 0's moved by " + Format(shift));
            if (std::fabs(ToView(w.X) - centers[size_t(lane)]) >= reach)
                problems.push_back(at + "waypoint " + std::to_string(i) + " of lane " + std::to_string(lane)
                    + " lies farther than half a pitch from its spawn");
        }
    }
}

// The instance must have a parent, because the controller is added there before it adopts the
// instance.
void CheckMap(const MapFile& file, const Engine::Ref<Engine::Node>& instance, std::vector<std::string>& problems)
{
    const auto controller = instance->Parent()->AddComponent<MapController>();
    controller->AdoptMapInstance(instance);
    const auto cells = controller->Cells();
    if (cells.empty()) {
        problems.push_back(file.shown + ":1: a map has cells");
        return;
    }
    // A duel map has lanes in place of two mirrored areas, so the checks after this branch do not
    // apply to it.
    if (controller->IsPvpMap()) {
        CheckPvpMap(file, *controller, *instance->GetComponentInChildren<PvpEnemyPathData>(true), problems);
        controller->ClearMap();
        return;
    }
    for (int area = 0; area < 2; ++area)
        if (!controller->GetCaptainSpawnCell(area))
            problems.push_back(file.shown + ":1: area " + std::to_string(area) + " has no captain spawn cell");
    // Together with the test above this asks for exactly one captain cell per area: two in area 0
    // and one in area 1 would pass that test but count 3 here.
    int captainCells = 0;
    for (const auto& cell : cells)
        captainCells += cell->IsCaptainSpawn() ? 1 : 0;
    if (captainCells != 2)
        problems.push_back(
            file.shown + ":1: a co-op map has one captain spawn cell per area, not " + std::to_string(captainCells));
    if (controller->GetCellAreaIndex(*cells.front()) != 0)
        problems.push_back(file.At(cells.front()->GetNode().Name()) + "area 0's cells come first");

    const float line = MapController::CellCenterY();
    const auto area0 = controller->GetCellsForArea(0);
    const auto area1 = controller->GetCellsForArea(1);
    for (const auto* area : { &area0, &area1 })
        if (area->size() > size_t(MapCheck::MaxCellsPerArea))
            problems.push_back(file.shown + ":1: an area holds at most 64 cells, not " + std::to_string(area->size()));
    // The mirror check pairs cells by index, so it can only run on areas of equal size.
    if (area0.size() != area1.size()) {
        problems.push_back(file.shown + ":1: the areas differ in size (" + std::to_string(area0.size()) + " and "
            + std::to_string(area1.size()) + ")");
        return;
    }
    // Collecting area 0's positions is enough, because the loop compares area 1's with them one by
    // one. The set drops duplicates and sorts by column, then row.
    std::set<std::pair<int, int>> grid;
    for (size_t i = 0; i < area0.size(); ++i) {
        const MapCell& a = *area0[i];
        const MapCell& b = *area1[i];
        const glm::vec3 pa = a.WorldPosition();
        const glm::vec3 pb = b.WorldPosition();
        if (a.GridPosition() != b.GridPosition() || a.IsBench() != b.IsBench() || !Near(pa.x, pb.x)
            || !Near(pa.y + pb.y, 2 * line))
            problems.push_back(file.At(b.GetNode().Name()) + "cell " + std::to_string(i)
                + " of area 1 is no mirror of area 0's about y = " + Format(line));
        grid.insert({ a.GridPosition().x, a.GridPosition().y });
    }
    int columns = 0;
    int rows = 0;
    for (const auto& [column, row] : grid) {
        columns = std::max(columns, column + 1);
        rows = std::max(rows, row + 1);
    }
    // Twelve cells that fill columns 0 to 3 and rows 0 to 2 give 4 * 3 = 12 and pass. With one
    // missing, the set holds 11 against 12; with a duplicate, it is smaller than the area. The
    // set's first pair, which is its smallest, must be (0, 0).
    if (grid.size() != area0.size() || int(grid.size()) != columns * rows || grid.begin()->first != 0
        || grid.begin()->second != 0)
        problems.push_back(file.shown + ":1: grid positions are contiguous from (0, 0) and unique within an area");

    if (const auto paths = controller->CurrentPathData())
        CheckPaths(file, *paths, line, problems);
    else
        problems.push_back(file.shown + ":1: a map has its enemy paths (EnemyPathData)");
    const auto spawns = controller->GetSpawnPoints();
    // The count is tested first, so the two entries are read only when both exist. Either area may
    // come first, and the mirror test compares only y.
    if (spawns.size() != 2 || spawns[0]->AreaIndex() == spawns[1]->AreaIndex())
        problems.push_back(file.shown + ":1: a co-op map has one enemy spawn point per area");
    else if (!Near(spawns[0]->GetNode().Position().y + spawns[1]->GetNode().Position().y, 2 * line))
        problems.push_back(
            file.At(spawns[1]->GetNode().Name()) + "the spawn points are no mirror images about y = " + Format(line));
    controller->ClearMap();
}

} // namespace

// Takes only .xml files that lie directly in battle/maps; without that folder the result is empty.
std::vector<std::string> MapCheck::Run(const fs::path& templateFolder, const std::string& shownFolder)
{
    std::vector<std::string> problems;
    const fs::path maps = templateFolder / "battle" / "maps";
    std::error_code error;
    if (!fs::is_directory(maps, error))
        return problems;
    for (const auto& entry : fs::directory_iterator(maps, error)) {
        if (entry.path().extension() != ".xml")
            continue;
        const MapFile file { shownFolder + "/battle/maps/" + entry.path().filename().generic_string(),
            Engine::ReadFileText(entry.path()).value_or(std::string()) };
        // Cells and spawn points count only while active, which a node is only inside a scene.
        const Engine::Ref<Engine::Node> root = Engine::SceneManager::ActiveScene().CreateRoot("map check");
        // The template is asked for by its file name without the extension. Building it below root
        // also gives CheckMap the parent it needs.
        const auto instance = Engine::TemplateLibrary::Instantiate(entry.path().stem().string(), root.TryGet());
        if (instance.root)
            CheckMap(file, instance.root, problems); // else the template check names why it does not build
        // Done before the next file, so that one map's nodes are not in the scene while another is
        // checked.
        root->DestroyImmediate();
    }
    return problems;
}

} // namespace Morvane::Tools
