#include "engine/render/TrailRenderer.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/MemoryAhead.h"
#include "engine/base/Time.h"
#include "engine/render/NodePlacement.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace Engine {

REGISTER_COMPONENT(TrailRenderer);

namespace {

struct Waiting {
    std::vector<TrailRenderer*> trails; // null where one went before the walk
    bool installed = false;
};

Waiting& W()
{
    static Waiting waiting;
    return waiting;
}

} // namespace

TrailRenderer::TrailRenderer() = default;

TrailRenderer::~TrailRenderer()
{
    if (_waiting >= 0)
        W().trails[size_t(_waiting)] = nullptr;
}

void TrailRenderer::CatchUp()
{
    if (_waiting < 0)
        return;
    W().trails[size_t(_waiting)] = nullptr;
    _waiting = -1;
    _trail.Update(Time::DeltaTime(), NodePoint(GetNode()));
}

void TrailRenderer::RecordAll()
{
    std::vector<TrailRenderer*>& trails = W().trails;
    if (trails.empty())
        return;
    // The frame's moved nodes' worlds, made in one walk down the hierarchy rather than one trail's chain at a time;
    // drawing would make them anyway, and finds them made.
    Node::SettleMoves();
    const float deltaTime = Time::DeltaTime();
    // Each trail's own memory a few ahead of its node's, which is found through it.
    constexpr size_t Ahead = 4;
    for (size_t i = 0; i < std::min(Ahead, trails.size()); ++i)
        if (trails[i])
            AskForMemory(*trails[i]);
    for (size_t i = 0; i < trails.size(); ++i) {
        if (i + 2 * Ahead < trails.size() && trails[i + 2 * Ahead])
            AskForMemory(*trails[i + 2 * Ahead]);
        if (i + Ahead < trails.size() && trails[i + Ahead]) {
            const TrailRenderer& ahead = *trails[i + Ahead];
            AskForMemory(ahead.GetNode());
            // The parent's hierarchy, world and placement, its last three cache lines; harmless if it has gone.
            if (const char* parent = reinterpret_cast<const char*>(ahead._parentHint))
                for (const size_t back : { 1, 65, 129 })
                    __builtin_prefetch(parent + sizeof(Node) - back);
        }
        TrailRenderer* trail = trails[i];
        if (!trail)
            continue;
        trail->_waiting = -1;
        trail->_trail.Update(deltaTime, NodePoint(trail->GetNode()));
    }
    trails.clear();
}

void TrailRenderer::SetEmitting(bool emitting)
{
    CatchUp();
    _emitting = emitting;
    _trail.SetEmitting(emitting);
}

void TrailRenderer::OnEnable()
{
    // After the scene's late updates; installed at an enable, which comes before the first late update, so the walk
    // runs in the frame of that update.
    if (!W().installed) {
        W().installed = true;
        FrameLoop::AddSystem(FramePhase::LateUpdate, 100, [] { RecordAll(); });
    }
    _parentHint = GetNode().Parent().TryGet();
    _trail.SetTime(_time);
    _trail.SetWidth(_headWidth, _tailWidth);
    _trail.SetColors(_headColor, _tailColor);
    _trail.SetAdditive(_additive);
    _trail.SetEmitting(_emitting);
    _trail.SetLayer(_layer);
    _trail.SetOrder(_order);
    if (Renderer* renderer = Renderer::Current())
        _trail.Attach(*renderer);
}

void TrailRenderer::OnDisable()
{
    CatchUp();
    _trail.Detach();
}

void TrailRenderer::OnLateUpdate()
{
    if (_waiting >= 0)
        CatchUp();
    _waiting = int32_t(W().trails.size());
    W().trails.push_back(this);
}

} // namespace Engine
