#pragma once
// Pictures kept packed (losslessly compressed) while nothing shows them. The game's art is flat
// colours, soft edges and wide clear margins, so a picture packs to a few percent of its size in
// about a millisecond per megabyte and unpacks several times faster: a picture painted ahead and
// not yet drawn, or a texture not drawn for a while, costs little more than its packed bytes and
// comes back exactly as it was.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct PackedPicture {
    std::vector<uint8_t> bytes;  // written once, before ready
    size_t size = 0;             // bytes unpacked (width * height * 4)
    bool bgra = false;           // packed in the textures' byte order (red and blue swapped)
    std::atomic<bool> ready{false};
    bool Ready() const { return ready.load(std::memory_order_acquire); }
    // Pixels handed to a worker to be packed, held until it has (see SpriteData::PackOnWorkers);
    // the lock is held while packing them, so whoever needs them first either waits for the packed
    // copy or takes them back.
    std::mutex pendingLock;
    std::vector<uint8_t> pending;
};

namespace PixelPack {
// Pictures smaller than this are kept as they are: packing them would save little.
inline constexpr size_t kMinBytes = 64 * 1024;
// Packs px into p and marks it ready (on any thread). False when packing failed: p stays unready.
bool Pack(PackedPicture& p, const std::vector<uint8_t>& px, bool bgra);
// The picture unpacked, in RGBA byte order when rgba is set, else in the order it was packed in;
// empty when p is not ready or its bytes are damaged.
std::vector<uint8_t> Unpack(const PackedPicture& p, bool rgba = true);
// Swaps red and blue of every pixel in place (RGBA <-> BGRA).
void SwapRedBlue(std::vector<uint8_t>& px);
}  // namespace PixelPack
