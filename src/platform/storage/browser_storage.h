#pragma once

namespace engine {

// In a browser page the data folder is a folder in memory mirrored in the
// page's IndexedDB (the page mounts it before the game starts); Flush copies
// what changed there, so a closed tab loses nothing that was saved. The
// flushes asked for in one frame make one copy, after the frame, in the
// background; one asked for while a copy runs follows it. Nothing
// happens outside a browser, where the files are on disk already.
class BrowserStorage {
 public:
  static void Flush();
};

}  // namespace engine
