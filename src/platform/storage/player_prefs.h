#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PrefStore;

// The game's static door to the preference store the engine installs at
// start. With none installed it answers from an empty store in memory.
class PlayerPrefs {
 public:
  // The store must outlive its use; nullptr goes back to the in-memory store.
  static void Use(PrefStore* store);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // False while anything did not reach the disk (held back, or a read-only store).
  static bool Save();
  // False when changes cannot reach the disk this run (a read-only or
  // unusable data folder): the game tells the player once.
  static bool SavesToDisk();
  // Changes whenever what any Get could answer may have changed (a write,
  // a delete, another store installed): a value read stays true until then.
  static uint64_t Generation();
};

}  // namespace engine
