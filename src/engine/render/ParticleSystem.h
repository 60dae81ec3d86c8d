#pragma once

#include "engine/base/Random.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleFamily.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

/// How Stop ends a particle effect.
enum class ParticleStop {
    /// No new particles; the live ones play out.
    Emitting,
    /// No new particles, and the live ones vanish at once.
    EmittingAndClear,
};

/// One particle effect of a family, tinted and scaled, at a place in its layer's space. Advanced by Update; room
/// for the family's particles is made when the family is set, so updates allocate nothing. Inside the UI it is
/// drawn at its sibling order like any drawable. The stopped callback runs from Update, once per play, when
/// emission has ended and the last particle is gone; it may destroy the system only if it returns at once.
class ParticleSystem : public Drawable {
public:
    explicit ParticleSystem(const ParticleFamily& family = {});
    ParticleSystem(Renderer& renderer, const ParticleFamily& family);
    ~ParticleSystem() override;

    void SetFamily(const ParticleFamily& family);
    const ParticleFamily& Family() const { return _family; }
    /// Multiplies the family's colours.
    void SetTint(const Color& tint)
    {
        CatchUp();
        _tint = tint;
    }
    /// Multiplies the family's sizes, speeds, distances and gravity.
    void SetScale(float scale)
    {
        CatchUp();
        _scale = scale;
    }
    void SetPosition(glm::vec2 position)
    {
        CatchUp();
        _position = position;
    }
    glm::vec2 Position() const { return _position; }
    /// Its own stream, first seeded from the stream of all particle effects, so a seeded run repeats.
    void SetSeed(uint64_t seed)
    {
        CatchUp();
        _random.Seed(seed);
    }
    /// Seeds the stream that each particle effect takes its first seed from. It is apart from the shared generator,
    /// so that how many effects are made, and when, never changes what the game and its bots draw from that one.
    static void SeedStream(uint64_t seed);

    /// Starts emitting from the beginning of the family's duration; live particles stay.
    void Play();
    void Stop(ParticleStop how = ParticleStop::Emitting);
    /// Removes the live particles; emission goes on if it was on.
    void Clear();
    void Update(float deltaTime);
    /// The same update, but when it goes on emitting, its ageing, moving, dying and emission wait for the frame's
    /// pass over all such systems after the scene's updates, which steps them one after another with each one's
    /// memory asked for ahead, or on the frame workers when they hold very many particles. Everything that
    /// reads or changes the system first brings it up to date, so it shows the same particles as after Update. An
    /// update that may end the play runs at once, so that its stop is told where Update would tell it.
    void UpdateInPass(float deltaTime);
    /// Brings every system waiting for the pass up to date; the frame runs it after the scene's updates.
    static void RunPass();

    bool IsEmitting() const
    {
        CatchUp();
        return _emitting;
    }
    /// Emitting or still showing particles.
    bool IsAlive() const
    {
        CatchUp();
        return _emitting || _live > 0;
    }
    /// Not alive, and its stop already told: an update would change nothing.
    bool IsSettled() const { return !IsAlive() && !_awaitingStop; }
    size_t ParticleCount() const
    {
        CatchUp();
        return _live;
    }
    void SetStoppedCallback(std::function<void()> callback) { _stopped = std::move(callback); }

protected:
    void Emit(Batcher& batcher) const override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, lifetime, size, rotation, spin;
        // The sine and cosine of `rotation`, made whenever it changes: most particles never turn, and a drawing then
        // needs no trigonometry.
        float sine, cosine;
    };
    float Range(float low, float high) { return _random.Range(low, high); }
    void Spawn(int index, int of);
    static void Turned(Particle& p);
    /// Ages, moves and removes the particles and emits new ones: all of an update but telling the stop. Touches
    /// only this system's own data, so that systems can advance side by side.
    void Advance(float deltaTime);
    void TellStop();
    void CatchUp() const
    {
        if (_waiting >= 0)
            const_cast<ParticleSystem*>(this)->CatchUpNow();
    }
    void CatchUpNow();

    ParticleFamily _family;
    std::vector<Particle> _particles;
    size_t _live = 0;
    Color _tint;
    float _scale = 1;
    glm::vec2 _position { 0, 0 };
    float _elapsed = 0, _pending = 0;
    bool _emitting = false;
    bool _awaitingStop = false;
    Random _random;
    std::function<void()> _stopped;
    int32_t _waiting = -1; // its place on the list of systems waiting for the pass
    float _waitingDelta = 0;
};

} // namespace Engine
