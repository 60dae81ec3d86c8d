#include "engine/render/ParticleSystem.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/FrameWorkers.h"
#include "engine/base/MemoryAhead.h"
#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Engine {
namespace {

constexpr float DegreesToRadians = 0.017453292519943295f;

/// Four floats worked on side by side, as a colour's channels are packed.
using Lanes = Batcher::ColorLanes;

Random& ParticleSeeds()
{
    static Random stream(0x2545F4914F6CDD1Dull);
    return stream;
}

struct Waiting {
    std::vector<ParticleSystem*> systems; // null where one went before the pass
    bool installed = false;
    bool running = false; // the pass has run, so it is in the frame loop
};

Waiting& W()
{
    static Waiting waiting;
    return waiting;
}

float Sane(float deltaTime)
{
    return deltaTime < 0 || std::isnan(deltaTime) ? 0 : deltaTime;
}

// Below this many live particles in all, the pass steps them itself: waking the helpers costs the waker some tens of
// microseconds, more than a frame's usual few thousand particles take.
constexpr size_t SerialBelow = 8192;

} // namespace

void ParticleSystem::SeedStream(uint64_t seed)
{
    ParticleSeeds().Seed(seed);
}

ParticleSystem::ParticleSystem(const ParticleFamily& family)
    : _random(ParticleSeeds().NextUInt32())
{
    Waiting& w = W();
    if (!w.installed) {
        // After the scene's updates (order 0), where emitters wait for it. Added while a frame runs, it joins the
        // frame loop only after that phase, so updates wait for it only once it has run.
        w.installed = true;
        FrameLoop::AddSystem(FramePhase::Update, 10, [] { RunPass(); });
    }
    SetFamily(family);
}

ParticleSystem::ParticleSystem(Renderer& renderer, const ParticleFamily& family)
    : ParticleSystem(family)
{
    Attach(renderer);
}

ParticleSystem::~ParticleSystem()
{
    if (_waiting >= 0)
        W().systems[size_t(_waiting)] = nullptr;
}

void ParticleSystem::SetFamily(const ParticleFamily& family)
{
    CatchUp();
    _family = family;
    _particles.resize(size_t(std::max(family.maxParticles, 1)));
    DrawsFrom(_particles.data());
    _live = std::min(_live, _particles.size());
}

void ParticleSystem::Play()
{
    CatchUp();
    _emitting = true;
    _awaitingStop = true;
    _elapsed = 0;
    _pending = float(_family.burst);
}

void ParticleSystem::Stop(ParticleStop how)
{
    CatchUp();
    _emitting = false;
    _pending = 0;
    if (how == ParticleStop::EmittingAndClear)
        Clear();
}

void ParticleSystem::Clear()
{
    CatchUp();
    _live = 0;
}

void ParticleSystem::Spawn(int index, int of)
{
    if (_live >= _particles.size())
        return;
    Particle& p = _particles[_live++];
    float angle = _family.direction;
    if (_family.evenBurst && of > 0)
        angle += -_family.spread * 0.5f + _family.spread * (float(index) + 0.5f) / float(of);
    else
        angle += Range(-_family.spread * 0.5f, _family.spread * 0.5f);
    const float radians = angle * DegreesToRadians;
    const glm::vec2 direction { std::cos(radians), std::sin(radians) };
    const float speed = Range(_family.speedMin, _family.speedMax) * _scale;
    const float radius = _family.emitRadius * _scale * std::sqrt(_random.Value());
    const float spawnAngle = Range(0, 360) * DegreesToRadians;
    const glm::vec2 offset { std::cos(spawnAngle) * radius, std::sin(spawnAngle) * radius };
    p.position = (_family.worldSpace ? _position : glm::vec2 { 0, 0 }) + offset;
    p.velocity = direction * speed;
    p.age = 0;
    p.lifetime = std::max(Range(_family.lifetimeMin, _family.lifetimeMax), 1e-3f);
    p.size = 1 + Range(-_family.sizeJitter, _family.sizeJitter);
    p.rotation = Range(0, 360);
    p.spin = Range(_family.spinMin, _family.spinMax);
    Turned(p);
}

