#pragma once
// Handing freed heap pages back to the system after a burst of scratch work (a track rendered, a
// queue of pictures painted), so the resident size falls back instead of keeping the high-water mark.
#include <malloc.h>

namespace Memory {

#if defined(__SANITIZE_ADDRESS__)
#define TUMBRIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBRIX_ADDRESS_SANITIZER 1
#endif
#endif

inline void ReturnFreedPages() {
#ifndef TUMBRIX_ADDRESS_SANITIZER
    malloc_trim(0);
#endif
    // Under the address sanitizer the heap is the sanitizer's own: glibc's trim would walk arenas
    // that were never set up and can bring the thread down as it exits.
}

}  // namespace Memory
