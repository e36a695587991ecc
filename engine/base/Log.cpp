/*
 * Turns printf-style calls into stored log lines. The free functions log and warn format their
 * arguments into a string, then pass it to the one shared Log, which records it and may also print
 * it.
 */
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

void Log::warn(const std::string& tag, const std::string& text) {
    write(tag, text);
    // With echo on, write has already printed the line to stderr, so it is not shown a second
    // time.
    if (warnings_ && !echo_) {
        std::fprintf(warnings_, "trimora: %s\n", text.c_str());
        std::fflush(warnings_);
    }
}

namespace {

std::string formatted(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    Log::instance().write(tag, text);
}

void warn(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    Log::instance().warn(tag, text);
}

}  // namespace engine
