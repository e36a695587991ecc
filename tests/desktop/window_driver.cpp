// The game's window with its debugging options, for the window test: what `trimora` runs,
// plus scripted input, screenshots, a frame limit and the final dump.
#include <cstdio>
#include <string>

#include "platform/desktop/Window.h"

int main(int argc, char** argv) {
    desktop::WindowOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], error;
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--assets") ok = value(o.assets);
        else if (a == "--data") ok = value(o.data);
        else if (a == "--record") ok = value(o.record);
        else if (!desktop::parseWindowOption(argc, argv, i, o, error)) error = "unknown argument '" + a + "'";
        if (!ok) error = a + " needs a value";
        if (!error.empty()) {
            std::fprintf(stderr, "trimora_window_driver: %s\n"
                                 "usage: trimora_window_driver [--assets DIR] [--data DIR] [--record FILE]\n%s",
                         error.c_str(), desktop::kWindowOptionsUsage);
            return 2;
        }
    }
    return desktop::runWindow(o);
}
