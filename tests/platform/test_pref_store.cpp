/*
 * Exercises the SQLite-backed key-value store on real files in a scratch folder owned by the
 * fixture. Tests write through one store, then look at the result through the same store, a second
 * one on the same path, or the bytes on disk. Damaged, unwritable and full databases are produced
 * for real, and log captures count the lines they cause. The last test drives the static
 * PlayerPrefs front, which keeps a plain pointer to the installed store, so the store must be
 * uninstalled before it is destroyed.
 */
#include "platform/storage/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/without_write_rights.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
 protected:
  fs::path DatabasePath() const { return folder_ / "prefs.db"; }
  // Each call makes a new store on the same file, so a test can hold two at once and see what the
  // first has really written.
  std::unique_ptr<PrefStore> OpenStore() const { return PrefStore::Open(DatabasePath()); }

  tests::ScratchFolder folder_;
};

TEST_F(PrefStoreTest, TypedValuesRoundTripAndMissingKeysAnswerTheDefault) {
  auto store = OpenStore();
  ASSERT_TRUE(store->persistent());
  EXPECT_TRUE(store->SetInt("coins", -42));
  EXPECT_TRUE(store->SetFloat("volume", 0.3f));
  EXPECT_TRUE(store->SetString("name", "Zoë's \"garden\" 🌸"));
  EXPECT_EQ(store->GetInt("coins"), -42);
  EXPECT_EQ(store->GetFloat("volume"), 0.3f);  // exact: floats survive the double column
  EXPECT_EQ(store->GetString("name"), "Zoë's \"garden\" 🌸");
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("missing", "none"), "none");
  // An empty string is a stored value, not a missing key, so the default must not replace it.
  EXPECT_TRUE(store->SetString("empty", ""));
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(PrefStoreTest, ReadingAnotherTypeAnswersTheDefault) {
  auto store = OpenStore();
  store->SetInt("int", 5);
  store->SetFloat("float", 2.5f);
  store->SetString("string", "12");
  // No conversion takes place: the integer 5 is not read as 5.0, nor the text "12" as 12. Each
  // default differs from the stored value, which makes a converted answer visible.
  EXPECT_EQ(store->GetFloat("int", -1), -1);
  EXPECT_EQ(store->GetString("int", "d"), "d");
  EXPECT_EQ(store->GetInt("float", -1), -1);
  EXPECT_EQ(store->GetString("float", "d"), "d");
  EXPECT_EQ(store->GetInt("string", -1), -1);
  EXPECT_EQ(store->GetFloat("string", -1), -1);
  // Writing another type replaces the value and its type.
  store->SetString("int", "now text");
  EXPECT_EQ(store->GetInt("int", -1), -1);
  EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAll) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  EXPECT_TRUE(store->DeleteKey("a"));
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  // Deleting an absent key still answers true, so the result does not tell whether anything was
  // removed.
  EXPECT_TRUE(store->DeleteKey("never set"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("b", 9), 9);
}

TEST_F(PrefStoreTest, KeysAndValuesAreDataNeverSql) {
  auto store = OpenStore();
  // Pasted into a statement, the quote would end the string literal and the rest would empty the
  // table. The check for "x" looks for a key cut off at the quote, and "kept" shows that neither
  // the write nor the delete touched another row.
  const std::string hostile = "x'); DELETE FROM prefs; --";
  store->SetInt("kept", 1);
  store->SetString(hostile, hostile);
  EXPECT_EQ(store->GetString(hostile), hostile);
  EXPECT_FALSE(store->HasKey("x"));
  store->DeleteKey(hostile);
  EXPECT_EQ(store->GetInt("kept"), 1);
}

TEST_F(PrefStoreTest, ValuesSurviveReopening) {
  {
    // The inner scope destroys the first store, so the second can answer only from the file.
    auto store = OpenStore();
    store->SetInt("level", 12);
    store->SetString("picture", "cat");
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("level"), 12);
  EXPECT_EQ(store->GetString("picture"), "cat");
}

TEST_F(PrefStoreTest, SetIsKeptWhenTheProcessIsKilled) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The child writes and the parent kills it. SIGKILL runs no destructors, so a value still held
  // in the child's memory would be lost; what the parent reads afterwards must have left the
  // process during the Set calls.
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto store = OpenStore();
    store->SetInt("coins", 250);
    store->SetFloat("zoom", 1.25f);
    store->SetString("last", "rose");
    store->SetInt("coins", 300);  // the later value wins
    const char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    // Waiting here keeps the store open until the kill, and keeps the child from running the
    // parent's half of the test.
    for (;;) ::pause();  // never Save(), never close
  }
  char byte = 0;
  // Blocks until the child has finished its last Set call, so the kill cannot come too early.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Confirms death by signal; an ordinary exit could have closed the store first.
  ASSERT_TRUE(WIFSIGNALED(status));
  ::close(ready[0]);
  ::close(ready[1]);

  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("coins"), 300);
  EXPECT_EQ(store->GetFloat("zoom"), 1.25f);
  EXPECT_EQ(store->GetString("last"), "rose");
}

