/*
 * Paints pictures on worker threads and hands the pixels to whoever asks for them. Submit queues a
 * job, Work paints it without holding the pool's lock and publishes the result under it, and Take
 * either collects that result or paints the picture itself. Setting a job's started flag under the
 * lock claims it, which keeps a worker and Take from painting it twice. LetGoUntaken runs
 * periodically and drops pixels that can be unpacked again. Stop ends the workers, leaving queued
 * jobs to be painted on demand.
 */
#include "platform/render/ArtWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/FrameLog.h"
#include "platform/core/Memory.h"
#include "platform/render/SmallerCopy.h"

namespace ArtWorkers {
namespace {
struct Pool {
    std::mutex m;
    // Both pair with m: wake tells workers there is something to do or that the pool is stopping,
    // finished tells Take and Smaller that some job is done.
    std::condition_variable wake, finished;
    std::deque<std::shared_ptr<PaintJob>> queue;
    std::deque<std::shared_ptr<PaintJob>> later;  // taken once queue is empty
    std::deque<std::function<void()>> chores;     // taken after queue, before later
    std::vector<std::thread> threads;
    bool stopping = false;
    // Painted and packed, pixels not yet taken; `seen` is how many of them the last LetGoUntaken
    // found, so each one keeps its pixels for at least one period.
    std::vector<std::weak_ptr<PaintJob>> untaken;
    size_t seen = 0;
};
Pool& P() {
    static auto* p = new Pool();  // outlives every static that could still hold a job
    return *p;
}
// Atomic because workers and on-demand painters count without the pool's lock.
std::atomic<int> g_paints{0};
thread_local int g_later = 0;

void Work() {
    Pool& p = P();
    for (;;) {
        std::shared_ptr<PaintJob> job;
        {
            std::unique_lock lock(p.m);
            p.wake.wait(lock, [&] { return p.stopping || !p.queue.empty() || !p.later.empty() || !p.chores.empty(); });
            // Tested before the queues, so a stopping worker takes nothing more; a picture already
            // being painted is still finished and published first.
            if (p.stopping) return;
            if (p.queue.empty() && !p.chores.empty()) {
                std::function<void()> chore = std::move(p.chores.front());
                p.chores.pop_front();
                // The chore runs unlocked, so it doesn't hold up the pool and may itself call
                // Submit or Chore, which take this lock.
                lock.unlock();
                chore();
                continue;
            }
            auto& from = p.queue.empty() ? p.later : p.queue;
            job = std::move(from.front());
            from.pop_front();
            if (job->started) continue;  // the main thread needed it first
            job->started = true;
        }
        std::vector<uint8_t> px = job->paint();
        CountPaint();
        std::shared_ptr<PackedPicture> packed;
        // A small picture, or one that fails to pack, leaves packed null and so keeps its pixels
        // until they are taken.
        if (px.size() >= PixelPack::kMinBytes) {
            packed = std::make_shared<PackedPicture>();
            if (!PixelPack::Pack(*packed, px, false)) packed.reset();
        }
        std::shared_ptr<PackedPicture> smaller[2];
        // Width is set only by Submit for big pictures; the size test skips a painter that
        // returned something other than width x height RGBA.
        if (job->width > 0 && px.size() == static_cast<size_t>(job->width) * job->height * 4)
            for (int i = 0; i < 2; ++i) {
                smaller[i] = std::make_shared<PackedPicture>();
                const auto copy = SmallerCopy::Reduce(px, job->width, job->height, SmallerCopy::kFactors[i]);
                if (!PixelPack::Pack(*smaller[i], copy, false)) smaller[i].reset();
            }
        bool drained;
        {
            std::lock_guard lock(p.m);
            // Results and done change under one lock, so a thread that sees done also sees the
            // pixels and every packed copy.
            job->pixels = std::move(px);
            job->packed = std::move(packed);
            for (int i = 0; i < 2; ++i) job->smaller[i] = std::move(smaller[i]);
            job->done = true;
            // Only packed jobs are listed, since dropping the pixels of any other would lose the
            // picture.
            if (job->packed) p.untaken.push_back(job);
            drained = p.queue.empty();
        }
        // Waiters for different jobs share this condition variable, so all are woken and each
        // checks its own job.
        p.finished.notify_all();
        // The queue ran dry: the pages of the painters' freed scratch pictures go back to the system
        // (they stay in this thread's heap otherwise).
        if (drained) Memory::ReturnFreedPages();
    }
}
}  // namespace

void Start(int threads) {
    // Replaces any workers already running, and comes before the lock because Stop takes the same
    // non-recursive mutex.
    Stop();
    Pool& p = P();
    std::lock_guard lock(p.m);
    p.stopping = false;
    for (int i = 0; i < threads; ++i) p.threads.emplace_back(Work);
}

void Stop() {
    Pool& p = P();
    {
        std::lock_guard lock(p.m);
        p.stopping = true;
        p.queue.clear();  // jobs not started are painted on demand
        p.later.clear();
        p.chores.clear();
        p.untaken.clear();
        p.seen = 0;
    }
    p.wake.notify_all();
    // Joined without the lock, which workers need in order to finish. Stop must not be called from
    // a worker or a chore, as a thread can't join itself.
    for (auto& t : p.threads) t.join();
    p.threads.clear();
    std::lock_guard lock(p.m);
    p.stopping = false;
}

bool Running() { return !P().threads.empty(); }

std::shared_ptr<PaintJob> Submit(std::function<std::vector<uint8_t>()> paint, int width, int height) {
    auto job = std::make_shared<PaintJob>();
    job->paint = std::move(paint);
    // Clamping before multiplying makes a negative size count as 0 bytes instead of wrapping to a
    // huge size_t.
    if (static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4 >= SmallerCopy::kMinBytes) {
        job->width = width;
        job->height = height;
    }
    Pool& p = P();
    {
        std::lock_guard lock(p.m);
        if (p.threads.empty()) return job;  // stays on demand
        (g_later > 0 ? p.later : p.queue).push_back(job);
    }
    p.wake.notify_one();
    return job;
}

bool Chore(std::function<void()> chore) {
    Pool& p = P();
    {
        std::lock_guard lock(p.m);
        // An empty function is refused here because calling it on a worker would throw.
        if (p.threads.empty() || !chore) return false;
        p.chores.push_back(std::move(chore));
    }
    p.wake.notify_one();
    return true;
}

std::vector<uint8_t> Take(const std::shared_ptr<PaintJob>& job, std::shared_ptr<PackedPicture>* packed,
                          std::string_view what) {
    Pool& p = P();
    {
        std::unique_lock lock(p.m);
        if (job->started) {
            {
                FrameLog::Work wait(job->done ? "taken" : "wait", what);
                p.finished.wait(lock, [&] { return job->done; });
            }
            // Empty pixels mark the job as taken for LetGoUntaken and UntakenBytes; the explicit
            // clear is there because a moved-from vector has no guaranteed contents.
            std::vector<uint8_t> px = std::move(job->pixels);
            job->pixels.clear();
            std::shared_ptr<PackedPicture> kept = job->packed;
            // Unpacking needs only the local reference to the packed copy, so workers can go on
            // meanwhile.
            lock.unlock();
            if (px.empty() && kept) {
                FrameLog::Work work("unpack", what);
                px = PixelPack::Unpack(*kept);
            }
            if (packed) *packed = std::move(kept);
            return px;
        }
        // Claims the job while still locked; its entry may stay queued, and a worker that pops it
        // later skips it.
        job->started = true;
    }
    FrameLog::Work work("paint", what);
    std::vector<uint8_t> px = job->paint();
    CountPaint();
    std::lock_guard lock(p.m);
    job->done = true;
    return px;
}

std::shared_ptr<PackedPicture> Smaller(const std::shared_ptr<PaintJob>& job, int i) {
    Pool& p = P();
    std::unique_lock lock(p.m);
    if (!job->started) return nullptr;
    if (!job->done) {
        FrameLog::Work wait("wait", "smaller copy");
        p.finished.wait(lock, [&] { return job->done; });
    }
    return job->smaller[i];
}

void LetGoUntaken() {
    Pool& p = P();
    std::vector<std::vector<uint8_t>> letGo;  // freed outside the lock
    {
        std::lock_guard lock(p.m);
        size_t i = 0;
        std::erase_if(p.untaken, [&](const std::weak_ptr<PaintJob>& w) {
            // New jobs are appended, so an index below seen means the job was here at the last
            // call. With seen 2 and five untaken jobs, the first two lose their pixels, three stay
            // and seen becomes 3.
            const bool old = i++ < p.seen;
            auto job = w.lock();
            if (!job || job->pixels.empty()) return true;  // gone or taken
            if (!old) return false;
            letGo.push_back(std::move(job->pixels));
            job->pixels.clear();
            return true;
        });
        p.seen = p.untaken.size();
    }
    // Handing big pictures back to the system takes a while (their pages are unmapped: about 4 ms
    // for the arena's art half a second into a match), so a worker does it rather than the frame.
    if (letGo.empty()) return;
    // The shared pointer lets the chore free the buffers without copying them; if no workers run,
    // they are freed here when held goes out of scope.
    auto held = std::make_shared<std::vector<std::vector<uint8_t>>>(std::move(letGo));
    Chore([held] { held->clear(); });
}

size_t UntakenBytes() {
    Pool& p = P();
    std::lock_guard lock(p.m);
    size_t n = 0;
    for (auto& w : p.untaken)
        if (auto job = w.lock()) n += job->pixels.size();
    return n;
}

bool Done(const std::shared_ptr<PaintJob>& job) {
    std::lock_guard lock(P().m);
    return job->done;
}

// A per-thread count rather than a flag, so nested Laters work; each must be destroyed on the
// thread that made it.
Later::Later() { ++g_later; }
Later::~Later() { --g_later; }

int PaintCount() { return g_paints.load(); }
void CountPaint() { g_paints.fetch_add(1); }
}  // namespace ArtWorkers
