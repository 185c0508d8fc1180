#include "platform/render/PixelPack.h"

#include <zstd.h>

#include <utility>

namespace PixelPack {
bool Pack(PackedPicture& p, const std::vector<uint8_t>& px, bool bgra) {
    if (px.empty() || p.Ready()) return false;
    // The fastest level: this art packs about as well at it as at the default, in a third of the time.
    // Tried first into a quarter of the picture's size (the art packs to an eighth or less), so
    // packing a big picture does not briefly hold a second one.
    std::vector<uint8_t> out(px.size() / 4 + 4096);
    size_t n = ZSTD_compress(out.data(), out.size(), px.data(), px.size(), 1);
    if (ZSTD_isError(n)) {
        out.assign(ZSTD_compressBound(px.size()), 0);
        n = ZSTD_compress(out.data(), out.size(), px.data(), px.size(), 1);
    }
    if (ZSTD_isError(n)) return false;
    out.resize(n);
    out.shrink_to_fit();
    p.bytes = std::move(out);
    p.size = px.size();
    p.bgra = bgra;
    p.ready.store(true, std::memory_order_release);
    return true;
}

std::vector<uint8_t> Unpack(const PackedPicture& p, bool rgba) {
    if (!p.Ready() || p.size == 0) return {};
    std::vector<uint8_t> px(p.size);
    const size_t n = ZSTD_decompress(px.data(), px.size(), p.bytes.data(), p.bytes.size());
    if (ZSTD_isError(n) || n != p.size) return {};
    if (rgba && p.bgra) SwapRedBlue(px);
    return px;
}

void SwapRedBlue(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) std::swap(px[i], px[i + 2]);
}
}  // namespace PixelPack
