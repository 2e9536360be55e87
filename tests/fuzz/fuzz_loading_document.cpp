// The loading document: any bytes, with a clip count from the first byte.
// The choice is a clip of the list or "keep the scene's", never anything else,
// and a document over the cap is never read.
#include <string>

#include "fuzz_support.h"
#include "services/load_state_video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const size_t clips = size == 0 ? 3 : data[0] % 8;
  const std::string document(fuzz::Text(data, size));
  const int chosen = LoadStateVideo::ChosenClip(document, clips);
  fuzz::Check(chosen == -1 || (chosen >= 0 && static_cast<size_t>(chosen) < clips), "the choice is in the list");
  fuzz::Check(chosen == -1 || !document.empty(), "an empty document chooses nothing");
  const std::string padded = document + std::string(LoadStateVideo::kMaxDocumentBytes, ' ');
  fuzz::Check(LoadStateVideo::ChosenClip(padded, clips) == -1, "a document over the cap is not read");
  return 0;
}
