#pragma once
// Message boxes are recorded (the dump shows them) and logged; a platform may also show them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string title;
    std::string text;
};

void messageBox(const std::string& text, const std::string& title);
const std::vector<MessageBoxRecord>& shownMessageBoxes();
void clearMessageBoxes();
// The desktop window sets this to show the box for real.
void setMessageBoxPresenter(std::function<void(const MessageBoxRecord&)> presenter);

}  // namespace engine
