#pragma once
// The software GL driver takes and gives back several megabytes of heap
// every frame. With the C library's default thresholds that memory goes
// back to the kernel each time and comes back page fault by page fault,
// which costs the drawing thread about as much as the drawing. A process
// that renders calls this once, before its first frame, so freed memory
// stays in the heap for the next frame.

namespace pinloop::render {

void KeepFrameMemory();

}  // namespace pinloop::render
