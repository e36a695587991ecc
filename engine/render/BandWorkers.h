#pragma once
// A small pool of threads that draw the bands of a frame at the same time. The calling
// thread draws bands too, so a pool of one thread is just the caller.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    // `threads` counts the caller; 0 means one per core, up to kMaxThreads.
    explicit BandWorkers(int threads = 0);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    static constexpr int kMaxThreads = 8;
    // Bands to split a frame into for each thread: they are taken as threads come free, so a
    // thread the system holds up, or a band dearer than its estimate, leaves the others
    // something to do.
    static constexpr int kBandsPerThread = 3;
    int bands() const { return threads() > 1 ? threads() * kBandsPerThread : 1; }
    int threads() const { return int(workers_.size()) + 1; }

    // Calls job(i) for every i in [0, count), spread over the threads; returns when all are done.
    void run(int count, const std::function<void(int)>& job);

private:
    void work();
    bool takeAndRun();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0, next_ = 0, unfinished_ = 0;
    uint64_t round_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
