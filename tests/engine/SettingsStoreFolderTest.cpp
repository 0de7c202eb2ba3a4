// A save folder deleted while the game runs: noticed at the next write, the progress kept in the
// open store and written again when the folder is back, or at exit into a new folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/SettingsStoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

using namespace storetest;

// Places the store one folder below the base fixture's, so a test can delete that folder whole.
// Nothing here creates it; each test does so before opening.
class SettingsStoreFolderTest : public SettingsStoreTest {
 protected:
  fs::path Folder() const { return fs::path(StorePath()).parent_path() / "save"; }
  std::string SavePath() const { return (Folder() / "settings.sqlite3").string(); }
};

constexpr const char* kGoneLine =
    "Settings store settings.sqlite3 is gone from its folder (deleted?); the progress is kept and "
    "written again when the folder is back, or at exit";

TEST_F(SettingsStoreFolderTest, AFolderDeletedAndMadeAgainGetsTheProgressBack) {
  fs::create_directories(Folder());
  auto store = SettingsStore::Open(SavePath());
  ASSERT_TRUE(store);
  store->SetInt("BTC_Money", 500000);
  // The store is still open. On POSIX systems a deleted file lives on for those who hold it open,
  // so no call fails by itself.
  fs::remove_all(Folder());

  LogCapture log;
  store->SetInt("Player's Apple", 57);
  // A second write during the same loss must add neither a log line nor a count to FileLosses, yet
  // its value 58 has to survive.
  store->SetInt("Player's Apple", 58);
  EXPECT_EQ(log.Count(LogLevel::Error, kGoneLine), 1) << "once, at the first write";
  EXPECT_TRUE(store->FileGone());
  EXPECT_EQ(store->FileLosses(), 1);
  EXPECT_EQ(store->GetInt("BTC_Money"), 500000) << "kept in the open store";

  // The folder comes back empty. The next write must restore the file with the older keys too, not
  // just its own.
  fs::create_directories(Folder());
  store->SetInt("GameHighScore", 31);
  EXPECT_FALSE(store->FileGone());
  ASSERT_TRUE(fs::exists(SavePath()));
  store->SetInt("after", 1);
  store.reset();
  auto reopened = SettingsStore::Open(SavePath());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("BTC_Money"), 500000);
  EXPECT_EQ(reopened->GetInt("Player's Apple"), 58);
  EXPECT_EQ(reopened->GetInt("GameHighScore"), 31);
  EXPECT_EQ(reopened->GetInt("after"), 1) << "the store went on with the new file";
  // The whole cycle of loss and return logs a single error.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(SettingsStoreFolderTest, AFolderStillGoneAtExitIsMadeAgainWithTheProgress) {
  fs::create_directories(Folder());
  auto store = SettingsStore::Open(SavePath());
  ASSERT_TRUE(store);
  store->SetInt("BTC_Money", 500000);
  fs::remove_all(Folder());
  store->SetInt("Player's Apple", 57);
  // Begins after the loss was logged, so it hears the exit alone.
  LogCapture log;
  // Destroying the store stands for the exit. Its destructor has to create the folder, as Open
  // would give null without it.
  store.reset();
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Settings store settings.sqlite3 was gone at exit; the "
                      "progress is in a new " +
                          SavePath()),
            1);
  auto reopened = SettingsStore::Open(SavePath());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("BTC_Money"), 500000);
  EXPECT_EQ(reopened->GetInt("Player's Apple"), 57);
}

}  // namespace
}  // namespace engine
