#include "platform/storage/pref_store.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <type_traits>

#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The key alone is the primary key, so storing a key with another type replaces its old row. The
// value column has no declared type, so SQLite keeps what is bound without converting it.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  value) WITHOUT ROWID;";

// A non-null db means success, and whoever receives it must close it or hand it to a PrefStore.
struct OpenAttempt {
  sqlite3* db = nullptr;
  int code = SQLITE_OK;  // primary result code of the first failure
  std::string message;
};

OpenAttempt Fail(sqlite3* db, int code, std::string message) {
  // SQLite can hand out a connection even when opening fails, so it is closed here; null is
  // harmless. The message is already a copy, since closing frees the text behind sqlite3_errmsg.
  sqlite3_close_v2(db);
  // The low byte is the primary code: SQLITE_READONLY_DIRECTORY, 1544, becomes 8, SQLITE_READONLY,
  // which IsWriteRefused can compare.
  return {nullptr, code & 0xFF, std::move(message)};
}

// Opens, sets up the schema and checks the pages, so a damaged file is caught
// here rather than at some later read.
OpenAttempt TryOpen(const std::string& location) {
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, sqlite3_errmsg(db));
  // SQLite may open a write-protected file for reading although writing was asked for, so this has
  // to be checked separately.
  if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, SQLITE_READONLY, "the file is read-only");
  std::string verdict;
  code = sqlite3_exec(
      db, "PRAGMA quick_check;",
      [](void* out, int, char** values, char**) {
        // A sound file yields the single row "ok"; problems come as other rows. Joining the rows
        // means that any other text fails the comparison below.
        if (values[0]) *static_cast<std::string*>(out) += values[0];
        return 0;
      },
      &verdict, nullptr);
  if (code != SQLITE_OK) return Fail(db, code, sqlite3_errmsg(db));
  if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "integrity check failed");
  return {db, SQLITE_OK, {}};
}

