#pragma once
// The album: every picture the player kept, newest first, as thumbnails on a strip of columns
// that scrolls sideways; a tap opens a picture full screen, where a swipe goes to the next or
// the previous one, and holding the bin for two seconds throws the picture away (into the
// platform's trash). Back (the button or the key) closes the picture, then the album.
#include <set>
#include <string>
#include <vector>

#include "NuvScrollview/NuvScroll.h"
#include "SoundPlayer.h"
#include "engine/base/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class Album : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<Album> create();
    bool init() override;
    std::string className() const override { return "Album"; }
    void describeState(engine::StateWriter& w) const override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // Loads the thumbnails of the columns that come into view and lets go of those that leave.
    void refreshThumbnails();

    static constexpr int kRows = 3;
    // Columns loaded beyond each side of the window, so a fling shows no empty frames.
    static constexpr int kColumnsAhead = 1;
    static constexpr float kHoldToDiscard = 2.0f;  // seconds on the bin
    static constexpr float kSwipeDistance = 80;    // points sideways that turn to the next picture

private:
    // ---- The strip of thumbnails (AlbumStrip.cpp) ----
    void buildStrip();
    void removeStrip();
    void columnTapped(engine::Ref* sender);
    void loadColumn(int column);
    void unloadColumn(int column);
    bool columnInView(int column) const;
    void remakeThumbnailsForScale();
    // Under an open picture the strip is hidden and takes no touches; closed, it is back.
    void coverStrip(bool covered);

    // ---- One picture full screen (PictureView.cpp) ----
    void buildPictureView();
    // Shows picture `index` sliding in from `from` (-1, 0, 1); one found unreadable is skipped
    // and the picture open before stays, or the view closes when none is left.
    void openPicture(int index, int from);
    // Shows it, or skips it (false) when it cannot be read.
    bool showPicture(int index, int from);
    void closePicture();
    void startHold();
    void stopHold();
    void discardOpenPicture();
    void pictureDiscarded(const std::string& name);
    // The picture could not be thrown away (the gallery has said why): the bin shakes "no".
    void binRefused();
    // Takes a picture off the list, to be laid out again: where it stood, or -1 if not listed.
    int unlist(const std::string& name);
    // Drops a picture that turned out unreadable from the list (the file stays as it is).
    void skipPicture(std::string name);
    // Builds the strip again for the pictures now listed, scrolled as near as it can be.
    void relayout();

    void goBack();
    void showEmptyIfNone();
    // Where the back menu goes so that the whole button lies inside the window.
    engine::Vec2 backButtonCentre(const engine::Node& button) const;
    bool onEmptyPicture(engine::Vec2 p) const;
    void paintAPicture();

    engine::Size winSize;
    std::vector<std::string> pictures;  // newest first
    std::vector<std::string> skipped;   // found unreadable, left in the folder as they are
    std::string listError;              // why the folder could not be listed, or ""
    int openIndex = -1;                  // the picture shown full screen, or -1
    std::set<int> loadedColumns;
    int thumbnailScale = 1;  // the pixels a point the loaded thumbnails were made at
    engine::Vec2 touchStart;
    bool swiping = false;
    bool emptyPicturePressed = false;  // the finger down now went down on the empty album's picture
    bool holdingBin = false;
    sounds::HeldSound binSound;  // the bin's rising tone while it is held
    bool emptySaid = false;      // the empty album has been heard since it became empty
    bool relayoutPending = false;
    int discarded = 0;
    int binRefusals = 0;  // holds on the bin that threw nothing away

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuItemImage* backButton = nullptr;
    engine::Sprite* emptyPicture = nullptr;
    NuvScroll* strip = nullptr;
    std::vector<engine::MenuItemImage*> columns;

    engine::Node* pictureView = nullptr;
    engine::Sprite* pictureShade = nullptr;
    engine::Sprite* pictureCard = nullptr;
    engine::Sprite* pictureSprite = nullptr;
    engine::Sprite* binButton = nullptr;
    engine::Sprite* binFill = nullptr;
    engine::Sprite* binGlyph = nullptr;
    engine::Sprite* shareButton = nullptr;
};
