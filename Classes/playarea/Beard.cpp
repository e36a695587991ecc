/*
 * Changes strands one at a time by index. The sprite holds what is seen, and the parallel arrays
 * hold what later strokes need to know. Strand and stub must be planted first, as the pointers are
 * used unchecked.
 */
#include "Beard.h"

#include "CutTable.h"
#include "engine/actions/Actions.h"

// Out of line so the animation handles are made and destroyed where their types are known.
StrandStyle::StrandStyle() = default;
StrandStyle::~StrandStyle() = default;
Beard::Beard() = default;
Beard::~Beard() = default;

void Beard::plantStrand(int i, engine::Ptr<engine::Sprite> strand, int colour) {
    strands_[i] = std::move(strand);
    // Read through the stored pointer, because the parameter has been moved from.
    touchAngle[i] = strands_[i]->getRotation();
    baseRotation[i] = strands_[i]->getRotation();
    colours[i] = colour;
}

void Beard::turnTo(int i, float angle) {
    strands_[i]->setRotation(angle);
    baseRotation[i] = angle;
    touchAngle[i] = angle;
}

void Beard::turnAlong(int i, double dragAngle) {
    touchAngle[i] = float(dragAngle);
    engine::Sprite* s = strands_[i].get();
    // A sprite still at its base angle lands on dragAngle: at 10 with a drag of 25 it turns by 15
    // to 25.
    s->setRotation(float(s->getRotation() + (dragAngle - baseRotation[i])));
    baseRotation[i] = s->getRotation();
}

bool Beard::cutToLength(int i, int distance) {
    engine::Sprite* s = strands_[i].get();
    const double length = s->getScaleY();
    // The first matching row wins, so table order matters wherever rows overlap. Both distance
    // limits are inclusive.
    for (const CutRow& row : kCutRows) {
        if (distance >= row.nearest && distance <= row.farthest && length >= row.minLength) {
            s->setScaleY(row.newLength);
            return true;
        }
    }
    return false;
}

void Beard::shave(int i, float shavedLength) {
    strands_[i]->setScaleY(shavedLength);
    strands_[i]->setVisible(false);
    stubs_[i]->setVisible(false);
}

// Leaves the stub's visibility alone, so one hidden by shave stays hidden until grow.
void Beard::cutToStubble(int i, uint8_t stubOpacity) {
    strands_[i]->setVisible(false);
    stubs_[i]->setOpacity(stubOpacity);
}

void Beard::grow(int i, float step) {
    strands_[i]->setVisible(true);
    stubs_[i]->setVisible(true);
    strands_[i]->setScaleY(strands_[i]->getScaleY() + step);
}

void Beard::restyle(int i, const StrandStyle& style, bool isCurled) {
    // An unbuilt style starts nothing, yet the curl flag below still changes.
    if (style.repeats[i]) strands_[i]->runAction(style.repeats[i]);
    curled[i] = isCurled ? 1 : 0;
}

void Beard::freeze() {
    for (const engine::Ptr<engine::Sprite>& s : strands_) s->stopAllActions();
}

void Beard::colour(int i, int colour, engine::Ptr<engine::Texture2D> strandImage,
                   engine::Ptr<engine::Texture2D> stubImage) {
    colours[i] = colour;
    strands_[i]->setTexture(std::move(strandImage));
    stubs_[i]->setTexture(std::move(stubImage));
}