// Only these codes let Open move the file away. Others, such as a locked database, say nothing
// about its content, so the file must stay where it is.
bool IsDamaged(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// What SQLite answers when a file is there but this process may not write it
// or the files beside it: a read-only folder or file, or a full disk, where
// making the write-ahead log's index fails as an I/O error.
bool IsWriteRefused(int code) {
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_IOERR ||
         code == SQLITE_FULL;
}

std::string UriPath(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri;
  // In a URI, characters such as "?", "#" and "%" have a meaning of their own, so all but plain
  // ones are escaped: a space, 0x20, becomes "%20". The unsigned type keeps c >> 4 within 0 to 15
  // for bytes above 127.
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Opens an existing file for reading only. "mode=ro" still reads a write-ahead
// log left beside it; in a folder where SQLite cannot make its shared-memory
// index, only "immutable" opens the file at all.
OpenAttempt TryOpenReadOnly(const fs::path& path) {
  OpenAttempt last{nullptr, SQLITE_CANTOPEN, "no such file"};
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    const std::string uri = "file:" + UriPath(path) + "?" + mode;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // Opening alone reads little or nothing of the file; this query makes SQLite read it and fails
    // if the prefs table is missing.
    if (code == SQLITE_OK) code = sqlite3_exec(db, "SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr);
    std::string verdict;
    if (code == SQLITE_OK) {
      code = sqlite3_exec(
          db, "PRAGMA quick_check;",
          [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) += values[0];
            return 0;
          },
          &verdict, nullptr);
    }
    if (code == SQLITE_OK && verdict == "ok") return {db, SQLITE_OK, {}};
    last = Fail(db, code == SQLITE_OK ? SQLITE_CORRUPT : code,
                code == SQLITE_OK ? "integrity check failed" : (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
  }
  return last;
}

// Keeps the damaged file (and its journal) under a free name, never overwriting
// an earlier one. Returns the new name, or empty if it could not be moved.
fs::path MoveAside(const fs::path& path) {
  std::error_code error;
  fs::path aside = path;
  aside += ".corrupt";
  // Tries ".corrupt", then ".corrupt.1", ".corrupt.2" and so on until a name is free.
  for (int n = 1; fs::exists(aside, error); ++n) {
    aside = path;
    aside += ".corrupt." + std::to_string(n);
  }
  fs::rename(path, aside, error);
  if (error) return {};
  // SQLite finds these files by the database's name, so left behind they would be taken for the
  // journal of the fresh file.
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

sqlite3* OpenMemoryDatabase() { return TryOpen(":memory:").db; }

}  // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path) {
  const std::string name = path.string();
  OpenAttempt attempt = TryOpen(name);
  if (attempt.db) return std::unique_ptr<PrefStore>(new PrefStore(attempt.db, true, false));

  std::string line = "Preferences " + name + " not opened (" + attempt.message + ")";
  std::error_code error;
  // SQLITE_CANTOPEN also comes when there is no file at all; only an existing one is worth opening
  // for reading.
  if (IsWriteRefused(attempt.code) && fs::is_regular_file(path, error)) {
    // The player's progress is there to be shown even when it cannot grow.
    OpenAttempt reading = TryOpenReadOnly(path);
    if (reading.db) {
      Log::Error("Preferences " + name + " can only be read (" + attempt.message +
                 "); progress made now cannot be saved");
      return std::unique_ptr<PrefStore>(new PrefStore(reading.db, true, true));
    }
    line += "; reading it failed too (" + reading.message + ")";
  }
  if (IsDamaged(attempt.code)) {
    const fs::path aside = MoveAside(path);
    // A second attempt makes sense only once the damaged file has left its place.
    OpenAttempt fresh = aside.empty() ? OpenAttempt{} : TryOpen(name);
    if (fresh.db) {
      Log::Error(line + "; moved it to " + aside.string() + " and started fresh");
      return std::unique_ptr<PrefStore>(new PrefStore(fresh.db, true, false));
    }
    line += aside.empty() ? "; could not move it aside" : "; a fresh file failed too";
  }
  Log::Error(line + "; keeping preferences in memory only");
  return std::unique_ptr<PrefStore>(new PrefStore(OpenMemoryDatabase(), false, false));
}

namespace {
// One count for all stores in the process: a change in one makes cached values of another look
// stale, which costs only a new read.
std::atomic<uint64_t> generation{0};
}  // namespace

uint64_t PrefStore::Generation() { return generation.load(std::memory_order_acquire); }

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore(OpenMemoryDatabase(), false, false));
}

PrefStore::PrefStore(sqlite3* db, bool persistent, bool readOnly)
    : db_(db), persistent_(persistent), readOnly_(readOnly) {
  Prepare();
  // A newly opened store may answer differently from the one before, so opening counts as a
  // change.
  ++generation;
}

