/*
 * Runs PrefsStore, a key-value store of int32, float and string values kept in an SQLite file,
 * through saving, reopening, damage and locking. Most tests open a store in a fresh temporary
 * folder, change it, call Save() and open the folder again to see what reached the disk. A store
 * holds a lock on its folder, so the first one must be closed, by leaving a block or by reset(),
 * before the next can open it properly. Where a file cannot be used, the tests expect a logged
 * error and a store that still works.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored, which the comparison of damaged files relies on.
// A file that cannot be opened gives an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Keeps only the nine permission bits, so the result compares with octal values such as 0600.
// ASSERT macros need a void function, hence the EXPECT; info starts zeroed for the case where stat
// fails.
unsigned Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // SQLite's companion files are left out, so one database set aside counts as one copy even if
    // its journal files were moved with it.
    if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

struct Sample {
  std::string key;
  PrefsValue value;
};

// Keys and values that would break SQL pasted together as text, and each kind's edges.
const std::vector<Sample>& Samples() {
  // The strings with a NUL inside are given their lengths, 14 and 13, because building them from a
  // plain literal would stop at the NUL. Keys must stay distinct, since a test compares the number
  // of samples with the number of stored keys.
  static const std::vector<Sample> samples = {
      {"level", std::int32_t{7}},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"volume", 0.35f},
      {"negative zero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::infinity()},
      {"name", std::string("Zoë 🦶")},
      {"empty", std::string()},
      {"it's", std::string("O'Brien \"quoted\"")},
      {"'); DROP TABLE prefs; --", std::string("x'); DELETE FROM prefs; --")},
      {std::string("a\nkey\twith\0nul", 14), std::string("text\0with nul", 13)},
      {"", std::int32_t{-1}},
  };
  return samples;
}

// get_if gives null for a kind the variant does not hold, so at most one of the setters runs.
void Put(PrefsStore& store, const Sample& sample) {
  if (const auto* i = std::get_if<std::int32_t>(&sample.value)) store.SetInt(sample.key, *i);
  if (const auto* f = std::get_if<float>(&sample.value)) store.SetFloat(sample.key, *f);
  if (const auto* s = std::get_if<std::string>(&sample.value)) store.SetString(sample.key, *s);
}

// The defaults passed to the getters differ from the sample values, so a getter that falls back to
// its default cannot pass by chance. A failed ASSERT leaves only this function, and the calling
// loop goes on with the next sample.
void ExpectHolds(const PrefsStore& store, const Sample& sample) {
  SCOPED_TRACE("key \"" + sample.key + "\"");
  ASSERT_TRUE(store.HasKey(sample.key));
  if (const auto* i = std::get_if<std::int32_t>(&sample.value)) {
    EXPECT_EQ(store.GetInt(sample.key, 12345), *i);
  } else if (const auto* f = std::get_if<float>(&sample.value)) {
    const float got = store.GetFloat(sample.key, 12345.0f);
    EXPECT_EQ(got, *f);
    // -0.0f == 0.0f is true, so only the sign bit shows whether negative zero survived.
    EXPECT_EQ(std::signbit(got), std::signbit(*f));
  } else {
    EXPECT_EQ(store.GetString(sample.key, "default"), std::get<std::string>(sample.value));
  }
}

TEST(PrefsStoreTest, EachKindRoundTripsInMemoryAndAcrossAReopen) {
  TempFolder folder;
  {
    auto store = PrefsStore::Open(folder.path());
    ASSERT_TRUE(store->persistent());
    for (const Sample& sample : Samples()) Put(*store, sample);
    for (const Sample& sample : Samples()) ExpectHolds(*store, sample);
    EXPECT_TRUE(store->Save());
  }
  // The first store went out of scope with the block above, which frees the lock. Opened while
  // that store lived, this one would be an in-memory store with none of the samples.
  auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetAllKeysAndValues().size(), Samples().size());
  for (const Sample& sample : Samples()) ExpectHolds(*reopened, sample);
}

TEST(PrefsStoreTest, AMissingKeyOrAnotherKindGivesTheDefault) {
  auto store = PrefsStore::InMemory();
  store->SetInt("coins", 40);
  store->SetFloat("volume", 0.5f);
  store->SetString("name", "Ann");
  EXPECT_EQ(store->GetInt("missing", 3), 3);
  // No conversion between kinds takes place: the stored int 40 does not come back as 40.0f, the
  // caller gets its 1.5f.
  EXPECT_EQ(store->GetFloat("coins", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("coins", "none"), "none");
  EXPECT_EQ(store->GetInt("volume", 9), 9);
  EXPECT_EQ(store->GetInt("name", 9), 9);
  EXPECT_EQ(store->GetFloat("name", 2.0f), 2.0f);
  EXPECT_EQ(store->GetString("volume"), "");
  // Setting another kind replaces the value and its kind.
  store->SetString("coins", "forty");
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  EXPECT_EQ(store->GetString("coins"), "forty");
}

TEST(PrefsStoreTest, DeletesAndTheListingPersistOnlyOnceSaved) {
  TempFolder folder;
  {
    auto store = PrefsStore::Open(folder.path());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetAllKeysAndValues(),
              (std::map<std::string, PrefsValue, std::less<>>{{"a", 1}, {"c", 3}}));
    ASSERT_TRUE(store->Save());
    // These two changes are dropped with the store, because closing a PrefsStore does not save.
    // The next block therefore still finds "a" and no "unsaved".
    store->SetInt("unsaved", 4);
    store->DeleteKey("a");
  }
  {
    auto store = PrefsStore::Open(folder.path());
    EXPECT_EQ(store->GetAllKeysAndValues(),
              (std::map<std::string, PrefsValue, std::less<>>{{"a", 1}, {"c", 3}}));
    // The order counts: the clearing must reach the disk as coming before the new key, or "after"
    // would be lost with the others.
    store->DeleteAll();
    store->SetString("after", "kept");
    EXPECT_EQ(store->GetAllKeysAndValues().size(), 1u);
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->hasPendingChanges());
  }
  auto store = PrefsStore::Open(folder.path());
  EXPECT_EQ(store->GetAllKeysAndValues(),
            (std::map<std::string, PrefsValue, std::less<>>{{"after", std::string("kept")}}));
}

// Saved changes leave their nodes for the next ones: a node that held one key must carry
// another key, longer or shorter, another kind or a removal, and write only that.
TEST(PrefsStoreTest, ChangesAfterASaveLandUnderTheirOwnKeys) {
  using Values = std::map<std::string, PrefsValue, std::less<>>;
  TempFolder folder;
  Values expected;
  {
    auto store = PrefsStore::Open(folder.path());
    // Put gets a copy of the value, so moving it into the expected map afterwards is fine.
    const auto set = [&](const std::string& key, PrefsValue value) {
      Put(*store, {key, value});
      expected.insert_or_assign(key, std::move(value));
    };
    const auto remove = [&](const std::string& key) {
      store->DeleteKey(key);
      expected.erase(key);
    };
    set("__entity.CurrencyStatus.C_Coin.amount", std::int32_t{5});
    set("a", 0.5f);
    // This save leaves two changes behind and the next round makes four, among them a removal and
    // a longer key, so both reused and additional nodes are likely to be needed.
    ASSERT_TRUE(store->Save());
    set("__entity.CurrencyStatus.C_Coin.amount", std::int32_t{6});
    set("a much longer key than any key saved so far", std::string("long"));
    set("b", std::int32_t{2});
    remove("a");
    EXPECT_TRUE(store->hasPendingChanges());
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->hasPendingChanges());
    remove("b");
    set("c", std::string("third round"));
    set("__entity.CurrencyStatus.C_Coin.amount", std::int32_t{7});
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetAllKeysAndValues(), expected);
  }
  auto reopened = PrefsStore::Open(folder.path());
  // The listing of the open store cannot show a value written to the file under a wrong key; only
  // reading the file again can.
  EXPECT_EQ(reopened->GetAllKeysAndValues(), expected);
}

TEST(PrefsStoreTest, TheConnectionUsesAWriteAheadJournalWithFullSync) {
  TempFolder folder;
  auto store = PrefsStore::Open(folder.path());
  EXPECT_EQ(store->journalMode(), "wal");
  EXPECT_EQ(store->synchronous(), 2);  // FULL
}

TEST(PrefsStoreTest, FolderAndFilesAreTheOwnersAlone) {
  TempFolder folder;
  const fs::path data = folder.path() / "share" / "swapsprint";
  auto store = PrefsStore::Open(data);
  store->SetInt("level", 2);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Mode(folder.path() / "share"), 0700u);
  EXPECT_EQ(Mode(data), 0700u);
  EXPECT_EQ(Mode(data / "prefs.sqlite3"), 0600u);
  // The journal is looked at while the store is open, since SQLite normally deletes it when the
  // last connection closes.
  EXPECT_EQ(Mode(data / "prefs.sqlite3-wal"), 0600u);
  EXPECT_EQ(Mode(data / "prefs.sqlite3.lock"), 0600u);
}

TEST(PrefsStoreTest, NaNIsRefusedAndTheOldValueStays) {
  auto store = PrefsStore::InMemory();
  store->SetFloat("speed", 2.0f);
  EXPECT_THROW(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()), ArgumentError);
  EXPECT_EQ(store->GetFloat("speed"), 2.0f);
  // Holds if nothing is pending or if Save() fails; && skips the save in the first case.
  EXPECT_FALSE(store->hasPendingChanges() && store->Save());
}

// The damage functions capture nothing, so the lambdas convert to this plain function pointer.
struct DamageCase {
  const char* name;
  // Turns a saved store's bytes into the damaged file.
  std::string (*damage)(std::string saved);
};

TEST(PrefsStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const DamageCase cases[] = {
      {"not a database", [](std::string) { return std::string("level=3\ncoins=40\n"); }},
      {"overwritten pages",
       [](std::string saved) {
         // Leaves the first 100 bytes, SQLite's file header, intact, so the file still begins like
         // a database. The rest becomes the low byte of i * 7: at i = 100 that is 700, stored as
         // 188.
         for (std::size_t i = 100; i < saved.size(); ++i) saved[i] = static_cast<char>(i * 7);
         return saved;
       }},
      {"a later page overwritten",
       [](std::string saved) {
         // Everything before byte 8192 stays valid, so this damage can only be found by looking
         // beyond the start of the file.
         for (std::size_t i = 8192; i < 12288 && i < saved.size(); ++i) saved[i] = '\x5a';
         return saved;
       }},
      {"cut short", [](std::string saved) { return saved.substr(0, 1500); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.path() / "prefs.sqlite3";
    {
      auto store = PrefsStore::Open(folder.path());
      // 200 values of 40 characters and 690 characters of keys make 8690, enough to carry the file
      // past byte 8192, where one of the cases begins to overwrite.
      for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(40, 'x'));
      ASSERT_TRUE(store->Save());
    }
    // Read only after the store has closed: until then, saved rows may still sit in the
    // write-ahead journal instead of the main file.
    const std::string damaged = c.damage(ReadFile(file));
    WriteFile(file, damaged);

    // Capturing starts after the healthy store is done, so the count covers the reopening alone.
    LogCapture log;
    auto store = PrefsStore::Open(folder.path());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("damaged"), std::string::npos);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->GetAllKeysAndValues().empty());
    const auto copies = DamagedCopies(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), damaged);
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    // Frees the lock, so that the next line opens the file and not a store in memory.
    store.reset();
    EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("fresh"), 1);
  }
}

TEST(PrefsStoreTest, AnUnwritableFolderGivesAStoreInMemoryAndSaysSo) {
  TempFolder folder;
  // A folder below a regular file cannot be made, even by root.
  WriteFile(folder.path() / "file", "x");
  LogCapture log;
  auto store = PrefsStore::Open(folder.path() / "file" / "swapsprint");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find("in memory"), std::string::npos);
  EXPECT_FALSE(store->persistent());
  store->SetInt("level", 3);
  EXPECT_EQ(store->GetInt("level"), 3);
  EXPECT_FALSE(store->Save());
  // A failed save keeps the changes pending instead of dropping them.
  EXPECT_TRUE(store->hasPendingChanges());
}

TEST(PrefsStoreTest, ASecondCopyIsRefusedByNameOfTheLock) {
  TempFolder folder;
  auto first = PrefsStore::Open(folder.path());
  first->SetInt("level", 5);
  ASSERT_TRUE(first->Save());

  LogCapture log;
  auto second = PrefsStore::Open(folder.path());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find("prefs.sqlite3.lock"), std::string::npos);
  EXPECT_FALSE(second->persistent());
  // The refused store works in memory, so its 99 must not reach the file that the first store
  // owns; the reopened store below still reads 5.
  second->SetInt("level", 99);
  EXPECT_FALSE(second->Save());

  first->SetInt("coins", 8);
  EXPECT_TRUE(first->Save());
  first.reset();
  second.reset();
  auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("level"), 5);
  EXPECT_EQ(reopened->GetInt("coins"), 8);
  // A file locked by another store must not be taken for a damaged one and moved aside.
  EXPECT_TRUE(DamagedCopies(folder.path()).empty());
}

}  // namespace
}  // namespace engine
