#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/PropertyBlock.h"

namespace Engine {

/// Dims the whole canvas but for a rounded-rectangle hole, from its own properties: "_Center" and "_Size" (x, y in
/// screen fractions, origin lower left), "_Roundness" (0 square to 1 round, of the hole's shorter half side) and
/// "_FadeColor". A size of 2 × 2 about the centre dims nothing; a size of 0 dims everything. Each mask has its
/// own properties, so changing one never changes another. It only draws: touches are the UI's business.
class DimMask : public Drawable {
public:
    using Drawable::Drawable;

    PropertyBlock& Properties() { return _properties; }
    const PropertyBlock& Properties() const { return _properties; }

protected:
    void Emit(Batcher& batcher) const override;

private:
    PropertyBlock _properties;
};

} // namespace Engine