PrefStore::~PrefStore() {
  {
    std::lock_guard lock(mutex_);
    // The last chance for waiting changes and for a refused DeleteAll. A read-only store skips it,
    // as its changes were never going to reach the file.
    if (!readOnly_ && (!heldBack_.empty() || storedHidden_)) WriteHeldBack();
    if (!heldBack_.empty() && !readOnly_) {
      Log::Error("Preferences: " + std::to_string(heldBack_.size()) + " changes never reached the file");
    }
    ReportRecovery();
  }
  // Statements are finalised before the close; sqlite3_close_v2 would otherwise keep the
  // connection alive until the last of them is gone.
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
    // Without a connection, or when preparing fails, the statement stays null. The methods test
    // for that and then refuse the change or answer with the default.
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

// The first failure of a kind is logged; repeats are only counted, and the
// count is logged once writing works again (or the store closes).
void PrefStore::ReportFailure(std::string_view action, const std::string& reason) const {
  if (failures_[reason]++ == 0) Log::Error("Preferences could not " + std::string(action) + ": " + reason);
}

void PrefStore::ReportRecovery() const {
  for (const auto& [reason, count] : failures_) {
    if (count > 1) {
      // The first failure was logged when it happened: after five of a kind this line says 4 more.
      Log::Error("Preferences: \"" + reason + "\" came " + std::to_string(count - 1) + " more times");
    }
  }
  failures_.clear();
}

bool PrefStore::Run(sqlite3_stmt* statement, std::string_view action) {
  if (!statement) return false;
  const int code = sqlite3_step(statement);
  // Reset after failure as well, so that the statement can be used again and lets go of its locks.
  // Clearing drops the bound pointers, which refer to the caller's memory.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) return true;
  ReportFailure(action, sqlite3_errmsg(db_));
  return false;
}

bool PrefStore::Apply(std::string_view key, const Change& change) {
  // An empty Change stands for a deletion, so a held-back delete waits and is applied just like a
  // held-back value.
  sqlite3_stmt* statement = change ? upsert_.get() : deleteKey_.get();
  if (!statement) return false;
  // SQLITE_STATIC makes no copy: the key must stay valid until Run has stepped the statement and
  // cleared it.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!change) return Run(statement, "delete a key");
  // The type number is the position of the alternative in the variant plus one, and ReadValue
  // works it out the same way. Reordering the alternatives would make existing files unreadable by
  // type.
  sqlite3_bind_int(statement, 2, static_cast<int>(change->index()) + 1);
  if (const int* i = std::get_if<int>(&*change)) {
    sqlite3_bind_int(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(&*change)) {
    sqlite3_bind_double(statement, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(*change);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Run(statement, "store a value");
}

void PrefStore::WriteHeldBack() {
  const size_t before = heldBack_.size();
  if (storedHidden_) {
    // The wipe goes first, because everything in heldBack_ is newer than the DeleteAll that
    // emptied it. The other way round it would erase the changes just written.
    if (!Run(deleteAll_.get(), "delete all keys")) return;
    storedHidden_ = false;
  }
  // The first refusal ends the pass: on a full disk the rest would fail too,
  // and each write of a long run would otherwise retry them all.
  for (auto entry = heldBack_.begin(); entry != heldBack_.end();) {
    if (!Apply(entry->first, entry->second)) break;
    // An entry leaves the queue only once it is stored, so an interrupted pass can resume later
    // without losing any.
    entry = heldBack_.erase(entry);
  }
  if (before > 0 && heldBack_.empty()) {
    Log::Info("Preferences: " + std::to_string(before) + " changes held back are now saved");
  }
}

// Changes wait in order behind anything held back, so an older value never
// lands over a newer one.
bool PrefStore::Write(std::string_view key, Change change) {
  std::lock_guard lock(mutex_);
  // Raised while the lock is held: a caller who sees the new count and then reads must wait for
  // this change to finish.
  ++generation;
  if (readOnly_) {
    // Kept in memory so that reads in this run see the change; false tells the caller that it is
    // not stored.
    heldBack_.insert_or_assign(std::string(key), std::move(change));
    return false;
  }
  bool written = false;
  if (heldBack_.empty() && !storedHidden_) {
    written = Apply(key, change);
    // Apply only read the change, so it can still be moved into the queue after a refusal.
    if (!written) heldBack_.insert_or_assign(std::string(key), std::move(change));
  } else {
    heldBack_.insert_or_assign(std::string(key), std::move(change));
    WriteHeldBack();
    // Answers for this key alone: true means that its own change reached the table, even if others
    // still wait.
    written = !heldBack_.contains(key);
  }
  // Writing works again once nothing waits any more.
  if (written && heldBack_.empty() && !storedHidden_ && !failures_.empty()) ReportRecovery();
  return written;
}

// The numbers are built in place: moving a temporary Value made g++ 12 with
// the sanitizers see a string that might be read unset, which -Werror stops.
bool PrefStore::SetInt(std::string_view key, int value) { return Write(key, Change(std::in_place, value)); }

bool PrefStore::SetFloat(std::string_view key, float value) { return Write(key, Change(std::in_place, value)); }

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Value(std::string(value)));
}

template <typename T>
T PrefStore::ReadValue(std::string_view key, T fallback) const {
  std::lock_guard lock(mutex_);
  if (auto held = heldBack_.find(key); held != heldBack_.end()) {
    // A held deletion, or a held value of another type, gives the fallback and does not look at
    // the table, where an older value may still stand.
    const T* value = held->second ? std::get_if<T>(&*held->second) : nullptr;
    return value ? *value : fallback;
  }
  if (storedHidden_) return fallback;
  sqlite3_stmt* statement = select_.get();
  if (!statement) return fallback;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // The type is part of the query, so GetInt on a key stored as text finds no row and returns the
  // default, unconverted.
  sqlite3_bind_int(statement, 2, static_cast<int>(Value(fallback).index()) + 1);
  const int code = sqlite3_step(statement);
  T result = std::move(fallback);
  if (code == SQLITE_ROW) {
    if constexpr (std::is_same_v<T, int>) {
      result = sqlite3_column_int(statement, 0);
    } else if constexpr (std::is_same_v<T, float>) {
      result = static_cast<float>(sqlite3_column_double(statement, 0));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // The text is copied before the reset below, which invalidates SQLite's pointer. The byte
      // count, not a terminator, sets the length, so a string with a NUL inside comes back whole.
      result = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
  } else if (code != SQLITE_DONE) {
    ReportFailure("read a value", sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const { return ReadValue(key, defaultValue); }

float PrefStore::GetFloat(std::string_view key, float defaultValue) const { return ReadValue(key, defaultValue); }

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return ReadValue(key, std::string(defaultValue));
}

bool PrefStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  // A held entry without a value is a waiting deletion, so the key counts as absent although its
  // row may still exist.
  if (auto held = heldBack_.find(key); held != heldBack_.end()) return held->second.has_value();
  if (storedHidden_) return false;
  sqlite3_stmt* statement = exists_.get();
  if (!statement) return false;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return found;
}

bool PrefStore::DeleteKey(std::string_view key) { return Write(key, std::nullopt); }

bool PrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  ++generation;
  heldBack_.clear();  // everything goes, held back or not
  // On success the table is truly empty and nothing needs hiding any longer, even if an earlier
  // DeleteAll had been refused.
  if (!readOnly_ && Run(deleteAll_.get(), "delete all keys")) {
    storedHidden_ = false;
    return true;
  }
  // The rows are still there; the flag hides them from reads, and WriteHeldBack retries the
  // deletion unless the store is read-only.
  storedHidden_ = true;
  return false;
}

bool PrefStore::Save() {
  std::lock_guard lock(mutex_);
  if (!db_ || readOnly_) return false;  // said once, when the file was opened
  if (!heldBack_.empty() || storedHidden_) WriteHeldBack();
  // With synchronous=NORMAL a commit in the write-ahead log may not be synced yet. The checkpoint
  // syncs the log and copies it into the main file, so saved changes survive a power cut.
  const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (code != SQLITE_OK) {
    ReportFailure("save", sqlite3_errmsg(db_));
    return false;
  }
  // A checkpoint can succeed while changes still wait in memory, and then the save is not
  // complete.
  return heldBack_.empty() && !storedHidden_;
}

int PrefStore::LimitPages(int pages) {
  std::lock_guard lock(mutex_);
  int limit = 0;
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages) + ";";
  sqlite3_exec(
      db_, sql.c_str(),
      [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
      },
      &limit, nullptr);
  return limit;
}

int PrefStore::PageCount() const {
  std::lock_guard lock(mutex_);
  int pages = 0;
  // Passing this count to LimitPages leaves the file no room to grow, so a write that needs a new
  // page is refused.
  sqlite3_exec(
      db_, "PRAGMA page_count;",
      [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
      },
      &pages, nullptr);
  return pages;
}

}  // namespace engine
