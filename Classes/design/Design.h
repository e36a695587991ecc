#pragma once
// The drawing scene: the player paints with a finger over a picture (the salon's snapshot, or
// the blank colouring page) and decorates it with stickers. Paint goes into a transparent
// canvas over the picture, so the eraser uncovers the picture again and never harms it.
//
// Split by concern, all in design/: Design.cpp (assembly, dump, back key), Canvas.cpp (brush,
// pencils, painting), Panels.cpp (the bottom panel, tabs and strips), Stickers.cpp (placing,
// dragging, mirroring and pinching stickers), Touch.cpp (the touch handlers), Save.cpp (keeping
// the drawing in the player's pictures folder), Keepsake.cpp (the framed picture kept),
// Undo.cpp and History.* (undo and redo), Trails.cpp (the trail brushes), PickedMarks.cpp (the
// glows on what is picked), ScrollHint.cpp (the arrow saying the pencil strip scrolls).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Globals.h"
#include "SoundPlayer.h"
#include "design/Brushes.h"
#include "design/DesignTags.h"
#include "engine/base/DesignSpace.h"
#include "design/History.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class RenderTexture;
class Sprite;
class StateWriter;
class Touch;
}  // namespace engine
class NuvScroll;
class NuvScrollingMenu;

// The five strips of the bottom panel. Set each time a drawing scene is made; null once the
// scene that made them is gone.
extern NuvScroll* Paint1_Button_Panel_Menu;
extern NuvScroll* Paint2_Button_Panel_Menu;
extern NuvScroll* Brush_Button_Panel_Menu;
extern NuvScroll* Buttons_Button_Panel_Menu;
extern NuvScroll* Stickers_Button_Panel_Menu;

class Design : public engine::Layer {
public:
    static constexpr int kBrushCount = brushes::kBrushCount;
    // Trail brushes, after the brushes on the same strip.
    static constexpr int kTrailCount = 3;
    static constexpr int kPencilCount = 24;
    static constexpr int kStickersPerCategory = 10;
    static constexpr int kTabCount = 5;
    // What a kept drawing is made over: the salon's picture without its controls.
    static constexpr const char* kPortraitFile = ::kPortraitFile;

    // Opens on "Image_Save.png" when the writable directory holds one, else on the blank page.
    static engine::Ptr<engine::Scene> scene();
    // Opens on the blank page whatever the writable directory holds: for a snapshot that
    // could not be saved, which must not be painted over with an older picture.
    static engine::Ptr<engine::Scene> blankPageScene();
    static engine::Ptr<Design> create(bool savedPicture = true);
    ~Design() override;

