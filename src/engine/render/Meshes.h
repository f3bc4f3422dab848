#pragma once
// The unit shapes every visual is drawn from: centred on the origin, one
// unit across, triangles of position + normal.
#include <vector>

#include "platform/Visual.h"

namespace tw::render {

// Six floats a vertex: x y z nx ny nz.
std::vector<float> BuildShape(Shape shape);

}  // namespace tw::render
