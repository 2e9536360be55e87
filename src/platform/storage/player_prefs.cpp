/*
 * Forwards the game's preference calls to whichever store is installed, or to one in memory when
 * there is none. The store is looked up anew on each call, so Use takes effect from the next one.
 */
#include "platform/storage/player_prefs.h"

#include <atomic>
#include <memory>

#include "platform/storage/pref_store.h"

namespace engine {
namespace {

std::atomic<PrefStore*>& Installed() {
  static std::atomic<PrefStore*> store{nullptr};
  return store;
}

PrefStore& Current() {
  if (PrefStore* store = Installed().load()) return *store;
  // Opened on first need and kept until the program ends. Its values are not copied to a store
  // installed later, and opening it raises PrefStore::Generation().
  static const std::unique_ptr<PrefStore> fallback = PrefStore::OpenInMemory();
  return *fallback;
}

std::atomic<uint64_t>& Installs() {
  static std::atomic<uint64_t> installs{0};
  return installs;
}

}  // namespace

void PlayerPrefs::Use(PrefStore* store) {
  Installed() = store;
  // Counted after the pointer changes, so whoever sees the new count also finds the new store.
  ++Installs();
}

// Installs in the high bits: the two counts never cancel out.
uint64_t PlayerPrefs::Generation() { return (Installs().load() << 40) + PrefStore::Generation(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
// The setters drop the store's result; a change that was held back shows in Save.
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
bool PlayerPrefs::Save() { return Current().Save(); }
bool PlayerPrefs::SavesToDisk() { return Current().savesToDisk(); }

}  // namespace engine
