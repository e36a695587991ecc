/*
 * Runs numbered jobs on a fixed set of threads plus the caller. run() publishes a round under the
 * mutex and wakes the workers; they and the caller then take indices from one shared counter until
 * none are left. The round state is shared, so only one run() may be active at a time.
 */
#include "engine/render/BandWorkers.h"

#include <algorithm>

namespace engine {

BandWorkers::BandWorkers(int threads) {
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, kMaxThreads);
    // Starts at 1 because the caller counts as a thread: 4 threads means 3 workers.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// Takes the next job of the round, if one is left, and runs it outside the lock.
bool BandWorkers::takeAndRun() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!job_ || next_ >= count_) return false;
    const int i = next_++;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(i);
    lock.lock();
    if (--unfinished_ == 0) done_.notify_all();
    return true;
}

void BandWorkers::work() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing round numbers lets a worker that was still busy at the notify join the new
            // round without sleeping.
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        while (takeAndRun()) {
        }
    }
}

void BandWorkers::run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        unfinished_ = count;
        ++round_;
    }
    wake_.notify_all();
    while (takeAndRun()) {
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The indices can run out while other threads are still inside the job, which belongs to the
    // caller, so returning now could leave them a dangling reference.
    done_.wait(lock, [&] { return unfinished_ == 0; });
    job_ = nullptr;
}

}  // namespace engine
