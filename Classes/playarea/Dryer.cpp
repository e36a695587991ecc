// The blow-dryer's wind on the strands: away from the hair one compass angle for the whole
// beard; over it the strands fan away from the finger and the sideburns and inner rows follow
// a compass of their own.
#include "CompassTable.h"
#include "Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kFanLast = 74;      // strands 0..74 fan out over the hair
constexpr int kGroupBFirst = 75;  // strands 75..105 follow compass B meanwhile
constexpr float kFanStep = 11.25f;

// The angle of the first zone that holds (x, y), or nothing when none does.
const CompassZone* compassZone(float x, float y, engine::Size win, CompassLimits limits) {
    const engine::DesignSpace space(win);
    const float u = space.acrossPer1024(1);
    const float yBase = space.upPer1024(limits.yOffsetPer1024);
    // Open bounds are infinite and stay so through these sums.
    auto yLimit = [&](float k) { return yBase + space.upPer768(k); };
    auto xLimit = [&](float m) { return m * u; };
    for (const CompassZone& zone : kCompassZones) {
        if (x > xLimit(zone.xMin) && x < xLimit(zone.xMax) && y > yLimit(zone.yMin) && y < yLimit(zone.yMax))
            return &zone;
    }
    return nullptr;
}

void startBlowing(Beard& beard, int i) {
    if (beard.blow.repeats[i]) beard.strand(i)->runAction(beard.blow.repeats[i]);
}

// Turns strands `first`..`last` to the compass angle of the dryer's zone; a dryer in no zone
// leaves them as they are (false). At a touch begin the turned strands start blowing.
bool blowByCompass(Beard& beard, const Stroke& stroke, CompassLimits limits, int first, int last,
                   bool touchBegins) {
    const engine::Vec2 dryer = stroke.largeProbeAt;
    const CompassZone* zone = compassZone(dryer.x, dryer.y, stroke.window, limits);
    if (!zone) return false;
    for (int i = first; i <= last; ++i) {
        beard.turnTo(i, zone->angle);
        if (touchBegins) startBlowing(beard, i);
    }
    return true;
}

void dryerWind(Beard& beard, const Stroke& stroke, ToolEffects& effects, bool touchBegins) {
    if (!stroke.largeProbe.get().intersectsRect(stroke.hairArea.get())) {
        if (blowByCompass(beard, stroke, kCompassA, 0, kStrandCount - 1, touchBegins) && !touchBegins)
            effects.worked(Tool::Dryer);
        return;
    }
    // Over the hair the wind always fans the strands out.
    if (!touchBegins) effects.worked(Tool::Dryer);
    if (!touchBegins) effects.face(FaceLook::Blow);

    // Each quadrant around the finger turns its strands in 11.25-degree steps up to its limit,
    // skips one strand while it wraps, and starts again. The arrays record the advanced angle.
    struct Quadrant {
        float start, limit, angle;
    };
    Quadrant quadrants[4] = {{0, 90, 0}, {90, 180, 90}, {180, 270, 180}, {270, 360, 270}};
    const engine::Vec2 finger = stroke.touchPoint;
    for (int i = 0; i <= kFanLast; ++i) {
        const engine::Vec2 s = beard.root(i);
        Quadrant* q = nullptr;
        if (s.x > finger.x && s.y > finger.y) q = &quadrants[0];
        else if (s.x > finger.x && s.y < finger.y) q = &quadrants[1];
        else if (s.x < finger.x && s.y < finger.y) q = &quadrants[2];
        else if (s.x < finger.x && s.y > finger.y) q = &quadrants[3];
        if (q) {
            if (q->angle <= q->limit) {
                beard.strand(i)->setRotation(q->angle);
                q->angle += kFanStep;
                beard.baseRotation[i] = q->angle;
                beard.touchAngle[i] = q->angle;
            } else {
                q->angle = q->start;
            }
        }
        if (touchBegins) startBlowing(beard, i);
    }
    blowByCompass(beard, stroke, kCompassB, kGroupBFirst, kStrandCount - 1, touchBegins);
}

}  // namespace

void dryerWindBegan(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    dryerWind(beard, stroke, effects, true);
}

void dryerWindMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    dryerWind(beard, stroke, effects, false);
}
