#include "render/FrameMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the C library that has mallopt

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pinloop::render {

void KeepFrameMemory() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (the most it takes) come from the heap, and up to
  // 256 MB of free heap top is kept.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace pinloop::render
