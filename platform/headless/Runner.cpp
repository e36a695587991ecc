/*
 * Boots the engine, then plays a text script against it, each line acting on the state the earlier
 * ones left. readScript fetches the whole text; execScript cuts it into lines and passes each to
 * exec, which tries the shared input commands before its own. Commands step frames through
 * Impl::frame, not by a wall clock. The director, log, settings and Java bridge are reached
 * through instance(), so two Runners alive together would share them. Bad lines throw ScriptError,
 * which execScript wraps with source and line number.
 */
#include "platform/headless/Runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/resources/UserDefault.h"
#include "engine/java/JavaBridge.h"
#include "engine/java/NativeCallbacks.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Application.h"
#include "platform/common/Boot.h"
#include "platform/common/InputDelivery.h"
#include "platform/common/InputLines.h"
#include "platform/common/Trash.h"
#include "platform/common/StateDump.h"

namespace headless {

namespace {

using platform::expectArgs;

// The text after the first `n` words of `line`, trimmed; it may hold spaces.
std::string restAfterWords(const std::string& line, size_t n) {
    // For "setting name string  a b " and n = 3 the result is "a b"; blanks inside the value stay
    // as typed. When nothing follows the n words it is empty.
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return "";
    std::string rest = line.substr(at);
    return rest.substr(0, rest.find_last_not_of(" \t\r") + 1);
}

// `text` cut to about `max` bytes (never inside a UTF-8 character), so a message about a huge
// line stays short.
std::string shortened(const std::string& text, size_t max = 160) {
    if (text.size() <= max) return text;
    // text[cut] is the first byte dropped. While it is a continuation byte the cut moves back, so
    // a two-byte character at bytes 159 and 160 is dropped whole and 159 bytes stay.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Writes `text` through whatever is at `path` (a file, truncated; a pipe, a terminal, a device),
// so a reader at the other end sees it. A pipe nobody reads is an error, not a wait.
bool writeThrough(const std::string& path, const std::string& text, std::string& error) {
    // O_NONBLOCK makes opening a pipe without a reader fail with ENXIO. It is taken off again
    // below, so that a slow reader makes write wait rather than fail with EAGAIN.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ENXIO ? "nothing reads that pipe" : std::strerror(errno);
        return false;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        at += n;
        left -= size_t(n);
    }
    // Some file systems report a failed write only at close, so its result decides as well.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

struct Runner::Impl {
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<platform::InputDelivery> input;

    void frame() { engine::Director::instance().runFrame(); }

    void writeDump(const std::string& file) {
        nlohmann::json j = platform::dumpState(app.get());
        if (file == "-") {
            std::cout << j.dump(1) << std::endl;
            return;
        }
        std::string text = j.dump(1) + '\n';
        std::string error;
        if (!writeThrough(file, text, error)) throw ScriptError("cannot write dump to '" + file + "': " + error);
    }

    // The current state is painted without a call to runFrame, so a shot does not step the game.
    // The opaque black shows wherever the scene paints nothing.
    void writeShot(const std::string& file) {
        engine::Director& d = engine::Director::instance();
        engine::Size frameSize = d.getWinSizeInPixels();
        engine::Canvas canvas(int(frameSize.width), int(frameSize.height));
        canvas.clear({0, 0, 0, 255});
        d.drawScene(canvas);
        std::string error;
        if (!engine::writePng(file, canvas.width(), canvas.height(), canvas.pixels(), false, &error))
            throw ScriptError("cannot write shot '" + file + "': " + error);
    }
};

// The order matters: resetEngine needs the settled paths, log echo and content scale are set on
// the fresh engine, and launch comes last so the application starts with all of it in place.
Runner::Runner(Options options, std::unique_ptr<engine::Application> app)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    if (options_.assets.empty()) options_.assets = platform::defaultAssetDir();
    // A data directory given keeps the player's pictures in it as well, so tests and scripts
    // never write into the real home.
    const bool dataGiven = !options_.data.empty();
    if (!dataGiven) options_.data = platform::defaultDataDir();
    // From the working directory: the trash takes absolute paths only.
    std::error_code ec;
    // When the absolute path cannot be worked out, the directory stays as it was given.
    if (const std::filesystem::path absolute = std::filesystem::absolute(options_.data, ec); !ec)
        options_.data = absolute.lexically_normal().string();
    platform::resetEngine({options_.assets, options_.data},
                          dataGiven ? std::optional(platform::galleryInDataDir(options_.data)) : std::nullopt,
                          dataGiven ? std::optional(platform::trashInDataDir(options_.data)) : std::nullopt);
    engine::Log::instance().setEcho(options_.echoLog);
    engine::Director::instance().setContentScaleFactor(float(options_.contentScale));
    impl_->app = app ? std::move(app) : createApplication();
    impl_->input = std::make_unique<platform::InputDelivery>(*impl_->app);
    platform::launch(*impl_->app);
}

// The input is cleared while application and engine still stand, and the application is freed
// after shutdownEngine, which still has its scene to end.
Runner::~Runner() {
    impl_->input->clear();
    platform::shutdownEngine();
    impl_->app.reset();
}

void Runner::runFrames(int n) {
    for (int i = 0; i < n; ++i) impl_->frame();
}

engine::Scene* Runner::runningScene() const { return engine::Director::instance().getRunningScene(); }

nlohmann::json Runner::dump() const { return platform::dumpState(impl_->app.get()); }

void Runner::exec(const std::string& rawLine) {
    std::string line = rawLine;
    // Words would end at the NUL unseen: "tap 10<NUL>0 20" must not read as "tap 10 20".
    if (line.find('\0') != std::string::npos) throw ScriptError("a NUL byte in the line");
    // Only a '#' that starts the line makes a comment; in "setting name string #1" it belongs to
    // the value.
    if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash)
        return;
    std::vector<std::string> w = splitWords(line);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    // The callback lets the shared code run frames while it delivers the input. A true result ends
    // the line here, so input commands win over a command of the same name below.
    if (platform::deliverInputLine(*impl_->input, w, [this] { impl_->frame(); })) return;

