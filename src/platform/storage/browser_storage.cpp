#include "platform/storage/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The changes of one frame go in one copy, after it; and one copy at a
// time, as FS.syncfs must not overlap itself.
// clang-format off
EM_JS(void, tessera_sync_data_folder, (), {
  const sync = Module.tesseraSync || (Module.tesseraSync = {busy : false, again : false, asked : false});
  if (sync.asked) return;
  sync.asked = true;
  const run = () => {
    sync.busy = true;
    FS.syncfs(false, (error) => {
      if (error) err('the data folder could not be copied to IndexedDB: ' + error);
      sync.busy = false;
      if (sync.again) {
        sync.again = false;
        run();
      }
    });
  };
  setTimeout(() => {
    sync.asked = false;
    if (sync.busy) {
      sync.again = true;
    } else {
      run();
    }
  }, 0);
});
// clang-format on
#endif

namespace engine {

void BrowserStorage::Flush() {
#ifdef __EMSCRIPTEN__
  tessera_sync_data_folder();
#endif
}

}  // namespace engine