TEST_F(PrefStoreTest, SaveWritesEverythingIntoTheDatabaseFile) {
  auto store = OpenStore();
  store->SetInt("coins", 99);
  ASSERT_TRUE(store->Save());
  // Without its write-ahead log, a copy of the main file alone must hold the value.
  const fs::path copy = folder_ / "copy.db";
  // The store is still open, so it is Save() and not closing that brought the value into the main
  // file.
  fs::copy_file(DatabasePath(), copy);
  EXPECT_EQ(PrefStore::Open(copy)->GetInt("coins"), 99);
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // One way to ruin the file at a given path. The damage runs before the log capture starts, so
  // lines from its own use of the store are not counted.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& path) {
         // Plain text lacks the SQLite header, so the file is not recognised as a database at all.
         ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view("{\"coins\": 5} is not SQLite")));
       }},
      {"damaged pages",
       [this](const fs::path& path) {
         {
           // 500 values of 40 characters make at least 20,000 bytes, well over the 12,288 that the
           // size check below asks for. The scope closes the store before the file is read.
           auto store = PrefStore::Open(path);
           for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         auto bytes = DataFolder::ReadAll(path).value();
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Bytes 4096 to 12287 are overwritten, while the first 4096 with the SQLite header stay
         // intact. The file still looks like a database, so the damage has to be found further in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, 0xA5);
         ASSERT_TRUE(DataFolder::WriteAll(path, bytes));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tests::ScratchFolder folder;
    const fs::path path = folder / "prefs.db";
    c.damage(path);
    // Taken before the store opens, to compare byte for byte with the file moved aside.
    const auto damaged = DataFolder::ReadAll(path).value();

    tests::LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_EQ(DataFolder::ReadAll(folder / "prefs.db.corrupt"), damaged);  // nothing destroyed
    store->SetInt("fresh", 1);
    // Closing and reopening shows that the replacement at the original path is a working database
    // on disk.
    store.reset();
    EXPECT_EQ(PrefStore::Open(path)->GetInt("fresh"), 1);
  }
}

TEST_F(PrefStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
  const fs::path path = DatabasePath();
  // Each round writes garbage over the database that the round before left at this path, so every
  // opening has to find a free name for the damaged file.
  for (const char* garbage : {"first garbage", "second garbage", "third garbage"}) {
    ASSERT_TRUE(DataFolder::WriteAll(path, std::string_view(garbage)));
    tests::LogCapture quiet;
    PrefStore::Open(path);
  }
  EXPECT_EQ(DataFolder::ReadText(folder_ / "prefs.db.corrupt"), "first garbage");
  EXPECT_EQ(DataFolder::ReadText(folder_ / "prefs.db.corrupt.1"), "second garbage");
  EXPECT_EQ(DataFolder::ReadText(folder_ / "prefs.db.corrupt.2"), "third garbage");
}

TEST_F(PrefStoreTest, UnopenableLocationKeepsWorkingInMemory) {
  ASSERT_TRUE(DataFolder::WriteAll(folder_ / "file", std::string_view("a file, not a folder")));
  // The first path treats a regular file as a folder and the second is itself a folder, so SQLite
  // can open neither as a database.
  for (const fs::path& path : {folder_ / "file" / "prefs.db", folder_.path()}) {
    SCOPED_TRACE(path.string());
    tests::LogCapture log;
    auto store = PrefStore::Open(path);
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_EQ(store->GetInt("coins"), 3);
    // Save() answers true for a purely in-memory store, unlike the store on an unwritable file in
    // the next test, where it answers false.
    EXPECT_TRUE(store->Save());
  }
  EXPECT_EQ(DataFolder::ReadText(folder_ / "file"), "a file, not a folder");
}

// Counts captured lines that contain the part; a line holding it twice counts once.
int LinesWith(const tests::LogCapture& log, std::string_view part) {
  const auto lines = log.lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// The file is there and intact, but nothing may be written beside it or into
// it: what it holds is read, changes live for the run, the file stays as it was.
TEST_F(PrefStoreTest, AFileThatCannotBeWrittenIsReadAndChangesStayInMemory) {
  struct Case {
    const char* name;
    bool folderWritable;
  };
  for (const Case c : {Case{"read-only folder", false}, Case{"read-only file in a writable folder", true}}) {
    SCOPED_TRACE(c.name);
    tests::ScratchFolder scratch;
    const fs::path data = scratch / "data", path = data / "prefs.sqlite";
    fs::create_directories(data);
    {
      auto store = PrefStore::Open(path);
      store->SetInt("Level", 5);
      store->SetString("mywork_items", "fox|owl");
    }
    tests::MakeReadOnly(data, scratch.path());
    // Giving the folder its rights back leaves only the file read-only: new files may appear
    // beside it, but the database itself cannot change.
    if (c.folderWritable) fs::permissions(data, fs::perms::all);
    const auto before = DataFolder::ReadAll(path);

    // Root is not stopped by permission bits, so the store is opened without root rights. The
    // findings come back as one string, with booleans printed as 0 or 1, and are compared in one
    // go.
    const std::string report = tests::RunWithoutRoot([&] {
      std::ostringstream out;
      tests::LogCapture log;
      auto store = PrefStore::Open(path);
      out << "file writable " << (::access(path.c_str(), W_OK) == 0) << "; read-only " << store->readOnly()
          << "; saves " << store->savesToDisk() << "; Level " << store->GetInt("Level") << "; works "
          << store->GetString("mywork_items");
      // The setter answers false because nothing reaches the disk, yet the read gives the new 6.
      // This relies on << evaluating its operands from left to right, as C++17 guarantees.
      out << "; set " << store->SetInt("Level", 6) << " reads " << store->GetInt("Level");
      store->DeleteKey("mywork_items");
      out << "; deleted " << !store->HasKey("mywork_items") << "; saved " << store->Save();
      store->DeleteAll();
      store->SetString("after", "x");
      out << "; after all gone " << store->HasKey("Level") << " " << store->GetString("after");
      store.reset();
      // Counted after the store is closed: four changes, a Save() and the closing together give
      // one line.
      out << "; lines " << log.lines().size() << " " << LinesWith(log, "cannot be saved");
      return out.str();
    });
    EXPECT_EQ(report,
              "file writable 0; read-only 1; saves 0; Level 5; works fox|owl; set 0 reads 6; deleted 1; saved 0; "
              "after all gone 0 x; lines 1 1");
    EXPECT_EQ(DataFolder::ReadAll(path), before) << "the file is left as it was";
    tests::MakeWritable(data);
    // Still 5 and not the 6 set in memory, so closing did not write the changes either.
    EXPECT_EQ(PrefStore::Open(path)->GetInt("Level"), 5);
  }
}

// SQLite's own page limit makes the disk full for real: the file refuses to grow.
TEST_F(PrefStoreTest, AFullDiskIsLoggedOnceAndWhatItRefusedIsWrittenOnceThereIsRoom) {
  auto store = OpenStore();
  store->SetString("kept", "old");
  tests::LogCapture log;
  // Capping the file at its present size forbids new pages, but free space in the existing ones
  // still takes some rows. The loop therefore writes until the first refusal, with 1000 as its
  // upper bound.
  store->LimitPages(store->PageCount());
  for (int i = 0; i < 1000 && store->SetString("big" + std::to_string(i), std::string(200, 'f')); ++i) {
  }
  ASSERT_EQ(LinesWith(log, "database or disk is full"), 1) << log.text();

  EXPECT_FALSE(store->SetString("item_status_fox", "complete"));
  EXPECT_FALSE(store->SetString("mywork_items", "fox"));
  // Many writes to one key while the disk is full; only the last, 299, has to be remembered and
  // written later.
  for (int i = 0; i < 300; ++i) store->SetInt("Percent", i);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(LinesWith(log, "database or disk is full"), 1) << "a repeated failure is logged once";
  // The run goes on with what the player did.
  EXPECT_EQ(store->GetString("item_status_fox"), "complete");
  EXPECT_EQ(store->GetInt("Percent"), 299);
  // A second store sees only the file, while the first answers from memory.
  EXPECT_FALSE(OpenStore()->HasKey("item_status_fox")) << "not in the file yet";

  store->LimitPages(1 << 20);  // room again
  // The first write that succeeds brings the held-back ones with it; the file is checked before
  // Save() is called again.
  EXPECT_TRUE(store->SetInt("later", 1));
  auto file = OpenStore();
  EXPECT_EQ(file->GetString("item_status_fox"), "complete") << "the earlier write came before the later one";
  EXPECT_EQ(file->GetString("mywork_items"), "fox");
  EXPECT_EQ(file->GetInt("Percent"), 299);
  EXPECT_EQ(file->GetInt("later"), 1);
  EXPECT_EQ(LinesWith(log, "more times"), 1) << log.text();
  EXPECT_TRUE(store->Save());
}

TEST_F(PrefStoreTest, PlayerPrefsUsesTheInstalledStoreOrAnInMemoryOne) {
  PlayerPrefs::SetInt("player.fallback", 4);  // nothing installed yet
  EXPECT_EQ(PlayerPrefs::GetInt("player.fallback"), 4);

  auto store = OpenStore();
  PlayerPrefs::Use(store.get());
  // The fallback and the installed store are separate: installing one copies nothing into it.
  EXPECT_FALSE(PlayerPrefs::HasKey("player.fallback"));
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::SetFloat("zoom", 2.f);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::Save();
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_EQ(PlayerPrefs::GetFloat("zoom"), 2.f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(store->HasKey("coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store->HasKey("name"));

  // Returns to the fallback while the local store is still alive. The 4 set at the start is still
  // there, so neither installing a store nor DeleteAll() on it clears the fallback.
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetInt("after", 1);
  EXPECT_FALSE(store->HasKey("after"));
  EXPECT_EQ(PlayerPrefs::GetInt("player.fallback"), 4);
}

}  // namespace
}  // namespace engine
