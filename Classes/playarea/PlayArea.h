#pragma once
// The salon play area: one implementation, parameterised by a character record, behind the
// four character variants that character selection opens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Beard.h"
#include "CharacterRecord.h"
#include "Stroke.h"
#include "ToolTable.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"  // held by Ptr members: clang needs the whole type
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Animate;
class Animation;
class Menu;
class MenuItem;
class MenuItemImage;
class ParticleSystem;
class Sprite;
class StateWriter;
class Texture2D;
class Touch;
}  // namespace engine
class MenuPanel;

inline constexpr int kWaterDropCount = 5;
inline constexpr int kBubbleCount = 20;
inline constexpr float kIdleFaceInterval = 8.0f;  // seconds between blinks

class PlayArea : public engine::Layer {
public:
    ~PlayArea() override;

    bool init() override;
    std::string className() const override { return record_.variantName; }
    void describeState(engine::StateWriter& out) const override;
    const CharacterRecord& record() const { return record_; }

    // Sets one of the tool-selection members (a tool's flag by its name in the tool table,
    // `colourMode`, `pickedColour`, `shapingToolPicked`) by its name, as the tool bar would.
    // Returns false, changing nothing, for any other name.
    bool setToolFlag(std::string_view member, int value);

    void keyBackClicked() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // Hair
    void setCharacterHair();
    void setCharacterShortHair();

    // Face and star
    void normal_animation();
    void happy_animation();
    void smile();
    void sad_animation();
    void blow_animation();
    void Set_StarAnimation();
    void Run_StarAnimation(float x, float y);
    void Star_Hide();

    // Washing
    void remove_bubble();
    void scale_bubble();

    // Hair styles
    void Curly_Stright_Blow_Animation();
    float changingAngleAccordingToCoordinateSystem(engine::Vec2 from, engine::Vec2 to, float angle);

    // Buttons and panels
    void menu_selection(engine::Ref* sender);
    void product_selection(engine::Ref* sender);
    void Haircolor_Pannel_Action(engine::Ref* sender);
    void wear_dress(engine::Ref* sender);
    void wear_hair(engine::Ref* sender);
    void wear_cap(engine::Ref* sender);
    void wear_goggle(engine::Ref* sender);
    void method_paint(engine::Ref* sender);
    // The character alone, without the salon's controls, beside "Image_Save.png" (Keepsake.cpp).
    bool saveCleanPortrait();

protected:
    explicit PlayArea(const CharacterRecord& record);

    // Geometry and touch
    engine::Size winSize;
    float scaleX = 0, scaleY = 0;
    engine::Vec2 touchPoint;
    engine::Vec2 gesturePointA;
    engine::Vec2 gesturePointB;
    unsigned scissorsSoundId = 0, electricRazorSoundId = 0, showerSoundId = 0;

    // Stage and tools
    int stage = 0;
    // One selection flag per row of the tool table, at the tool's index.
    std::array<int, kToolCount> toolFlags{};
    int showerHeld = 0, spongeHeld = 0, towelHeld = 0;
    int openPanel = 0;
    int colourPanelPage = 0;
    int capAdjustMode = 0, gogglesAdjustMode = 0;
    int colourMode = 0;
    int pickedColour = 0;
    uint8_t shapingToolPicked = 0;
    int combHitCounter = 0;
    int bubbleFadeTicks = 0;

    // Node handles: the scene graph owns the nodes, these only point at them.
    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* eyeWhites = nullptr;
    engine::Sprite* rightEyeball = nullptr;
    engine::Sprite* leftEyeball = nullptr;
    engine::Sprite* eyelids = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* hairArea = nullptr;
    engine::Sprite* wornHair = nullptr;
    engine::Sprite* dress = nullptr;
    engine::Sprite* cap = nullptr;
    engine::Sprite* goggles = nullptr;

    engine::Menu* topMenu = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::Menu* stageMenu = nullptr;
    engine::MenuItemImage* previousItem = nullptr;
    engine::MenuItemImage* nextItem = nullptr;
    engine::Menu* paintMenu = nullptr;
    engine::MenuItemImage* paintItem = nullptr;

