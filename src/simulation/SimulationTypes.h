#pragma once

// The value types of the simulation state, under the names the simulation uses.

#include "lockstep/BitStream.h"
#include "lockstep/Bool32.h"
#include "lockstep/Command.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/FieldVisitor.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"

#include <cstdint>

using Fixed = Lockstep::Fixed;
using FixedVector2 = Lockstep::FixedVector2;
using EntityHandle = Lockstep::EntityHandle;
using Bool32 = Lockstep::Bool32;
using Frame = Lockstep::Frame;
using Transform2D = Lockstep::Transform2D;
using namespace Lockstep::Literals;
