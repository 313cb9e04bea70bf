#pragma once
// Storage of routines' coroutine frames. Short routines start and end every
// frame (a floating text's timer); their frames are kept by size when they
// end and handed to the next routine of that size instead of going back to
// the heap. Single-threaded, like the routines themselves.

#include <cstddef>

namespace engine::routine_frames {

void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
// Frees the kept frames (a reset; the end of the program does it too).
void Release() noexcept;
// Frames kept for reuse, of any size.
std::size_t Kept();

}  // namespace engine::routine_frames
