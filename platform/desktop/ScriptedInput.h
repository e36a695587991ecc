#pragma once
// Scripted window input for tests: lines that become real SDL events pushed into the
// window's queue, so the whole way from the platform event to the game is exercised.
//
//   frames N             let N frames pass
//   tap X Y              mouse button down, then up, where design point (X, Y) shows
//   down X Y / move X Y / up X Y      the mouse button at a design point
//   finger down|move|up ID X Y        a touch-screen finger at a design point
//   wheel X Y N          the mouse wheel turned N notches (+ away, - towards) over a design point
//   key escape|backspace|ctrl+s|f11|alt+enter    a key press
//   focus lost|gained / minimise / restore     what the window manager would say
//   resize W H           the window's new size in window pixels
//   screenshot FILE      the window's picture after the next frame, as PNG
//   window-state FILE    the window as SDL has it after the next frame (flags, sizes, the
//                        content scale) as JSON
//   quit                 close the window
//
// Design points are window points as the game uses them (768 x 1024, origin bottom-left).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

struct SDL_Window;

namespace desktop {

struct ScriptedAction {
    enum class Kind { Frames, Tap, MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Wheel,
                      Key, FocusLost, FocusGained, Minimise, Restore, Resize, Screenshot, WindowState, Quit };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;  // design point, or the size for Resize
    long count = 0;      // Frames: how many; fingers: the id; Wheel: the notches
    std::string text;    // Key: the key name; Screenshot: the file
};

// The actions of a script; nullopt with `error` naming the line when one is malformed.
std::optional<std::vector<ScriptedAction>> parseScriptedInput(const std::string& text, std::string& error);

// A script played into a window, frame by frame: the actions due are forged into SDL events
// and pushed into the window's queue, where the window handles them as the player's own.
class ScriptedInput {
public:
    ScriptedInput() = default;  // no script: every frame passes untouched
    explicit ScriptedInput(std::vector<ScriptedAction> actions) : actions_(std::move(actions)) {}
    // The script in `file`; nullopt with `error` saying why (unreadable, or which line is wrong).
    static std::optional<ScriptedInput> load(const std::string& file, std::string& error);

    // Where a design point shows in the window, in window points (origin top-left).
    using WindowPointOf = std::function<engine::Vec2(float x, float y)>;
    // One frame's actions, up to the next wait: events pushed for `window`; resizes done; the
    // pictures and window states asked for added to be written after the frame.
    void frame(SDL_Window* window, const WindowPointOf& windowPointOf, std::vector<std::string>& screenshots,
               std::vector<std::string>& windowStates);

private:
    std::vector<ScriptedAction> actions_;
    size_t at_ = 0;
    long wait_ = 0;  // frames still to let pass
};

}  // namespace desktop
