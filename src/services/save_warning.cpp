/*
 * Logs and toasts on the first call only, until Reset.
 */
#include "services/save_warning.h"

#include "platform/core/log.h"
#include "services/toast.h"

void SaveWarning::Tell() {
  if (told_) return;
  told_ = true;
  engine::Log::Warning("Told the player that nothing more is saved this run");
  // Without a Toast, the log line alone remains.
  if (Toast::instance) Toast::instance->ShowMessage(kMessage, kSeconds);
}