    if (cmd == "wait") {
        expectArgs(w, 1, 1, "wait SECONDS");
        float s = platform::lineNumber(w[1], "seconds");
        if (s < 0 || s > 1e6) throw ScriptError("bad seconds '" + w[1] + "'");
        // 60 frames make a second, rounded to the nearest frame: 0.5 gives 30, 0.01 gives 1 and
        // 0.005 gives none. The limit of 1e6 seconds is 60,000,000 frames, which still fits an
        // int.
        runFrames(int(std::lround(s * 60.0)));
    } else if (cmd == "frames") {
        expectArgs(w, 1, 1, "frames N");
        runFrames(int(platform::lineCount(w[1], "frame count")));
    } else if (cmd == "native") {
        if (w.size() < 2) throw ScriptError("usage: native NAME [ARG]");
        // The argument is the rest of the line, so it may hold spaces.
        bool hasArg = w.size() > 2;
        std::string arg = restAfterWords(line, 2);
        if (!engine::postNativeCallback(w[1], hasArg ? arg.c_str() : nullptr))
            throw ScriptError("unknown native callback '" + w[1] + "'");
        impl_->frame();
    } else if (cmd == "javafail") {
        expectArgs(w, 1, 1, "javafail METHOD");
        if (auto* rec = dynamic_cast<engine::RecordingJavaBridge*>(&engine::JavaBridge::instance()))
            rec->failMethod(w[1]);
    } else if (cmd == "setting") {
        // Three words are enough for a string alone: "setting name string" stores an empty one.
        // The other types read w[3], which this check guarantees.
        if (w.size() < 4 && !(w.size() == 3 && w[2] == "string")) throw ScriptError("usage: setting KEY TYPE VALUE");
        const std::string& key = w[1];
        const std::string& type = w[2];
        engine::UserDefault& ud = engine::UserDefault::instance();
        if (type == "bool") {
            if (w[3] != "true" && w[3] != "false") throw ScriptError("bad bool '" + w[3] + "' (true or false)");
            ud.setBoolForKey(key, w[3] == "true");
        } else if (type == "int") {
            char* end = nullptr;
            errno = 0;
            long v = std::strtol(w[3].c_str(), &end, 10);
            // The whole word must be used up, so "12x" is refused. The bounds catch a value like
            // 3000000000, which fits a 64-bit long but not an int.
            if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) throw ScriptError("bad int '" + w[3] + "'");
            ud.setIntegerForKey(key, int(v));
        } else if (type == "float") {
            ud.setFloatForKey(key, platform::lineNumber(w[3], "float"));
        } else if (type == "string") {
            ud.setStringForKey(key, restAfterWords(line, 3));
        } else {
            throw ScriptError("bad setting type '" + type + "' (bool, int, float or string)");
        }
        ud.flush();
    } else if (cmd == "dump") {
        expectArgs(w, 1, 1, "dump FILE");
        impl_->writeDump(w[1]);
    } else if (cmd == "shot") {
        expectArgs(w, 1, 1, "shot FILE");
        impl_->writeShot(w[1]);
    } else {
        throw ScriptError("unknown command '" + cmd + "'");
    }
}

