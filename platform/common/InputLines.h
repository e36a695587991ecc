#pragma once
// The input lines of a runner script ("down X Y", "touch moved 0 X Y 1 X Y", "back", "pause",
// ...) and what each hands the engine. The headless runner reads its scripts through them, and
// a window's session delivers what it records through them too, so a record replays by
// construction to the events the window delivered.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class InputDelivery;

// A malformed script line; what() says what is wrong with it.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of a script line (split on white space).
std::vector<std::string> scriptWords(const std::string& line);

// A number or a count of a line's word `word`; throws "bad WHAT 'WORD'".
float lineNumber(const std::string& word, const std::string& what);
long lineCount(const std::string& word, const std::string& what);
// Throws "usage: USAGE" unless the line has from `min` to `max` words after its first.
void expectArgs(const std::vector<std::string>& words, size_t min, size_t max, const char* usage);

// Delivers the input line `words` through `input`, calling `afterEvent` (when given) after each
// event it hands over: a tap is two events, a drag its steps and the two ends. False when the
// line is none of the input lines (nothing is delivered); throws ScriptError when it is one but
// malformed, or moves or lifts a touch that is not down.
bool deliverInputLine(InputDelivery& input, const std::vector<std::string>& words,
                      const std::function<void()>& afterEvent);

}  // namespace platform