    engine::Menu* toolBar1 = nullptr;
    engine::Menu* toolBar2 = nullptr;
    engine::Menu* toolBar3 = nullptr;
    // The bar item of every row of the tool table, at the tool's index.
    std::array<engine::MenuItemImage*, kToolCount> toolItems{};
    engine::MenuItemImage* colourBottleItem = nullptr;
    engine::Menu* dressUpBar = nullptr;
    engine::MenuItemImage* hairButton = nullptr;
    engine::MenuItemImage* clothesButton = nullptr;
    engine::MenuItemImage* capButton = nullptr;
    engine::MenuItemImage* gogglesButton = nullptr;

    engine::Menu* adjustMenu = nullptr;
    engine::MenuItemImage* zoomInItem = nullptr;
    engine::MenuItemImage* zoomOutItem = nullptr;
    engine::MenuItemImage* rotateRightItem = nullptr;
    engine::MenuItemImage* rotateLeftItem = nullptr;
    engine::Sprite* closeButton = nullptr;

    MenuPanel* colourPanel = nullptr;
    std::array<engine::MenuItemImage*, kSwatchCount> colourSwatches{};
    MenuPanel* dressPanel = nullptr;
    std::array<engine::MenuItemImage*, 5> dressThumbs{};
    MenuPanel* hairPanel = nullptr;
    std::array<engine::MenuItemImage*, 5> hairThumbs{};
    MenuPanel* capPanel = nullptr;
    std::array<engine::MenuItemImage*, 6> capThumbs{};
    MenuPanel* gogglesPanel = nullptr;
    std::array<engine::MenuItemImage*, 6> gogglesThumbs{};

    engine::Sprite* platform = nullptr;
    engine::Sprite* shower = nullptr;
    engine::Sprite* sponge = nullptr;
    engine::Sprite* towel = nullptr;
    engine::ParticleSystem* showerParticles = nullptr;
    std::array<engine::Sprite*, kWaterDropCount> waterDrops{};
    std::array<engine::Sprite*, kBubbleCount> shampooBubbles{};

    engine::Sprite* touchProbe = nullptr;
    engine::Sprite* touchProbeLarge = nullptr;
    engine::Sprite* colourSprayAnim = nullptr;
    // Kept alive while remembered: the piece leaves the scene by itself once it has fallen.
    engine::Ptr<engine::ParticleSystem> cutParticles;
    engine::Ptr<engine::Texture2D> cutTexture;

    // The picture of the tool at work under the finger, and the colour spray's mist on it.
    engine::Sprite* toolInHand = nullptr;
    engine::Sprite* toolInHandMist = nullptr;
    engine::Sprite* toolInHandMistHalo = nullptr;
    const char* toolInHandName = "";  // the selection member of the tool shown, "" for none

    engine::Sprite* starSprite = nullptr;
    engine::Ptr<engine::Animation> starAnimation;
    engine::Ptr<engine::Animate> starAnimate;

    // The strands, their stubs and what each remembers.
    Beard beard;

private:
    // Assembly, in creation order (rows of the salon's node table).
    void addCharacter();      // background, top menu, probes, body, face, worn items
    void addWashingStage();   // cap, water drops, bubbles, platform, close button, stage arrows,
                              // washing tools, shower particles
    void addToolBars();       // the three tool bars, the dress-up bar and the adjust menu
    void addItemPanels();
    void addPaintButton();
    void addToolInHand();     // the picture of the tool at work, hidden until a finger is down
    void startIdleFace();

