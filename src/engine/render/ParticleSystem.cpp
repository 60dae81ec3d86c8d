#include "engine/render/ParticleSystem.h"

#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float DegreesToRadians = 0.017453292519943295f;

Random& ParticleSeeds()
{
    static Random stream(0x2545F4914F6CDD1Dull);
    return stream;
}

} // namespace

void ParticleSystem::SeedStream(uint64_t seed)
{
    ParticleSeeds().Seed(seed);
}

ParticleSystem::ParticleSystem(const ParticleFamily& family)
    : _random(ParticleSeeds().NextUInt32())
{
    SetFamily(family);
}

ParticleSystem::ParticleSystem(Renderer& renderer, const ParticleFamily& family)
    : ParticleSystem(family)
{
    Attach(renderer);
}

void ParticleSystem::SetFamily(const ParticleFamily& family)
{
    _family = family;
    _particles.resize(size_t(std::max(family.maxParticles, 1)));
    DrawsFrom(_particles.data());
    _live = std::min(_live, _particles.size());
}

void ParticleSystem::Play()
{
    _emitting = true;
    _awaitingStop = true;
    _elapsed = 0;
    _pending = float(_family.burst);
}

void ParticleSystem::Stop(ParticleStop how)
{
    _emitting = false;
    _pending = 0;
    if (how == ParticleStop::EmittingAndClear)
        Clear();
}

void ParticleSystem::Clear()
{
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
    if (deltaTime < 0 || std::isnan(deltaTime))
        deltaTime = 0;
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
    if (_awaitingStop && !_emitting && _live == 0) {
        _awaitingStop = false;
        if (_stopped)
            _stopped();
    }
}

void ParticleSystem::Emit(Batcher& batcher) const
{
    if (_live == 0)
        return;
    const SpriteFrame& frame = _family.frame ? *_family.frame : batcher.DotFrame();
    const auto span = batcher.Reserve(frame.texture.get(), ColorEffects {}, uint32_t(_live));
    // What every particle shares is read once: the vertices' colour bytes could otherwise be any of it, which would
    // have it read again for each particle.
    const Affine2 view = batcher.View();
    const glm::vec2 origin = _family.worldSpace ? glm::vec2 { 0, 0 } : _position;
    const glm::vec2 uvs[4] = { { frame.uvTopLeft.x, frame.uvBottomRight.y }, frame.uvBottomRight,
        { frame.uvBottomRight.x, frame.uvTopLeft.y }, frame.uvTopLeft };
    const float aspect = frame.size.x > 0 && frame.size.y > 0 ? frame.size.x / frame.size.y : 1;
    const float sizeStart = _family.sizeStart, sizeEnd = _family.sizeEnd, scale = _scale;
    const Color colorStart = _family.colorStart, colorEnd = _family.colorEnd, tint = _tint;
    const bool additive = _family.additive;
    const uint32_t material = span.material;
    const Particle* particles = _particles.data();
    Vertex* vertices = span.vertices;
    const size_t live = _live;
    for (size_t i = 0; i < live; ++i) {
        const Particle& p = particles[i];
        const float t = p.age / p.lifetime;
        const float size = (sizeStart + (sizeEnd - sizeStart) * t) * p.size * scale;
        const Color color = Lerp(colorStart, colorEnd, t) * tint;
        const float sine = p.sine, cosine = p.cosine;
        const glm::vec2 x { cosine * size * 0.5f * aspect, sine * size * 0.5f * aspect };
        const glm::vec2 y { -sine * size * 0.5f, cosine * size * 0.5f };
        const glm::vec2 c = origin + p.position;
        const glm::vec2 corners[4] = { c - x - y, c + x - y, c + x + y, c - x + y };
        uint8_t packed[4];
        Batcher::PackColor(packed, color, additive);
        for (int k = 0; k < 4; ++k) {
            Vertex& vertex = vertices[i * 4 + size_t(k)];
            const glm::vec2 position = view.Apply(corners[k]);
            vertex.x = position.x;
            vertex.y = position.y;
            vertex.u = uvs[k].x;
            vertex.v = uvs[k].y;
            std::copy(packed, packed + 4, vertex.color);
            vertex.material = material;
        }
    }
}

} // namespace Engine
