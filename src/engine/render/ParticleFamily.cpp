/*
 * Builds the table of ready-made particle families once and finds entries in it by name. Each
 * family starts from the struct's defaults and changes only what sets it apart, so a new default
 * alters every family that does not override it. Find hands out a copy, which a caller can change
 * without touching the table.
 */
#include "engine/render/ParticleFamily.h"

namespace Engine {

const std::vector<ParticleFamily>& ParticleFamily::BuiltIn()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ParticleFamily> families = [] {
        std::vector<ParticleFamily> all;

        // A quick burst of bright points: hits and pops.
        ParticleFamily spark;
        spark.name = "spark";
        // Emission ends after 0.1 seconds, but the last point may live 0.5 seconds, and only then
        // is the stop told. The rate stays 0, so a play makes just the 14 of the burst.
        spark.duration = 0.1f;
        spark.burst = 14;
        spark.lifetimeMin = 0.25f;
        spark.lifetimeMax = 0.5f;
        spark.speedMin = 220;
        spark.speedMax = 520;
        spark.drag = 3;
        spark.sizeStart = 22;
        spark.sizeEnd = 2;
        spark.colorStart = Color::FromHex(0xfff3b0);
        spark.colorEnd = Color::FromHex(0xffb02e).WithAlpha(0);
        spark.additive = true;
        all.push_back(spark);

        // Soft clouds that grow and fade: spawns, deaths, dust.
        ParticleFamily puff;
        puff.name = "puff";
        puff.duration = 0.1f;
        puff.burst = 9;
        puff.lifetimeMin = 0.5f;
        puff.lifetimeMax = 0.9f;
        puff.speedMin = 40;
        puff.speedMax = 140;
        puff.drag = 2;
        puff.emitRadius = 16;
        puff.sizeStart = 40;
        puff.sizeEnd = 90;
        puff.colorStart = Color::White().WithAlpha(0.75f);
        puff.colorEnd = Color::White().WithAlpha(0);
        all.push_back(puff);

        // A steady twinkle around a point: buffs, rewards, highlights.
        ParticleFamily glitter;
        glitter.name = "glitter";
        glitter.duration = 1;
        glitter.looping = true;
        glitter.rate = 18;
        // The default burst of 12 would otherwise add a clump at the start and at every one-second
        // loop.
        glitter.burst = 0;
        glitter.lifetimeMin = 0.4f;
        glitter.lifetimeMax = 0.8f;
        glitter.speedMin = 10;
        glitter.speedMax = 40;
        glitter.emitRadius = 60;
        glitter.sizeStart = 18;
        glitter.sizeEnd = 0;
        glitter.colorStart = Color::FromHex(0xfff6df);
        glitter.colorEnd = Color::FromHex(0xffe066).WithAlpha(0);
        glitter.additive = true;
        all.push_back(glitter);

        // A continuous wake left behind a moving emitter: flying trails.
        ParticleFamily stream;
        stream.name = "stream";
        stream.duration = 1;
        stream.looping = true;
        // With lifetimes up to 0.4 seconds, about 90 * 0.4 = 36 particles live at once, which fits
        // the limit of 64.
        stream.rate = 90;
        stream.burst = 0;
        stream.lifetimeMin = 0.25f;
        stream.lifetimeMax = 0.4f;
        stream.speedMin = 0;
        stream.speedMax = 30;
        stream.sizeStart = 30;
        stream.sizeEnd = 4;
        stream.colorStart = Color::FromHex(0xfff3b0);
        stream.colorEnd = Color::FromHex(0xff9a1f).WithAlpha(0);
        stream.additive = true;
        stream.maxParticles = 64;
        all.push_back(stream);

        // One even ring flying outwards: shock waves, level-ups.
        ParticleFamily ring;
        ring.name = "ring";
        ring.duration = 0.1f;
        ring.burst = 24;
        ring.lifetimeMin = 0.45f;
        // Equal lifetimes and speeds, with no size jitter, keep all particles on one circle; a
        // range in either would blur it.
        ring.lifetimeMax = 0.45f;
        ring.speedMin = 300;
        ring.speedMax = 300;
        ring.drag = 2.5f;
        ring.sizeStart = 16;
        ring.sizeEnd = 6;
        ring.sizeJitter = 0;
        // The 24 particles share the default spread of 360 degrees, so they leave 15 degrees
        // apart.
        ring.evenBurst = true;
        ring.colorStart = Color::White();
        ring.colorEnd = Color::White().WithAlpha(0);
        ring.additive = true;
        all.push_back(ring);
        return all;
    }();
    return families;
}

std::optional<ParticleFamily> ParticleFamily::Find(std::string_view name)
{
    for (const auto& family : BuiltIn()) {
        // The match is exact, including case.
        if (family.name == name)
            return family;
    }
    return std::nullopt;
}

} // namespace Engine
