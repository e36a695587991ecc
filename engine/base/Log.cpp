#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

Log& Log::instance() {
    static Log log;
    return log;
}

void Log::write(const std::string& tag, const std::string& text) {
    lines_.push({tag, text});
    if (echo_) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), text.c_str());
}

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    Log::instance().write(tag, text);
}

}  // namespace engine
