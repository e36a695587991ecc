/*
 * Points descriptor 2 at /dev/null for the object's lifetime, keeping a duplicate to restore in
 * the destructor.
 */
#include "platform/desktop/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace desktop {

QuietStderr::QuietStderr(bool quiet) {
    if (!quiet) return;
    // Text already buffered must go out before the descriptor is switched.
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ < 0) return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
        if (null >= 0) ::close(null);
        ::close(saved_);
        // -1 tells the destructor there is nothing to undo.
        saved_ = -1;
        return;
    }
    ::close(null);
    // A second duplicate, because fclose on terminal_ closes its descriptor and saved_ must
    // outlive that.
    const int copy = ::fcntl(saved_, F_DUPFD_CLOEXEC, 3);
    terminal_ = copy >= 0 ? ::fdopen(copy, "w") : nullptr;
    if (!terminal_ && copy >= 0) ::close(copy);
    engine::Log& log = engine::Log::instance();
    warningsBefore_ = log.warningStream();
    if (terminal_ && warningsBefore_) log.setWarningStream(terminal_);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    if (terminal_) {
        // A stream set by someone else meanwhile is kept; ours must be detached before it is
        // closed.
        if (engine::Log::instance().warningStream() == terminal_) engine::Log::instance().setWarningStream(warningsBefore_);
        std::fclose(terminal_);
    }
}

}  // namespace desktop
