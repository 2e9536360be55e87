#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed preferences in SQLite, one row per key. Every Set is committed at
// once (WAL, synchronous=NORMAL), so a killed process keeps it; Save() is the
// explicit commit that also survives a power cut. A key read as another type
// than it was written with answers the default.
//
// A write the file refuses (a full disk) is held in memory: reads answer it
// for the rest of the run, and it is written again at the next write or
// Save(), so a later success never leaves an earlier value behind. A failure
// that repeats is logged once and counted.
class PrefStore {
 public:
  // Always gives a working store. A file that is not a database is moved aside
  // to "<name>.corrupt" (then ".corrupt.1", ...) and a fresh one is started; a
  // file that can be read but not written (a read-only folder) is opened
  // read-only and every change stays in memory; a location that cannot be
  // opened at all falls back to memory. Each of these logs one line.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path);
  static std::unique_ptr<PrefStore> OpenInMemory();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // False when nothing reaches the disk (the store fell back to memory).
  bool persistent() const { return persistent_; }
  // True when the file could only be opened for reading.
  bool readOnly() const { return readOnly_; }
  // Whether changes can reach the disk at all this run.
  bool savesToDisk() const { return persistent_ && !readOnly_; }
  // Grows with every change to any store and with every store opened, so a
  // reader may keep a value it read for as long as this stays the same.
  static uint64_t Generation();

  // False when the value did not reach the file (it is still answered from memory).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes what was held back, then commits. False while anything is held back.
  bool Save();

  // Caps the file at `pages` database pages, as a full disk would (never below
  // what it already holds); answers the cap now in force. Tests use it to run
  // out of room for real.
  int LimitPages(int pages);
  // Pages the file holds now.
  int PageCount() const;

 private:
  enum class ValueType { Int = 1, Float = 2, String = 3 };
  using Value = std::variant<int, float, std::string>;  // index + 1 is the ValueType
  // A change the file has not taken yet; no value means the key is deleted.
  using Change = std::optional<Value>;
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  PrefStore(sqlite3* db, bool persistent, bool readOnly);
  template <typename T>
  T ReadValue(std::string_view key, T fallback) const;
  bool Write(std::string_view key, Change change);
  // Runs one change against the file; false (reported) when it is refused.
  bool Apply(std::string_view key, const Change& change);
  // Retries every held-back change; the ones that succeed are dropped.
  void WriteHeldBack();
  bool Run(sqlite3_stmt* statement, std::string_view action);
  void Prepare();
  void ReportFailure(std::string_view action, const std::string& reason) const;
  void ReportRecovery() const;

  sqlite3* db_;
  bool persistent_;
  bool readOnly_;
  mutable std::mutex mutex_;
  Statement upsert_, select_, exists_, deleteKey_, deleteAll_;
  std::map<std::string, Change, std::less<>> heldBack_;
  bool storedHidden_ = false;  // a DeleteAll the file has not taken yet
  // Failures seen since the last success, by reason, with how often each came.
  mutable std::map<std::string, int> failures_;
};

}  // namespace engine