    bool init() override;
    std::string className() const override { return "Design"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;
    void keySaveShortcut() override;
    void keyUndoShortcut() override;
    void keyRedoShortcut() override;

    // Pencils and brushes
    void Paint1_Menu_Touch(engine::Ref* sender);
    void Brush_Menu_Touch(engine::Ref* sender);
    // One step of the rainbow; the stamp takes the new colour.
    void Change_Color_Scheduler();

    // Panels
    void Scrolling_Menu_Touch(engine::Ref* sender);
    void Hide_All_Panel();

    // Stickers
    void Buttons_Menu_Touch(engine::Ref* sender);
    void Stickers_Menu_Touch(engine::Ref* sender);

    engine::RenderTexture* paintCanvas() const { return canvas; }

    // Undo and redo (Undo.cpp)
    void undoTouch(engine::Ref* sender);
    void redoTouch(engine::Ref* sender);
    int historySteps() const;
    int undoableSteps() const;
    size_t historyBytes() const;

    // Keeping the drawing (Save.cpp): the keepsake (Keepsake.cpp), kept in the gallery with a
    // flash and a shutter sound.
    void saveDrawing();
    void showDrawingKept();  // the flash and the shutter
    // That picture as PNG bytes (empty when it cannot be made).
    std::vector<uint8_t> composeDrawing();

private:
    Design() = default;

    // Assembly (Canvas.cpp, Panels.cpp)
    void addCanvas();
    void addPencilStrips();
    void addTabs();
    void addBrushStrip();
    void addStickerStrips();
    NuvScroll* addStrip(const char* global, const std::vector<engine::Ptr<engine::MenuItem>>& items);
    engine::Ptr<engine::MenuItemImage> makeItem(const std::string& member, const std::string& file,
                                                void (Design::*callback)(engine::Ref*), int tag);
    std::array<NuvScroll*, 5> strips() const;

    // Keeping (Save.cpp, Keepsake.cpp)
    void addSaveControls();
    // The salon's portrait without controls, laid where the picture lies; null without one.
    engine::Ptr<engine::Sprite> keepsakePortrait() const;
    bool isSticker(const engine::Node* node) const;

    // History (Undo.cpp): each change is announced before it is made, and a step ends with
    // the touch, the sticker placed or the bin.
    void addHistoryControls();
    void willPaint(engine::Vec2 from, engine::Vec2 to);
    void willChangeSticker(int tag);
    void willChangePage();
    void commitStep();
    void showHistory();
    void undoStep();
    void redoStep();
    PaintHistory::StickerLook stickerLook(int tag) const;
    void applyStickerLook(int tag, const PaintHistory::StickerLook& look);
    static engine::Vec2 stickerLanding();

    // Trails (Trails.cpp)
    void addTrailItems(std::vector<engine::Ptr<engine::MenuItem>>& strip, engine::Color3B ink);
    bool selectTrail(int n);  // 1..kTrailCount; false for any other
    float trailSpacing() const;
    void paintTrail(engine::Vec2 current, engine::Vec2 previous);

    // What is picked (PickedMarks.cpp)
    void addPickedMarks();
    void markButton(engine::Sprite* mark, engine::MenuItemImage* button);
    void markPencil(int n);
    void markBrush(engine::MenuItemImage* button);
    void markTab(int t);
    void showPaintColour(engine::Color3B colour);

    // The arrow saying the pencil strip scrolls (ScrollHint.cpp)
    void addPencilScrollHint();
    bool pencilsBeyondRightEdge() const;
    void showPencilScrollHint();

    // Painting (Canvas.cpp)
    void paintDot(engine::Vec2 at);
    void paintStroke(engine::Vec2 current, engine::Vec2 previous);
    void stamp(engine::Vec2 at);

    // Stickers (Stickers.cpp)
    void placeSticker(const char* format, int k);
    void selectStickerAt(engine::Vec2 p);
    engine::Sprite* selectedStickerSprite() const;
    void pinchSticker(engine::Sprite* sticker, const std::vector<engine::Touch*>& touches);
    void dragSticker(engine::Sprite* sticker, const engine::Touch* touch);
    void clearPage();

    float sx() const { return engine::DesignSpace(winSize).scaleX(); }
    float sy() const { return engine::DesignSpace(winSize).scaleY(); }
    float baseScale() const { return engine::DesignSpace(winSize).baseScale(); }
    void playClick();

    bool useSavedPicture = true;

    // Geometry and touch
    engine::Size winSize;
    engine::Vec2 touchPoint;
    int touchMode = 1;

    // Canvas and brush
    engine::Sprite* picture = nullptr;
    engine::RenderTexture* canvas = nullptr;
    engine::Sprite* brushStamp = nullptr;
    engine::Color3B pencilColour{255, 0, 0};
    int multicolourOn = 0;
    engine::Color3B rainbowColour{255, 0, 0};
    int rainbowPhase = 1;
    std::array<engine::MenuItemImage*, kBrushCount> brushItems{};
    std::array<engine::MenuItemImage*, kTrailCount> trailItems{};
    int trailShape = 0;      // the trail brush in use (1..kTrailCount), 0 for a brush of bands
    float trailCarry = 0;    // the finger's way since the trail's last shape
    std::array<engine::MenuItemImage*, kPencilCount> pencilColourItems{};
    std::array<engine::MenuItemImage*, kPencilCount> pencilItems{};
    // What the dump shows of the painting: stamps drawn since the scene began, and where the
    // last stroke segment put its first stamp.
    int stampCount = 0;
    engine::Vec2 segmentFirstStamp;

    // Panels and stickers
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* panelDown = nullptr;
    engine::Sprite* homeButton = nullptr;
    std::array<engine::MenuItemImage*, kTabCount> tabItems{};
    NuvScrollingMenu* tabMenu = nullptr;
    std::array<engine::MenuItemImage*, kStickersPerCategory> clipArtItems1{};
    std::array<engine::MenuItemImage*, kStickersPerCategory> clipArtItems2{};
    int selectedSticker = 0;

    // What painting and the stickers sound like (Canvas.cpp, Stickers.cpp): the scribble of the
    // tool in use while the finger paints, a sticker's turn and stretch at most so often.
    Sound paintSound() const;
    sounds::HeldSound paintLoop;
    sounds::StepSound flipSound;
    sounds::StepSound pinchSound{sounds::kPinchGap};
    bool brushPicked = false;  // a brush or trail was picked: painting sounds like a brush
    int stickerCount = 0;
    // Keeping the drawing
    engine::Sprite* saveButton = nullptr;
    engine::Sprite* saveFlash = nullptr;
    int savedDrawings = 0;
    // A touch that began on the save button paints nothing until it lifts.
    bool touchOnSaveButton = false;

    // The glows behind the chosen pencil, brush or trail, and tab
    engine::Sprite* pencilMark = nullptr;
    engine::Sprite* brushMark = nullptr;
    engine::Sprite* tabMark = nullptr;
    engine::Sprite* pencilScrollHint = nullptr;

    // The drawing's history and its buttons
    std::unique_ptr<PaintHistory> history_;
    engine::Menu* historyMenu = nullptr;
    engine::MenuItemImage* undoItem = nullptr;
    engine::MenuItemImage* redoItem = nullptr;

    // The strips this scene made, for clearing the globals when it goes.
    std::array<NuvScroll*, 5> ownStrips_{};
};