void ParticleSystem::Turned(Particle& p)
{
    // One call for both: the same values as the two apart, for about the price of one.
    ::sincosf(p.rotation * DegreesToRadians, &p.sine, &p.cosine);
}

void ParticleSystem::Update(float deltaTime)
{
    CatchUp();
    Advance(Sane(deltaTime));
    TellStop();
}

void ParticleSystem::UpdateInPass(float deltaTime)
{
    CatchUp();
    deltaTime = Sane(deltaTime);
    // Whether it still emits after this update, by the same steps as Advance: only then can the stop not come now.
    bool emitting = _emitting;
    if (emitting) {
        float elapsed = _elapsed + deltaTime;
        if (_family.looping && _family.duration > 0 && elapsed >= _family.duration)
            elapsed = std::fmod(elapsed, _family.duration);
        emitting = _family.looping || elapsed < _family.duration;
    }
    if (!emitting) {
        Advance(deltaTime);
        TellStop();
        return;
    }
    Waiting& w = W();
    if (!w.running) {
        Advance(deltaTime);
        TellStop();
        return;
    }
    _waiting = int32_t(w.systems.size());
    _waitingDelta = deltaTime;
    w.systems.push_back(this);
}

void ParticleSystem::CatchUpNow()
{
    W().systems[size_t(_waiting)] = nullptr;
    _waiting = -1;
    Advance(_waitingDelta);
    TellStop();
}

void ParticleSystem::RunPass()
{
    W().running = true;
    std::vector<ParticleSystem*>& systems = W().systems;
    const size_t count = systems.size();
    if (count == 0)
        return;
    size_t particles = 0;
    for (const ParticleSystem* system : systems)
        if (system)
            particles += system->_live;
    // Each chunk writes only its own systems, whose memory nothing else touches until the run has ended.
    const auto advance = [&systems](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            if (ParticleSystem* system = systems[i])
                system->Advance(system->_waitingDelta);
    };
    if (particles < SerialBelow) {
        // The systems' memory is cold: each is asked for a few ahead, and its particles once it has come.
        constexpr size_t Ahead = 3;
        for (size_t i = 0; i < std::min(count, 2 * Ahead); ++i)
            if (systems[i])
                AskForMemory(*systems[i]);
        for (size_t i = 0; i < count; ++i) {
            if (i + 2 * Ahead < count && systems[i + 2 * Ahead])
                AskForMemory(*systems[i + 2 * Ahead]);
            if (i + Ahead < count && systems[i + Ahead]) {
                const ParticleSystem& ahead = *systems[i + Ahead];
                const char* bytes = reinterpret_cast<const char*>(ahead._particles.data());
                const size_t size = std::min<size_t>(ahead._live * sizeof(Particle), 16 * 64);
                for (size_t offset = 0; offset < size; offset += 64)
                    __builtin_prefetch(bytes + offset);
            }
            advance(i, i + 1);
        }
    } else
        FrameWorkers::ParallelFor(count, FrameWorkers::GrainFor(count, 2), advance);
    // A stop told here may start or end others; one that joined the list meanwhile is brought up to date by itself.
    for (size_t i = 0; i < systems.size(); ++i) {
        ParticleSystem* system = systems[i];
        if (!system)
            continue;
        if (i >= count) {
            system->CatchUp();
            continue;
        }
        systems[i] = nullptr;
        system->_waiting = -1;
        system->TellStop();
    }
    systems.clear();
}

void ParticleSystem::TellStop()
{
    if (_awaitingStop && !_emitting && _live == 0) {
        _awaitingStop = false;
        if (_stopped)
            _stopped();
    }
}

