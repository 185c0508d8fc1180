#pragma once
// A small pool of threads that paint sprites ahead of their first draw. Painting is pure
// computation (a painter reads only what it captured), so a picture painted on a worker is the
// same as one painted on the main thread; the main loop takes the pixels when it first draws the
// sprite, waiting only if that picture is still being painted.
//
// Off by default: tests and headless runs that draw nothing paint on demand, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/PixelPack.h"

struct PaintJob {
    std::function<std::vector<uint8_t>()> paint;
    // Guarded by the pool's lock.
    bool started = false, done = false;
    std::vector<uint8_t> pixels;
    // A worker packs what it paints (pictures of PixelPack::kMinBytes and more): the packed copy
    // stays with the sprite, and the pixels of a picture not taken soon are let go, to be unpacked
    // when it is first drawn.
    std::shared_ptr<PackedPicture> packed;
    // For a big picture (width and height set), the worker also packs its halved and quartered
    // copies (see SmallerCopy.h), so it can be drawn small without being unpacked whole.
    int width = 0, height = 0;
    std::shared_ptr<PackedPicture> smaller[2];
};

namespace ArtWorkers {
// Starts `threads` workers (0: none, painting stays on demand). Start(0) or Stop() ends them.
void Start(int threads);
void Stop();
bool Running();
// Queues a painter; the job is what SpriteData keeps until it takes the pixels.
// A picture of width x height given here (one of SmallerCopy::kMinBytes or more) also gets its
// smaller copies made.
std::shared_ptr<PaintJob> Submit(std::function<std::vector<uint8_t>()> paint, int width = 0, int height = 0);
// The packed smaller copy i (of SmallerCopy::kFactors) a worker made of the job's picture, waiting
// for the worker painting it; null when no worker has started it or none was made.
std::shared_ptr<PackedPicture> Smaller(const std::shared_ptr<PaintJob>& job, int i);
// While one is alive on this thread, pictures submitted go behind everything else queued: for
// screens built hidden (end screens, curtains, announcements), so the workers first paint what
// the next frames show, and the hidden art is still ready before it is first shown.
class Later {
public:
    Later();
    ~Later();
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;
};
// Whether a worker has finished painting the job (its pixels can be taken without waiting).
bool Done(const std::shared_ptr<PaintJob>& job);
// Runs chore on a worker once the pictures queued to be painted first are done, ahead of those
// queued Later; false (nothing runs) when no workers run.
bool Chore(std::function<void()> chore);
// The job's pixels: painted here if no worker has started it, else waited for (and unpacked if
// they were let go); packed, when given, receives the packed copy (null if there is none). What
// names the picture in the frame log.
std::vector<uint8_t> Take(const std::shared_ptr<PaintJob>& job, std::shared_ptr<PackedPicture>* packed = nullptr,
                          std::string_view what = {});
// Lets go the pixels of pictures painted ahead and still not taken since the last call; they
// stay packed. The renderer calls it every second or so.
void LetGoUntaken();
// Pictures painted ahead and not yet taken whose pixels are held unpacked, and their bytes (tests).
size_t UntakenBytes();
// Pictures painted so far, on workers and on demand (tests: a run that draws nothing paints nothing).
int PaintCount();
void CountPaint();
}  // namespace ArtWorkers
