#include "platform/storage/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One copy at a time: FS.syncfs must not overlap itself.
EM_JS(void, tessera_sync_data_folder, (), {
  const sync = Module.tesseraSync || (Module.tesseraSync = {busy : false, again : false});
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
  if (sync.busy) {
    sync.again = true;
  } else {
    run();
  }
});
#endif

namespace engine {

void BrowserStorage::Flush() {
#ifdef __EMSCRIPTEN__
  tessera_sync_data_folder();
#endif
}

}  // namespace engine
