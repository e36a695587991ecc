#pragma once
// The grooming tools as functions of the beard, the stroke and the effects they cause: one
// move of the finger with the tool in the hand.
#include "Beard.h"
#include "Stroke.h"
#include "ToolTable.h"

using ToolMove = void (*)(Beard& beard, const Stroke& stroke, ToolEffects& effects);

// Cutting.cpp: the tools that change a strand's length.
void scissorsMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void electricRazorMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void razorMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void oilMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);

// Styling.cpp: the tools that restyle strands without changing their length.
void combMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void straightenerMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void rollerMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);
// The comb, as the touch begins: it catches the strands under the probe. `hits` counts catches
// and carries over from touch to touch; the catch that takes it past three is the last.
void catchStrandsWithComb(Beard& beard, const Stroke& stroke, int& hits);

// Dryer.cpp: the blow-dryer's wind, as the touch begins and as it moves.
void dryerWindBegan(Beard& beard, const Stroke& stroke, ToolEffects& effects);
void dryerWindMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects);

// ColourSpray.cpp: strands and stubs under `probe` take the picked colour; whether any did.
bool applyColour(Beard& beard, const engine::Rect& probe, int colour, ToolEffects& effects);

// What a move of the finger does with each tool of the table in the hand.
constexpr ToolMove toolMove(Tool tool) {
    switch (tool) {
        case Tool::Dryer: return dryerWindMoved;
        case Tool::Comb: return combMoved;
        case Tool::Scissors: return scissorsMoved;
        case Tool::Oil: return oilMoved;
        case Tool::Roller: return rollerMoved;
        case Tool::Straightener: return straightenerMoved;
        case Tool::ElectricRazor: return electricRazorMoved;
        case Tool::Razor: return razorMoved;
    }
    return nullptr;
}
