#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed preferences in SQLite, one row per key. Every Set is committed at
// once (WAL, synchronous=NORMAL), so a killed process keeps it; Save() is the
// explicit commit that also survives a power cut. A key read as another type
// than it was written with answers the default.
class PrefStore {
 public:
  // Always gives a working store. A file that is not a database is moved aside
  // to "<name>.corrupt" (then ".corrupt.1", ...) and a fresh one is started; a
  // location that cannot be opened at all falls back to memory. Both log a line.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path);
  static std::unique_ptr<PrefStore> OpenInMemory();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // False when nothing reaches the disk (the store fell back to memory).
  bool persistent() const { return persistent_; }

  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  bool Save();

 private:
  enum class ValueType { Int = 1, Float = 2, String = 3 };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  PrefStore(sqlite3* db, bool persistent);
  // `read` turns the stored value into a T; rows of another type answer `fallback`.
  template <typename T, typename Read>
  T ReadValue(std::string_view key, ValueType type, T fallback, Read read) const;
  template <typename Bind>
  bool Upsert(std::string_view key, ValueType type, Bind bindValue);
  bool Run(sqlite3_stmt* statement, std::string_view action);
  void Prepare();

  sqlite3* db_;
  bool persistent_;
  mutable std::mutex mutex_;
  Statement upsert_, select_, exists_, deleteKey_, deleteAll_;
};

}  // namespace engine
