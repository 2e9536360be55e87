/*
 * Keeps typed preferences in a SQLite table and falls back in steps when the file cannot be used:
 * a damaged file is moved aside for a fresh one, and other failures lead to a database in memory.
 * TryOpen yields a connection or the first failure, and the constructor prepares the statements
 * that later calls reuse. The connection is opened without SQLite's own locking, so reads and
 * writes take mutex_ first. If a statement could not be prepared, writes return false and reads
 * give the default.
 */
#include "platform/pref_store.h"

#include <sqlite3.h>

#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs on each open, so it must be harmless on an existing table. The key alone is the primary
// key, so a key holds one value of one type at a time. The value column has no declared type and
// keeps values as they were bound.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  value) WITHOUT ROWID;";

struct OpenAttempt {
  sqlite3* db = nullptr;
  int code = SQLITE_OK;  // primary result code of the first failure
  std::string message;
};

// Closes the handle, because SQLite usually hands one out even when opening fails; closing null
// does nothing. The message is taken as a std::string, so SQLite's text is copied before the
// connection that owns it goes away. The mask reduces an extended code to its primary one: 267 &
// 0xFF is 11, SQLITE_CORRUPT, which IsDamaged recognises.
OpenAttempt Fail(sqlite3* db, int code, std::string message) {
  sqlite3_close_v2(db);
  return {nullptr, code & 0xFF, std::move(message)};
}

// Opens, sets up the schema and checks the pages, so a damaged file is caught
// here rather than at some later read.
OpenAttempt TryOpen(const std::string& location) {
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
  // The handle is null only if SQLite could not allocate it, and then the text has to come from
  // the code alone.
  if (code != SQLITE_OK) return Fail(db, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, sqlite3_errmsg(db));
  // SQLite may open a write-protected file read-only although writing was asked for. Reporting it
  // here sends Open to the memory fallback, and the file is not treated as damaged.
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, SQLITE_READONLY, "the file is read-only");
  std::string verdict;
  code = sqlite3_exec(
      db, "PRAGMA quick_check;",
      [](void* out, int, char** values, char**) {
        // Called once per result row. A sound database gives the single row "ok"; reported
        // problems are joined into some other text.
        if (values[0]) *static_cast<std::string*>(out) += values[0];
        return 0;
      },
      &verdict, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, sqlite3_errmsg(db));
  if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "integrity check failed");
  return {db, SQLITE_OK, {}};
}

// Only these two codes let Open move the file; a locked or inaccessible one stays where it is.
bool IsDamaged(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Keeps the damaged file (and its journal) under a free name, never overwriting
// an earlier one. Returns the new name, or empty if it could not be moved.
fs::path MoveAside(const fs::path& path) {
  std::error_code error;
  fs::path aside = path;
  aside += ".corrupt";
  // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on until a name is free.
  for (int n = 1; fs::exists(aside, error); ++n) {
    aside = path;
    aside += ".corrupt." + std::to_string(n);
  }
  fs::rename(path, aside, error);
  // Returning before the journals are touched keeps them beside the database they belong to.
  if (error) return {};
  // SQLite finds a journal by the database's name, so one left behind would lie next to the fresh
  // file.
  for (const char* journal : {"-wal", "-journal"}) {
    fs::path from = path, to = aside;
    from += journal;
    to += journal;
    if (fs::exists(from, error)) fs::rename(from, to, error);
  }
  fs::path index = path;
  index += "-shm";  // only a cache of the WAL, rebuilt on open
  fs::remove(index, error);
  return aside;
}

// Gives null if even this fails; the store then works without statements.
sqlite3* OpenMemoryDatabase() { return TryOpen(":memory:").db; }

}  // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Every path returns a store, never null. The flag passed to the constructor is true only when the
// data lives in the file.
std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path) {
  const std::string name = path.string();
  OpenAttempt attempt = TryOpen(name);
  if (attempt.db) return std::unique_ptr<PrefStore>(new PrefStore(attempt.db, true));

  std::string line = "Preferences " + name + " not opened (" + attempt.message + ")";
  if (IsDamaged(attempt.code)) {
    const fs::path aside = MoveAside(path);
    // If the file could not be moved, a second attempt would meet the same damage, so an empty
    // attempt with a null db stands in for it.
    OpenAttempt fresh = aside.empty() ? OpenAttempt{} : TryOpen(name);
    if (fresh.db) {
      Log::Error(line + "; moved it to " + aside.string() + " and started fresh");
      return std::unique_ptr<PrefStore>(new PrefStore(fresh.db, true));
    }
    line += aside.empty() ? "; could not move it aside" : "; a fresh file failed too";
  }
  Log::Error(line + "; keeping preferences in memory only");
  return std::unique_ptr<PrefStore>(new PrefStore(OpenMemoryDatabase(), false));
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(OpenMemoryDatabase(), false));
}

