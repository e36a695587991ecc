/*
 * Four bake steps with empty bodies; calling them adds no output.
 */
#include "art.h"
#include "sheet.h"
namespace bake {
void bakeMenus(Output&) {}
void bakeDrawing(Output&) {}
void bakeParticles(Output&) {}
void bakeSounds(Output&) {}
}
