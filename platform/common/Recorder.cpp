/*
 * Writes a session as script lines, counting quiet frames and putting them out as one line before
 * the next event, so order and timing are kept.
 */
#include "platform/common/Recorder.h"

namespace platform {

Recorder::Recorder(std::ostream* out) : out_(out) {
    if (!out_) return;
    *out_ << "# A window session of trimora. Replay: trimora --headless --script FILE --data DIR\n"
             "# (start from the same data directory contents for the same result).\n";
    out_->flush();
}

void Recorder::flushIdle() {
    if (out_ && idle_ > 0) *out_ << "frames " << idle_ << '\n';
    // Reset even without a stream, so the count starts afresh after each event.
    idle_ = 0;
}

void Recorder::event(const std::string& line) {
    flushIdle();
    if (!out_) return;
    *out_ << line << '\n';
    out_->flush();  // a session that crashes still leaves its record
}

void Recorder::finish() {
    flushIdle();
    if (!out_) return;
    *out_ << "dump -\n";
    out_->flush();
}

}  // namespace platform
