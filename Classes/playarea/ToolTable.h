#pragma once
// The grooming tools of the three tool bars, written once: the bars build their items from
// this table (each row names its bar and its place on it), the touch chain asks it which tool
// takes a move, the flags (by name, in the dump and when cleared) follow its rows, and the
// asset baker draws the bar icons and the pictures in the hand from it. It includes nothing
// of the engine.
#include <array>
#include <cstddef>

#include "AssetNames.h"
#include "Sounds.h"
#include "ToolPictures.h"

// In the order of the rows below; a tool's flag and item are found at its index.
enum class Tool { Dryer, Comb, Scissors, Oil, Roller, Straightener, ElectricRazor, Razor };

inline constexpr int kToolBarCount = 3;
inline constexpr int kToolBarSlots = 3;  // items side by side on one bar
// The first bar item's tag; the others follow bar by bar, slot by slot.
inline constexpr int kFirstToolTag = 201;
constexpr int barItemTag(int bar, int slot) { return kFirstToolTag + bar * kToolBarSlots + slot; }

// What a tool sounds like while it works, beside the sound of every move: a loop from the
// first move that changes a strand until the finger lifts, a short sound for each such move
// (limited in rate), and one when a strand grows. Sound::None: nothing.
struct WorkSounds {
    Sound loop = Sound::None;
    Sound step = Sound::None;
    Sound grown = Sound::None;
};

struct ToolRow {
    Tool tool;
    int bar, slot;          // where its item stands: the bar (0 to 2) and the place on it, from the left
    const char* flag;       // the selection flag's name, in the dump and for scripts
    const char* item;       // the bar item's name
    const char* image;      // the bar item's image
    Sound sound;            // what every move of it sounds like, working or not (Sound::None: nothing)
    WorkSounds working;     // what it sounds like while it changes strands
    int chainPlace;         // the first selected tool in this order takes the move
    bool shapesStrands;     // picking it rebuilds the strands' style animations on the next drag
    bool cuts;              // the face answers the finger's lift as it answers a cut
    const ToolPicture* picture;  // drawn under the finger while the tool works (none: nothing drawn)

    constexpr int tag() const { return barItemTag(bar, slot); }
};

// Rows in the order the dump shows the flags.
inline constexpr std::array<ToolRow, 8> kTools = {{
    {Tool::Dryer, 0, 0, "dryerActive", "dryerItem", "hair-dryer.png", Sound::None, {.loop = Sound::DryerWhirr}, 1, false, false, &kDryerInHand},
    {Tool::Comb, 0, 1, "combActive", "combItem", "comb.png", Sound::None, {.step = Sound::CombZip}, 0, false, false, &kCombInHand},
    {Tool::Scissors, 1, 2, "scissorsActive", "scissorsItem", "sccissor.png", Sound::Snip, {}, 2, false, true,
     &kScissorsInHand},
    {Tool::Oil, 1, 1, "oilActive", "oilItem", "oil_bottle.png", Sound::None, {.step = Sound::OilGlug, .grown = Sound::OilSparkle}, 5, false, false, &kOilInHand},
    {Tool::Roller, 2, 1, "rollerActive", "rollerItem", "roller.png", Sound::None, {.step = Sound::RollerTwirl}, 6, true, false, &kRollerInHand},
    {Tool::Straightener, 2, 0, "straightenerActive", "straightenerItem", "straitner.png", Sound::None, {.loop = Sound::StraightenerSizzle}, 7, true, false,
     &kStraightenerInHand},
    {Tool::ElectricRazor, 0, 2, "electricRazorActive", "electricRazorItem", "electric_razor.png", Sound::Snip, {.loop = Sound::ElectricRazorBuzz}, 3,
     false, true, &kElectricRazorInHand},
    {Tool::Razor, 1, 0, "razorActive", "razorItem", "razor.png", Sound::None, {.step = Sound::RazorScrape}, 4, false, true, &kRazorInHand},
}};
inline constexpr int kToolCount = int(kTools.size());

// The last place of the last bar: the colour bottle, which opens the colour panel instead of
// being a tool in the hand; its spray hisses while it colours strands.
struct BarButton {
    int bar, slot;
    const char* item;
    const char* image;
    Sound loop;
    constexpr int tag() const { return barItemTag(bar, slot); }
};
inline constexpr BarButton kColourBottle{2, 2, "colourBottleItem", "colour_bottle.png", Sound::SprayHiss};
inline constexpr int kLastToolTag = kFirstToolTag + kToolCount - 1;

constexpr size_t toolIndex(Tool tool) { return size_t(tool); }
constexpr const ToolRow& toolRow(Tool tool) { return kTools[toolIndex(tool)]; }

// The row of the item tagged `tag`; null for a tag of no tool.
constexpr const ToolRow* toolWithTag(int tag) {
    for (const ToolRow& row : kTools)
        if (row.tag() == tag) return &row;
    return nullptr;
}

// The row standing at `slot` of `bar`; null for the colour bottle's place or an empty one.
constexpr const ToolRow* toolAt(int bar, int slot) { return toolWithTag(barItemTag(bar, slot)); }

// The tools in the order they are asked to take a move.
inline constexpr std::array<Tool, kToolCount> kToolChain = [] {
    std::array<Tool, kToolCount> chain{};
    for (const ToolRow& row : kTools) chain[size_t(row.chainPlace)] = row.tool;
    return chain;
}();

static_assert([] {
    for (size_t i = 0; i < kTools.size(); ++i) {
        if (toolIndex(kTools[i].tool) != i) return false;
        if (kTools[i].bar < 0 || kTools[i].bar >= kToolBarCount) return false;
        if (kTools[i].slot < 0 || kTools[i].slot >= kToolBarSlots) return false;
        int places = 0, tags = 0;
        for (const ToolRow& row : kTools) {
            places += row.chainPlace == int(i);
            tags += row.tag() == kFirstToolTag + int(i);
        }
        if (places != 1 || tags != 1) return false;
    }
    return kColourBottle.tag() == kLastToolTag + 1;
}(), "every tool sits at its own index and its own place on the bars, the places fill the bars from "
     "the first on up to the colour bottle, and every place of the chain has one tool");

static_assert([] {
    for (const ToolRow& row : kTools)
        if (!assets::listed(row.image)) return false;
    return assets::listed(kColourBottle.image);
}(), "every bar item's image is a name of the asset list (AssetNames.h)");

static_assert([] {
    for (const ToolRow& row : kTools) {
        if (row.working.loop != Sound::None && !loops(row.working.loop)) return false;
        for (Sound once : {row.sound, row.working.step, row.working.grown})
            if (loops(once)) return false;
    }
    return loops(kColourBottle.loop);
}(), "a tool's working loop and the colour spray's are loops (Sounds.h), and every sound a move or a "
     "step plays once is a one-shot: a loop played there would go on with nothing to stop it");
