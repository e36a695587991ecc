// The blow-dryer's wind on the strands: away from the hair one compass angle for the whole
// beard; over it the strands fan away from the finger and the sideburns and inner rows follow
// a compass of their own.
#include "CompassTable.h"
#include "PlayArea.h"
#include "engine/actions/Actions.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kFanLast = 74;    // strands 0..74 fan out over the hair
constexpr int kGroupBFirst = 75;  // strands 75..105 follow compass B meanwhile
constexpr float kFanStep = 11.25f;

// The angle of the first zone that holds (x, y), or nothing when none does.
const CompassZone* compassZone(float x, float y, engine::Size win, CompassLimits limits) {
    const float u = win.width * 0.0009765625f;
    const float yBase = win.height * limits.yOffsetPer1024 / 1024;
    // Open bounds are infinite and stay so through these sums.
    auto yLimit = [&](float k) { return yBase + win.height * k / 768; };
    auto xLimit = [&](float m) { return m * u; };
    for (const CompassZone& zone : kCompassZones) {
        if (x > xLimit(zone.xMin) && x < xLimit(zone.xMax) && y > yLimit(zone.yMin) && y < yLimit(zone.yMax))
            return &zone;
    }
    return nullptr;
}

}  // namespace

// Turns strands `first`..`last` to the compass angle of the dryer's zone; a dryer in no zone
// leaves them as they are. At a touch begin the turned strands start blowing.
void PlayArea::blowByCompass(float yOffsetPer1024, int first, int last, bool touchBegins) {
    const engine::Vec2 dryer = touchProbeLarge->getPosition();
    const CompassZone* zone = compassZone(dryer.x, dryer.y, winSize, CompassLimits{yOffsetPer1024});
    if (!zone) return;
    for (int i = first; i <= last; ++i) {
        hairStrands[i]->setRotation(zone->angle);
        strandBaseRotation[i] = zone->angle;
        strandTouchAngle[i] = zone->angle;
        if (touchBegins && blowRepeats[i]) hairStrands[i]->runAction(blowRepeats[i]);
    }
}

void PlayArea::dryerWind(bool touchBegins) {
    if (!touchProbeLarge->boundingBox().intersectsRect(hairArea->boundingBox())) {
        blowByCompass(kCompassA.yOffsetPer1024, 0, kStrandCount - 1, touchBegins);
        return;
    }
    if (!touchBegins) blow_animation();

    // Each quadrant around the finger turns its strands in 11.25-degree steps up to its limit,
    // skips one strand while it wraps, and starts again. The arrays record the advanced angle.
    struct Quadrant {
        float start, limit, angle;
    };
    Quadrant quadrants[4] = {{0, 90, 0}, {90, 180, 90}, {180, 270, 180}, {270, 360, 270}};
    const engine::Vec2 finger = touchPoint;
    for (int i = 0; i <= kFanLast; ++i) {
        engine::Sprite* strand = hairStrands[i];
        const engine::Vec2 s = strand->getPosition();
        Quadrant* q = nullptr;
        if (s.x > finger.x && s.y > finger.y) q = &quadrants[0];
        else if (s.x > finger.x && s.y < finger.y) q = &quadrants[1];
        else if (s.x < finger.x && s.y < finger.y) q = &quadrants[2];
        else if (s.x < finger.x && s.y > finger.y) q = &quadrants[3];
        if (q) {
            if (q->angle <= q->limit) {
                strand->setRotation(q->angle);
                q->angle += kFanStep;
                strandBaseRotation[i] = q->angle;
                strandTouchAngle[i] = q->angle;
            } else {
                q->angle = q->start;
            }
        }
        if (touchBegins && blowRepeats[i]) strand->runAction(blowRepeats[i]);
    }
    blowByCompass(kCompassB.yOffsetPer1024, kGroupBFirst, kStrandCount - 1, touchBegins);
}

void PlayArea::dryerWindBegan() { dryerWind(true); }
void PlayArea::dryerWindMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    dryerWind(false);
}
