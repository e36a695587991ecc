/*
 * Keeps a list of every message box in call order until it is cleared, logs each one, and hands it
 * to a presenter if one is set.
 */
#include "engine/runtime/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<MessageBoxRecord>& records() {
    static std::vector<MessageBoxRecord> shown;
    return shown;
}
std::function<void(const MessageBoxRecord&)>& presenter() {
    static std::function<void(const MessageBoxRecord&)> show;
    return show;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    records().push_back({title, text});
    log("MessageBox", "%s: %s", title.c_str(), text.c_str());
    // Without a presenter the box is only recorded and logged; setting an empty function returns
    // to that.
    if (presenter()) presenter()(records().back());
}

const std::vector<MessageBoxRecord>& shownMessageBoxes() { return records(); }

void clearMessageBoxes() { records().clear(); }

void setMessageBoxPresenter(std::function<void(const MessageBoxRecord&)> show) {
    presenter() = std::move(show);
}

}  // namespace engine
