#pragma once
// The grooming tools of the three tool bars, written once: the bars build their items from
// this table, the touch chain asks it which tool takes a move, and the flags (by name, in the
// dump and when cleared) follow its rows.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "ToolPictures.h"
#include "Tools.h"

// In the order of the rows below; a tool's flag and item are found at its index.
enum class Tool { Dryer, Comb, Scissors, Oil, Roller, Straightener, ElectricRazor, Razor };

struct ToolRow {
    Tool tool;
    int tag;                // the item's tag; the bars stand in tag order
    const char* flag;       // the selection flag's name, in the dump and for scripts
    const char* item;       // the bar item's name
    const char* image;      // the bar item's image
    ToolMove move;          // what a move of the finger does with the tool in the hand
    int chainPlace;         // the first selected tool in this order takes the move
    bool shapesStrands;     // picking it rebuilds the strands' style animations on the next drag
    bool cuts;              // the face answers the finger's lift as it answers a cut
    const ToolPicture* picture;  // drawn under the finger while the tool works (none: nothing drawn)
};

// Rows in the order the dump shows the flags.
inline constexpr std::array<ToolRow, 8> kTools = {{
    {Tool::Dryer, 201, "dryerActive", "dryerItem", "hair-dryer.png", dryerWindMoved, 1, false, false, &kDryerInHand},
    {Tool::Comb, 202, "combActive", "combItem", "comb.png", combMoved, 0, false, false, &kCombInHand},
    {Tool::Scissors, 206, "scissorsActive", "scissorsItem", "sccissor.png", scissorsMoved, 2, false, true, &kScissorsInHand},
    {Tool::Oil, 205, "oilActive", "oilItem", "oil_bottle.png", oilMoved, 5, false, false, &kOilInHand},
    {Tool::Roller, 208, "rollerActive", "rollerItem", "roller.png", rollerMoved, 6, true, false, &kRollerInHand},
    {Tool::Straightener, 207, "straightenerActive", "straightenerItem", "straitner.png", straightenerMoved, 7, true,
     false, &kStraightenerInHand},
    {Tool::ElectricRazor, 203, "electricRazorActive", "electricRazorItem", "electric_razor.png", electricRazorMoved, 3,
     false, true, &kElectricRazorInHand},
    {Tool::Razor, 204, "razorActive", "razorItem", "razor.png", razorMoved, 4, false, true, &kRazorInHand},
}};
inline constexpr int kToolCount = int(kTools.size());
inline constexpr int kFirstToolTag = 201, kLastToolTag = 208;

constexpr size_t toolIndex(Tool tool) { return size_t(tool); }
constexpr const ToolRow& toolRow(Tool tool) { return kTools[toolIndex(tool)]; }

// The row of the item tagged `tag`; null for a tag of no tool.
constexpr const ToolRow* toolWithTag(int tag) {
    for (const ToolRow& row : kTools)
        if (row.tag == tag) return &row;
    return nullptr;
}

// The tools in the order they are asked to take a move.
inline constexpr std::array<Tool, kToolCount> kToolChain = [] {
    std::array<Tool, kToolCount> chain{};
    for (const ToolRow& row : kTools) chain[size_t(row.chainPlace)] = row.tool;
    return chain;
}();

static_assert([] {
    for (size_t i = 0; i < kTools.size(); ++i) {
        if (toolIndex(kTools[i].tool) != i) return false;
        int places = 0, tags = 0;
        for (const ToolRow& row : kTools) {
            places += row.chainPlace == int(i);
            tags += row.tag == kFirstToolTag + int(i);
        }
        if (places != 1 || tags != 1) return false;
    }
    return true;
}(), "every tool sits at its own index, every tag from the first to the last has a tool, and every place of the chain one");
