#pragma once
// Makes file modes hold for the tests that run as root, who otherwise passes every permission
// check (a folder of mode 555 or 0300 stops nobody then): while alive, the calling thread works
// without the capabilities that override file modes. They stay in its permitted set and are
// taken back at the end, so the rest of the test program runs as before.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileModesHold {
public:
    FileModesHold() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
        without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header_, without);
    }
    ~FileModesHold() { syscall(SYS_capset, &header_, saved_); }
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
