#pragma once
// Releases the global state of SDL and fontconfig once a program is done with
// them, so a leak checker reports only leaks of ours.

namespace engine::sdl {

void ShutDownLibraries();

// Calls ShutDownLibraries when the program's outermost scope ends.
struct LibraryShutdownAtExit {
  LibraryShutdownAtExit() = default;
  LibraryShutdownAtExit(const LibraryShutdownAtExit&) = delete;
  LibraryShutdownAtExit& operator=(const LibraryShutdownAtExit&) = delete;
  ~LibraryShutdownAtExit() { ShutDownLibraries(); }
};

}  // namespace engine::sdl
