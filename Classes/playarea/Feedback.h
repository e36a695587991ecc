#pragma once
// How the salon's buttons answer a press: the click, the bounce, the pulse of the picked
// tool, and the arrows' dimming. Shared by every part that has buttons.
namespace engine {
class MenuItem;
class Node;
}  // namespace engine

void playClick();
// Scale-to `low` then back to `rest`, each `step` seconds, after stopping what ran.
void bounce(engine::Node* button, float low, float rest, float step);
// The endless pulse that marks the selected tool, about the base scale `base`.
void pulse(engine::Node* tool, float base);
// An arrow enabled at full opacity, or disabled and dimmed.
void setArrowEnabled(engine::MenuItem* arrow, bool enabled);