// Stops at the first bad line; what the earlier lines did stays done. Blank and comment lines are
// counted too, so the number matches the one an editor shows.
void Runner::execScript(const std::string& text, const std::string& source) {
    // Editors that save UTF-8 with a byte-order mark put it before the first line.
    constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";
    const size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    std::istringstream in(text.substr(start));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            exec(line);
        } catch (const ScriptError& e) {
            throw ScriptError(source + ":" + std::to_string(number) + ": " + shortened(e.what()) + "\n  " +
                              shortened(line));
        }
    }
}

std::string readScript(const std::string& path) {
    auto fail = [&](const std::string& why) { return ScriptError("cannot read script '" + path + "': " + why); };
    // Standard input is duplicated so that closing fd leaves the process's own open. For a name,
    // O_NONBLOCK keeps a pipe without a writer from holding up the open; the type check then
    // refuses it.
    int fd = path == "-" ? ::dup(STDIN_FILENO) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw fail(std::strerror(errno));
    struct stat st {};
    if (path != "-" && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        throw fail(S_ISDIR(st.st_mode) ? "it is a directory" : "not a regular file (\"-\" reads standard input)");
    }
    if (path != "-" && uint64_t(st.st_size) > engine::FileUtils::kMostBytesRead) {
        ::close(fd);
        throw fail(engine::FileUtils::tooLarge(uint64_t(st.st_size)));
    }
    std::string text;
    char chunk[64 * 1024];
    for (;;) {
        // Standard input has no size to check beforehand and a file can grow meanwhile, so the
        // limit is checked before each read. The text passes it by at most one chunk.
        if (text.size() > engine::FileUtils::kMostBytesRead) {
            ::close(fd);
            throw fail(engine::FileUtils::tooLarge(text.size()) + " (or more)");
        }
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int error = errno;
            ::close(fd);
            throw fail(std::strerror(error));
        }
        if (n == 0) break;
        text.append(chunk, size_t(n));
    }
    ::close(fd);
    return text;
}

// A parent is tried before its children, and the first match wins when names repeat. The result
// points into `node` and is valid only while that JSON lives unchanged.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (node.value("name", "") == name) return &node;
    if (auto it = node.find("children"); it != node.end())
        for (const auto& c : *it)
            if (const nlohmann::json* found = findNode(c, name)) return found;
    return nullptr;
}

std::vector<std::string> splitWords(const std::string& line) { return platform::scriptWords(line); }

// mkdtemp fills in the X's in place, hence the writable copy. The result ends in "/" so a file
// name can be appended directly. Removing the directory is left to the caller.
std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary directory");
    return std::string(buf.data()) + "/";
}

}  // namespace headless
