#pragma once
// The salon play area: one implementation, parameterised by a character record, behind the
// four character variants that character selection opens. It is made of parts that each own
// their nodes and state (the face, the washing station, the tool selection, the tool bars, the
// colour panel, the wardrobe, the stage rail, the scene buttons); the play area builds them in
// the order they are drawn and routes the touches and the buttons' presses between them.
#include <string>
#include <string_view>
#include <vector>

#include "Beard.h"
#include "CharacterRecord.h"
#include "ColourPanel.h"
#include "Face.h"
#include "SalonButtons.h"
#include "SalonContext.h"
#include "SoundPlayer.h"
#include "StageRail.h"
#include "Stroke.h"
#include "ToolBars.h"
#include "ToolInvitation.h"
#include "ToolSelection.h"
#include "TouchProbes.h"
#include "Wardrobe.h"
#include "WashingStation.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"  // held by Ptr members: clang needs the whole type
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
class StateWriter;
class Touch;
}  // namespace engine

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
    bool setToolFlag(std::string_view member, int value) { return selection_.set(member, value); }

    void keyBackClicked() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // The buttons' presses: the back button and the stage arrows; the tool bars, the dress-up
    // bar and the adjust buttons; a colour swatch; the paint button.
    void menu_selection(engine::Ref* sender);
    void product_selection(engine::Ref* sender);
    void Haircolor_Pannel_Action(engine::Ref* sender);
    void method_paint(engine::Ref* sender);
    // The character alone, without the salon's controls, beside "Image_Save.png" (Keepsake.cpp).
    bool saveCleanPortrait();

    // The parts, for driving one of them as a player cannot with a finger.
    CharacterFace& face() { return face_; }
    WashingStation& washing() { return washing_; }
    ToolSelection& selection() { return selection_; }
    ColourPanel& colourPanel() { return colourPanel_; }
    Wardrobe& wardrobe() { return wardrobe_; }
    StageRail& rail() { return rail_; }
    Beard& beard() { return beard_; }
    OpenPanel openPanel() const { return openPanel_; }
    void setOpenPanel(OpenPanel panel) { openPanel_ = panel; }
    engine::Sprite* closeButton() const { return closeButton_; }

protected:
    explicit PlayArea(const CharacterRecord& record);

private:
    // The touch of a set that the handlers use, in window points; false for an empty set.
    bool takeTouchPoint(const std::vector<engine::Touch*>& touches);
    void dismissPanels();
    // One finger drags the accessory being adjusted, two pinch and turn it; true if it moved.
    bool moveAccessory(const std::vector<engine::Touch*>& touches, engine::Vec2 p);
    void runToolChain();
    void reactToFinishedStroke();
    void stepStage(bool forward);
    void selectTool(const ToolRow& tool, engine::Node* item);
    void openColourPanel();
    void openDressUpPanel(int tag, engine::Node* button);
    // Stops the pulse or bounce of every tool-bar and dress-up item.
    void stopToolBarItems();
    // After a pick, a stage step or a washing tool taken (ToolBarHints.cpp): the ring goes
    // behind the tool picked now, or away, and the strokes counted for the invitation start
    // again.
    void toolBarChanged();
    // A bar of tools on screen and nothing at work: a stroke then counts for the invitation.
    bool nothingAtWork() const;
    void strokeBegan();
    void strokeMoved(bool lifted);
    Stroke stroke() const { return probes_.stroke(gesture_); }

    // What the grooming tools cause around the beard: the face, the cut sounds, the falling
    // clippings, the oil's star, the style animations (ToolEffects.cpp).
    class Effects final : public ToolEffects {
    public:
        explicit Effects(PlayArea& salon) : salon_(salon) {}
        void face(FaceLook look) override;
        void toolSound(Tool tool) override;
        void worked(Tool tool) override;
        void grew(Tool tool) override;
        // The colour spray coloured strands: it hisses until the finger lifts.
        void sprayed();
        // The finger lifted: every working loop stops.
        void stopWorking();
        void pickUpClipping(int strand) override;
        void dropClipping(int strand, float scaleX, float scaleY) override;
        void star(engine::Vec2 at) override;
        void prepareStyles() override;
        engine::Ptr<engine::Texture2D> image(const std::string& file) override;
        void describeState(engine::StateWriter& out) const;
        // The last sound of each tool, at the tool's index (0 for none).
        const std::array<unsigned, kToolCount>& soundIds() const { return soundIds_; }

    private:
        PlayArea& salon_;
        std::array<unsigned, kToolCount> soundIds_{};
        std::array<sounds::HeldSound, kToolCount> workLoops_;
        std::array<sounds::StepSound, kToolCount> steps_, growths_;
        sounds::HeldSound sprayLoop_;
        // Kept alive while remembered: the piece leaves the scene by itself once it has fallen.
        engine::Ptr<engine::ParticleSystem> cutParticles_;
        engine::Ptr<engine::Texture2D> cutTexture_;
    };

    const CharacterRecord& record_;
    SalonContext ctx_;
    Gesture gesture_;
    Beard beard_;
    SalonButtons buttons_{ctx_};
    TouchProbes probes_{ctx_};
    CharacterFace face_{ctx_};
    WashingStation washing_{ctx_};
    ToolSelection selection_{ctx_};
    ToolBars bars_{ctx_};
    ToolInvitation invitation_;
    ColourPanel colourPanel_{ctx_};
    Wardrobe wardrobe_{ctx_};
    StageRail rail_{ctx_};
    engine::Sprite* closeButton_ = nullptr;
    OpenPanel openPanel_ = OpenPanel::None;
    bool accessoryLifted_ = false;  // a worn accessory moved in this touch (its lift was heard)
    Effects effects_{*this};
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