PrefStore::PrefStore(sqlite3* db, bool persistent) : db_(db), persistent_(persistent) { Prepare(); }

// Statements are finalised before the connection is closed; otherwise sqlite3_close_v2 would keep
// the connection alive until the last of them was gone.
PrefStore::~PrefStore() {
  upsert_.reset();
  select_.reset();
  exists_.reset();
  deleteKey_.reset();
  deleteAll_.reset();
  sqlite3_close_v2(db_);
}

void PrefStore::Prepare() {
  auto prepare = [this](Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // Without a connection, or when preparing fails, raw stays null, and the methods check for
    // that before use. The persistent flag tells SQLite that the statement will be kept and reused
    // many times.
    if (db_ && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      Log::Error(std::string("Preferences statement not prepared: ") + sqlite3_errmsg(db_));
    }
    statement.reset(raw);
  };
  prepare(upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
  prepare(select_, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2");
  prepare(exists_, "SELECT 1 FROM prefs WHERE key = ?1");
  prepare(deleteKey_, "DELETE FROM prefs WHERE key = ?1");
  prepare(deleteAll_, "DELETE FROM prefs");
}

// Steps a statement whose values are already bound; the caller must hold mutex_.
bool PrefStore::Run(sqlite3_stmt* statement, std::string_view action) {
  if (!statement) return false;
  const int code = sqlite3_step(statement);
  // Done on failure too: the statement has to be ready for the next call, and its bindings point
  // into buffers that belong to the caller.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return true;
  Log::Error("Preferences could not " + std::string(action) + ": " + sqlite3_errmsg(db_));
  return false;
}

// Replaces the row for the key, whatever type it had: SetInt followed by SetString on one key
// leaves only the string, and GetInt then returns its default.
template <typename Bind>
bool PrefStore::Upsert(std::string_view key, ValueType type, Bind bindValue) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = upsert_.get();
  if (!statement) return false;
  // SQLITE_STATIC makes SQLite use the caller's bytes without copying. That holds because Run
  // steps the statement and clears the bindings before this method returns.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, static_cast<int>(type));
  bindValue(statement, 3);
  return Run(statement, "store a value");
}

bool PrefStore::SetInt(std::string_view key, int value) {
  return Upsert(key, ValueType::Int, [value](sqlite3_stmt* s, int column) { sqlite3_bind_int(s, column, value); });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
  return Upsert(key, ValueType::Float,
                [value](sqlite3_stmt* s, int column) { sqlite3_bind_double(s, column, value); });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Upsert(key, ValueType::String, [value](sqlite3_stmt* s, int column) {
    sqlite3_bind_text(s, column, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

// Looks the key up together with its type, so a value stored as another type counts as absent and
// gives the fallback.
template <typename T, typename Read>
T PrefStore::ReadValue(std::string_view key, ValueType type, T fallback, Read read) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = select_.get();
  if (!statement) return fallback;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, static_cast<int>(type));
  const int code = sqlite3_step(statement);
  // The value must be copied out before the reset below, which invalidates the column's memory.
  // SQLITE_DONE means there was no matching row and is not logged as an error.
  T result = code == SQLITE_ROW ? read(statement) : std::move(fallback);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    Log::Error(std::string("Preferences could not read a value: ") + sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  return ReadValue(key, ValueType::Int, defaultValue, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); });
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  return ReadValue(key, ValueType::Float, defaultValue,
                   [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return ReadValue(key, ValueType::String, std::string(defaultValue), [](sqlite3_stmt* s) {
    // The text is fetched before its length, as SQLite may convert the value first. Taking the
    // length from SQLite keeps zero bytes inside the string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
}

bool PrefStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = exists_.get();
  if (!statement) return false;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // Finds the key under any type, unlike the getters. A failed step reads as not found.
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return found;
}

bool PrefStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!deleteKey_) return false;
  sqlite3_bind_text(deleteKey_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // Deleting a key that does not exist also succeeds, since the statement completes without
  // changing a row.
  return Run(deleteKey_.get(), "delete a key");
}

bool PrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  return Run(deleteAll_.get(), "delete all keys");
}

bool PrefStore::Save() {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  // Each write has already committed on its own; this copies the commits from the write-ahead log
  // into the main database file. A busy result counts as a failure.
  const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  Log::Error(std::string("Preferences not saved: ") + sqlite3_errmsg(db_));
  return false;
}

}  // namespace engine