    // Design point (x, y) in window points.
    engine::Vec2 design(float x, float y) const { return {x * scaleX, y * scaleY}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    engine::Vec2 design(LayoutPoint p) const { return design(p.x, p.y); }
    // The uniform base scale.
    float baseScale() const { return (scaleX + scaleY) / 2; }
    // A sprite from `file`, named after its member, added to the scene at `z`.
    engine::Sprite* addSprite(const std::string& member, const std::string& file, engine::Vec2 at,
                              int z);
    engine::Ptr<engine::MenuItemImage> makeItem(const std::string& member, const std::string& file,
                                                void (PlayArea::*callback)(engine::Ref*), int tag);
    // Replaces a face part's image through the texture cache.
    void showFaceImage(engine::Sprite* part, const char* stem);

    // Touch handling (TouchBegan.cpp, TouchMoved.cpp, TouchEnded.cpp, Washing.cpp).
    // The touch of a set that the handlers use, in window points; false for an empty set.
    bool takeTouchPoint(const std::vector<engine::Touch*>& touches);
    void hideDragButtons();
    void dismissPanels();
    void dragAccessory();
    void trackEyes();
    void runToolChain();
    void putWashingToolsBack();
    // The picture of the tool that takes the finger's moves, at the finger; hidden when no
    // tool does (ToolInHand.cpp).
    void showToolInHand();
    void hideToolInHand();
    void reactToFinishedStroke();
    // Returns false when the towel is on a water drop: the rest of the move is skipped.
    bool towelMoved();
    void showerMoved();
    void spongeMoved();

    // Stages, tool bar, panels and wardrobe ---------------------------------------------
    // Press feedback and tool state shared by the buttons (Buttons.cpp).
    void playClick() const;
    // Scale-to `low` then back to `rest`, each `step` seconds, after stopping what ran.
    void bounce(engine::Node* button, float low, float rest, float step);
    // The endless pulse that marks the selected tool.
    void pulse(engine::Node* tool);
    // Stops the pulse or bounce of every tool-bar item and gives it its resting size back.
    void stopToolBarItems();
    void clearToolFlags();
    // An arrow enabled at full opacity, or disabled and dimmed.
    static void setArrowEnabled(engine::MenuItem* arrow, bool enabled);
    // A one-shot particle burst at design point `at`, on top of everything.
    void addBurst(const char* plist, engine::Vec2 at);
    // The stage arrows (Stages.cpp): `forward` is the next arrow.
    void stepStage(bool forward);
    // Tools and dress-up buttons (ToolBar.cpp).
    void selectTool(const ToolRow& tool, engine::Node* item);
    void openColourPanel();
    void openDressUpPanel(int tag, engine::Node* button);
    // Zoom and turn the worn cap or goggles (AdjustButtons.cpp).
    void adjustAccessory(int tag);
    // Colour panel paging (ColourPanel.cpp).
    void pageColourPanel(bool forward);

    // Grooming tools (ToolEffects.cpp): the touch as the tools see it, and what they cause
    // around the beard.
    bool toolActive(Tool tool) const { return toolFlags[toolIndex(tool)] == 1; }
    // The first selected tool of the table's chain, the one that takes the finger's moves;
    // null when none is selected.
    const ToolRow* toolAtWork() const;
    Stroke stroke() const;
    class Effects final : public ToolEffects {
    public:
        explicit Effects(PlayArea& salon) : salon_(salon) {}
        void face(FaceLook look) override;
        void cutSound(CutSound sound) override;
        void pickUpClipping(int strand) override;
        void dropClipping(int strand, float scaleX, float scaleY) override;
        void star(engine::Vec2 at) override;
        void prepareStyles() override;
        engine::Ptr<engine::Texture2D> image(const std::string& file) override;

    private:
        PlayArea& salon_;
    };
    Effects effects_{*this};

    const CharacterRecord& record_;
};

class playarea_charcater1 : public PlayArea {
public:
    playarea_charcater1() : PlayArea(kCharacter1) {}
    static engine::Ptr<playarea_charcater1> create();
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character2 : public PlayArea {
public:
    playarea_character2() : PlayArea(kCharacter2) {}
    static engine::Ptr<playarea_character2> create();
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character3 : public PlayArea {
public:
    playarea_character3() : PlayArea(kCharacter3) {}
    static engine::Ptr<playarea_character3> create();
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character4 : public PlayArea {
public:
    playarea_character4() : PlayArea(kCharacter4) {}
    static engine::Ptr<playarea_character4> create();
    static engine::Ptr<engine::Scene> scene();
};
