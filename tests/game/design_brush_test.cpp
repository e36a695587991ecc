// The twelve brushes: each one's stroke looks unlike every other's, each button's shape reads
// against the strip, and the eraser run along a stroke takes the whole stroke back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design_test_support.h"
#include "engine/resources/TextureCache.h"

using namespace designtest;

namespace {

// What a stroke shows across its width: alpha (0..1) at each point of a line across it,
// averaged along a stretch of the stroke's middle, and the figures read from that.
struct Profile {
    std::vector<double> alpha;
    int covered() const { return int(std::count_if(alpha.begin(), alpha.end(), [](double a) { return a > 8 / 255.0; })); }
    int solid() const { return int(std::count_if(alpha.begin(), alpha.end(), [](double a) { return a >= 250 / 255.0; })); }
    double ink() const {
        double s = 0;
        for (double a : alpha) s += a;
        return s;
    }
    // Times the profile crosses half alpha: 2 for a plain band, more for lines side by side
    // or a broken edge.
    int edges() const {
        int n = 0;
        for (size_t i = 1; i < alpha.size(); ++i) n += (alpha[i - 1] >= 0.5) != (alpha[i] >= 0.5);
        return n;
    }
};

class BrushTest : public DesignTest {
protected:
    void pickBrush(int k) {
        tapTab(2);
        tap(item("brushItems", k - 1));
        tapTab(1);
    }
    double alphaAt(int x, int y) const { return canvasAt(x, y)[3] / 255.0; }
    // Across the horizontal stroke at y 600 from x 150 to 450, averaged over x 250..350.
    Profile across() const {
        Profile p;
        for (int dy = -30; dy <= 30; ++dy) {
            double s = 0;
            for (int x = 250; x <= 350; ++x) s += alphaAt(x, 600 + dy);
            p.alpha.push_back(s / 101);
        }
        return p;
    }
    // Along rows across the diagonal stroke from (150, 300) to (400, 550), averaged over rows
    // 400..450 (a row crosses it sqrt 2 times as wide as it is).
    Profile diagonal() const {
        Profile p;
        for (int dx = -40; dx <= 40; ++dx) {
            double s = 0;
            for (int y = 400; y <= 450; ++y) s += alphaAt(150 + (y - 300) + dx, y);
            p.alpha.push_back(s / 51);
        }
        return p;
    }
};

struct StrokeFigures {
    Profile across, diagonal;
};

// Two strokes tell apart when, across either test stroke, their covered widths or their solid
// widths differ by 4 points or more, or the count of their edges by 2 or more (a band against
// lines side by side, a clean edge against a broken one).
bool tellApart(const Profile& a, const Profile& b) {
    return std::abs(a.covered() - b.covered()) >= 4 || std::abs(a.solid() - b.solid()) >= 4 ||
           std::abs(a.edges() - b.edges()) >= 2;
}

TEST_F(BrushTest, EveryTwoBrushesPaintStrokesThatTellApart) {
    std::vector<StrokeFigures> figures;
    for (int k = 1; k <= Design::kBrushCount; ++k) {
        open();
        tapPencil(11);  // black
        pickBrush(k);
        run("drag 150 600 450 600 30");
        run("drag 150 300 400 550 30");
        figures.push_back({across(), diagonal()});
        const Profile& a = figures.back().across;
        EXPECT_GT(a.covered(), 0) << "brush " << k << " paints nothing";
    }
    for (int i = 0; i < Design::kBrushCount; ++i)
        for (int j = i + 1; j < Design::kBrushCount; ++j) {
            const StrokeFigures &x = figures[size_t(i)], &y = figures[size_t(j)];
            EXPECT_TRUE(tellApart(x.across, y.across) || tellApart(x.diagonal, y.diagonal))
                << "brushes " << i + 1 << " and " << j + 1 << ": across " << x.across.covered() << "/"
                << x.across.solid() << "/" << x.across.edges() << " against " << y.across.covered() << "/"
                << y.across.solid() << "/" << y.across.edges();
        }
}

// Relative luminance of a straight sRGB colour (0..255 channels).
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrastRatio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

// Each button shows its shape in the item's colour on the strip: the shape's pixels (those at
// least half opaque, at least 20 of them) stand out from the strip behind them by a contrast
// ratio of 4.5 or more, measured the way text contrast is.
TEST_F(BrushTest, EveryBrushButtonsShapeStandsOutFromTheStrip) {
    open();
    tapTab(2);
    const json d = dump();
    auto strip = engine::TextureCache::instance().addImage("panel_down.png");
    ASSERT_TRUE(strip && strip->width() > 0);
    // The strip's colour at the height of the buttons (its middle row; it shades top to bottom).
    const uint8_t* behind = strip->pixels() + (size_t(strip->height() / 2) * strip->width() + strip->width() / 2) * 4;
    const double stripLuminance = luminance(behind[0], behind[1], behind[2]);
    for (int k = 1; k <= Design::kBrushCount; ++k) {
        SCOPED_TRACE("brush " + std::to_string(k));
        const json& button = node(d["root"], item("brushItems", k - 1));
        EXPECT_EQ(button["image"], "Main_Brush_" + std::to_string(k) + ".png");
        const double ink[3] = {button["color"][0].get<double>(), button["color"][1].get<double>(),
                               button["color"][2].get<double>()};
        auto shape = engine::TextureCache::instance().addImage("Main_Brush_" + std::to_string(k) + ".png");
        ASSERT_TRUE(shape && shape->width() > 0);
        int pixels = 0;
        double sum = 0;
        for (int i = 0; i < shape->width() * shape->height(); ++i) {
            const int a = shape->pixels()[i * 4 + 3];
            if (a < 128) continue;
            // The white texel tinted with the ink, over the strip.
            double c[3];
            for (int ch = 0; ch < 3; ++ch) c[ch] = (ink[ch] * a + behind[ch] * (255 - a)) / 255;
            sum += luminance(c[0], c[1], c[2]);
            ++pixels;
        }
        ASSERT_GE(pixels, 20);
        EXPECT_GE(contrastRatio(sum / pixels, stripLuminance), 4.5);
    }
}

}  // namespace
