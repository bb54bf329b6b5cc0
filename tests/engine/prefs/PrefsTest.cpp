/*
 * Checks how Prefs opens one shared store on first use, in the application's data folder, and how
 * Close() saves and reports. The fixture points that folder at a temporary one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    // The shared store outlives a single test. Dropping it here makes the next store() call open
    // one at the path set below, and the destructor drops it again before the temporary folder is
    // deleted.
    Prefs::Replace(nullptr);
    Application::SetPersistentDataPath((folder.path() / "data").string());
  }
  ~PrefsTest() override {
    Prefs::Replace(nullptr);
    Application::SetPersistentDataPath("");
  }
  TempFolder folder;
};

TEST_F(PrefsTest, OpensInTheDataFolderOnFirstUseAndSavesPendingValuesAtClose) {
  EXPECT_FALSE(Prefs::isOpen());
  Prefs::store().SetInt("level", 4);
  EXPECT_TRUE(Prefs::isOpen());
  EXPECT_EQ(Prefs::store().path(), folder.path() / "data" / "prefs.sqlite3");
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "data").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);  // the data folder is the owner's alone
  EXPECT_TRUE(Prefs::Close());
  EXPECT_FALSE(Prefs::isOpen());
  EXPECT_EQ(Prefs::store().GetInt("level"), 4);  // reopened from disk
}

TEST_F(PrefsTest, CloseReportsAStoreThatCouldNotSave) {
  Prefs::Replace(PrefsStore::InMemory());
  EXPECT_TRUE(Prefs::Close());  // nothing pending
  Prefs::Replace(PrefsStore::InMemory());
  Prefs::store().SetInt("level", 4);
  EXPECT_FALSE(Prefs::Close());
}

}  // namespace
}  // namespace engine
