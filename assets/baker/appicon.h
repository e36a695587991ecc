#pragma once
#include <string>

namespace bake {

class Output;

// Writes the application's icon, `size` pixels square, as PNG to `path` (outside the baked
// set: the game never names it).
void writeAppIcon(const Output& out, const std::string& path, int size);

}  // namespace bake