void ParticleSystem::Advance(float deltaTime)
{
    // Age, move and remove by swapping the last live particle in.
    const glm::vec2 gravity = _family.gravity * _scale;
    const float keep = std::max(0.0f, 1.0f - _family.drag * deltaTime);
    for (size_t i = 0; i < _live;) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = _particles[--_live];
            continue;
        }
        p.velocity = (p.velocity + gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        if (p.spin != 0) {
            p.rotation += p.spin * deltaTime;
            Turned(p);
        }
        ++i;
    }
    if (_emitting) {
        const int burst = int(_pending);
        for (int i = 0; i < burst; ++i)
            Spawn(i, burst);
        _pending -= float(burst);
        _elapsed += deltaTime;
        if (_family.looping && _family.duration > 0 && _elapsed >= _family.duration) {
            _elapsed = std::fmod(_elapsed, _family.duration);
            _pending += float(_family.burst);
        }
        if (!_family.looping && _elapsed >= _family.duration) {
            _emitting = false;
        } else {
            _pending += _family.rate * deltaTime;
            const int steady = int(_pending);
            for (int i = 0; i < steady; ++i)
                Spawn(i, 0);
            _pending -= float(steady);
        }
    }
}

void ParticleSystem::Emit(Batcher& batcher) const
{
    if (_live == 0)
        return;
    const SpriteFrame& frame = _family.frame ? *_family.frame : batcher.DotFrame();
    const auto span = batcher.Reserve(frame.texture.get(), ColorEffects {}, uint32_t(_live));
    // What every particle shares is read once: the vertices' colour bytes could otherwise be any of it, which would
    // have it read again for each particle. A particle's four corners, and its colour's four channels, are worked
    // out side by side, each with the same operations in the same order as one at a time would, so that they come
    // out the same to the bit: a corner's x is (centre ± half the width) ± half the height, a subtraction being the
    // addition of the negated, then placed by the view.
    const Affine2 view = batcher.View();
    const glm::vec2 origin = _family.worldSpace ? glm::vec2 { 0, 0 } : _position;
    const float us[4] = { frame.uvTopLeft.x, frame.uvBottomRight.x, frame.uvBottomRight.x, frame.uvTopLeft.x };
    const float vs[4] = { frame.uvBottomRight.y, frame.uvBottomRight.y, frame.uvTopLeft.y, frame.uvTopLeft.y };
    const float aspect = frame.size.x > 0 && frame.size.y > 0 ? frame.size.x / frame.size.y : 1;
    const float sizeStart = _family.sizeStart, sizeSpan = _family.sizeEnd - _family.sizeStart, scale = _scale;
    const Color colorStart = _family.colorStart, colorEnd = _family.colorEnd;
    const Lanes start { colorStart.r, colorStart.g, colorStart.b, colorStart.a };
    const Lanes colorSpan { colorEnd.r - colorStart.r, colorEnd.g - colorStart.g, colorEnd.b - colorStart.b,
        colorEnd.a - colorStart.a };
    const Lanes tint { _tint.r, _tint.g, _tint.b, _tint.a };
    // Which corners take the half width and the half height away, as the lower left, lower right, upper right and
    // upper left do.
    const Lanes widthSide { -1, 1, 1, -1 }, heightSide { -1, -1, 1, 1 };
    const bool additive = _family.additive;
    const uint32_t material = span.material;
    const Particle* particles = _particles.data();
    Vertex* vertices = span.vertices;
    const size_t live = _live;
    for (size_t i = 0; i < live; ++i) {
        const Particle& p = particles[i];
        const float t = p.age / p.lifetime;
        const float size = (sizeStart + sizeSpan * t) * p.size * scale;
        const Lanes color = (start + colorSpan * t) * tint;
        uint8_t packed[4];
        Batcher::PackColor(packed, color, additive);
        const float sine = p.sine, cosine = p.cosine;
        const float xx = cosine * size * 0.5f * aspect, xy = sine * size * 0.5f * aspect;
        const float yx = -sine * size * 0.5f, yy = cosine * size * 0.5f;
        const float cx = origin.x + p.position.x, cy = origin.y + p.position.y;
        const Lanes px = (cx + widthSide * xx) + heightSide * yx;
        const Lanes py = (cy + widthSide * xy) + heightSide * yy;
        const Lanes x = view.a * px + view.c * py + view.tx;
        const Lanes y = view.b * px + view.d * py + view.ty;
        for (int k = 0; k < 4; ++k) {
            Vertex& vertex = vertices[i * 4 + size_t(k)];
            vertex.x = x[k];
            vertex.y = y[k];
            vertex.u = us[k];
            vertex.v = vs[k];
            std::memcpy(vertex.color, packed, 4);
            vertex.material = material;
        }
    }
}

} // namespace Engine
