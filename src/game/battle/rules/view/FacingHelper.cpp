/*
 * Works out which way a unit faces as a sign, either from two entities in the predicted frame or
 * from two plain X values.
 */
#include "game/battle/rules/view/FacingHelper.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"

namespace Morvane::Template {

int32_t FacingHelper::ComputeDeterministicX(Lockstep::EntityHandle self, Lockstep::EntityHandle target)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame || self == Lockstep::EntityHandle {} || target == Lockstep::EntityHandle {})
        return 0;
    const auto* from = frame->TryGet<Lockstep::Transform2D>(self);
    const auto* to = frame->TryGet<Lockstep::Transform2D>(target);
    if (!from || !to)
        return 0;
    // Raw values are compared, not subtracted, so nothing rounds or overflows: 65536 against 65537
    // already gives 1.
    const int64_t a = from->Position.X.Raw;
    const int64_t b = to->Position.X.Raw;
    return b > a ? 1 : (b < a ? -1 : 0);
}

int32_t FacingHelper::ComputeDirectionX(float fromX, float toX)
{
    // A NaN on either side fails both comparisons and gives 0.
    return toX > fromX ? 1 : (toX < fromX ? -1 : 0);
}

} // namespace Morvane::Template
