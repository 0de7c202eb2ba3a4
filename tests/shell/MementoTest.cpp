/*
 * Checks what the game keeps in its settings store and two small helpers beside it. Memento
 * gathers score, cubes and colours in memory, writes them as one JSON text under the key "Memento"
 * and reads them back, so most tests either save and reload or plant a text of their own and see
 * what is made of it. HtmlColor supplies the hex form of colours, CareTaker looks after one save
 * key, and CalendarManager works out weekdays. Prefs is shared by the whole process and is
 * therefore installed anew before each MementoTest.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "shell/CalendarManager.h"
#include "shell/CareTaker.h"
#include "shell/HtmlColor.h"
#include "shell/Memento.h"

using namespace engine;
using nlohmann::json;

namespace {

class MementoTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Install(nullptr); }
};

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST_F(MementoTest, NothingIsStoredBeforeTheFirstCube) {
  Memento m;
  // A score alone does not make a snapshot: as long as no cube was saved, SaveStageInfo writes
  // nothing and the key is not even created.
  m.SaveScore(5);
  m.SaveStageInfo();
  EXPECT_FALSE(Prefs::HasKey("Memento"));
  EXPECT_FALSE(m.GetStageInfo().has_value());
}

TEST_F(MementoTest, ASnapshotNestedDeeperThanSixtyFourLevelsIsNotRead) {
  // The object and the cubesInfo array are the first two levels, so depth - 2 arrays go inside
  // them: nested(64) has 62. The depth must be at least 2, or the count turns negative.
  auto nested = [](int depth) {
    return R"({"score":"4","cubesInfo":[)" + std::string(depth - 2, '[') +
           std::string(depth - 2, ']') + "]}";
  };
  Memento m;
  LogCapture log;
  // Exactly 64 levels are still read, without a warning.
  Prefs::SetString("Memento", nested(64));
  ASSERT_TRUE(m.GetStageInfo().has_value());
  m.ReloadStageInfo();
  EXPECT_EQ(m.GetScore(), 4);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

  Prefs::SetString("Memento", nested(100000));
  // The memento has just read a good snapshot, yet it does not hand that one back when the stored
  // text is refused.
  EXPECT_FALSE(m.GetStageInfo().has_value());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Memento: the stored snapshot nests deeper than 64 levels; it is not read"),
            1);
}

TEST_F(MementoTest, ASnapshotRoundTripsThroughTheStore) {
  Memento saved;
  saved.SaveScore(12);
  saved.SaveCubeInfo({{"x", 1}});
  saved.SaveCubeInfo({{"kind", "ice"}});
  saved.SaveBgColor({1.0f, 0.0f, 0.0f, 1.0f});
  saved.SaveWallColor(Color::FromBytes(0, 128, 255, 64));
  saved.SaveStageInfo();

  // Compared as parsed JSON, so the order of the keys in the stored text does not matter.
  json stored = json::parse(Prefs::GetString("Memento"));
  EXPECT_EQ(stored["score"], "12") << "the score is a string of digits";
  EXPECT_EQ(stored["bgColor"], "FF0000FF");
  EXPECT_EQ(stored["wallColor"], "0080FF40");
  EXPECT_EQ(stored["cubesInfo"], json::parse(R"([{"x":1},{"kind":"ice"}])"));

  Memento loaded;
  loaded.ReloadStageInfo();
  EXPECT_EQ(loaded.GetScore(), 12);
  ASSERT_TRUE(loaded.GetCubesInfo().has_value());
  EXPECT_EQ(*loaded.GetCubesInfo(), *saved.GetCubesInfo());
  ExpectColor(loaded.GetBgColor(), {1.0f, 0.0f, 0.0f, 1.0f});
  ExpectColor(loaded.GetWallColor(), Color::FromBytes(0, 128, 255, 64));
}

TEST_F(MementoTest, ClearEmptiesTheStoreButNotWhatIsHeld) {
  Memento m;
  m.SaveScore(3);
  m.SaveCubeInfo(json::object());
  m.SaveStageInfo();
  m.Clear();
  // Clear leaves the key in place with an empty text; had it deleted the key, the default "unset"
  // would come back.
  EXPECT_EQ(Prefs::GetString("Memento", "unset"), "");

  // While the stored text is empty, GetStageInfo answers with the snapshot the object still holds.
  std::optional<json> held = m.GetStageInfo();
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ((*held)["score"], "3");
  EXPECT_FALSE(Memento().GetStageInfo().has_value()) << "a fresh memento holds nothing";
}

TEST_F(MementoTest, ReloadingOddContent) {
  Prefs::SetString(
      "Memento",
      R"({"score":"abc","cubesInfo":[1,{"a":2},"s"],"bgColor":"zz","wallColor":"00FF00"})");
  Memento m;
  m.ReloadStageInfo();
  // Digits are expected in the score text; "abc" counts as 0 and does not stop the rest from being
  // read.
  EXPECT_EQ(m.GetScore(), 0);
  ASSERT_TRUE(m.GetCubesInfo().has_value());
  // The odd elements keep their places as null, so the object stays at index 1.
  EXPECT_EQ(*m.GetCubesInfo(), (std::vector<json>{nullptr, {{"a", 2}}, nullptr}))
      << "elements that are not objects are held as absent";
  EXPECT_EQ(m.GetBgColor(), Color::Black()) << "not a colour: opaque black";
  // Stored colours have no leading #, and six digits without an alpha mean opaque.
  ExpectColor(m.GetWallColor(), {0.0f, 1.0f, 0.0f, 1.0f});

  Prefs::SetString("Memento", R"({"score":7})");
  m.ReloadStageInfo();
  EXPECT_EQ(m.GetScore(), 7) << "a plain number is read as well";
  // A field missing from the new text does not keep its old value: the three cubes read before are
  // replaced by an empty list.
  EXPECT_TRUE(m.GetCubesInfo()->empty());
}

TEST_F(MementoTest, AStoredTextThatIsNotAnObjectDropsTheHeldSnapshot) {
  // An array and a bare string are valid JSON, but they are treated just like the broken text.
  for (const char* text : {"[1,2]", "{broken", "\"text\""}) {
    Memento m;
    m.SaveCubeInfo(json::object());
    m.SaveStageInfo();
    Prefs::SetString("Memento", text);
    EXPECT_FALSE(m.GetStageInfo().has_value()) << text;
    // An empty text would bring back a held snapshot, as after Clear, so getting nothing here
    // proves that the bad text dropped it.
    Prefs::SetString("Memento", "");
    EXPECT_FALSE(m.GetStageInfo().has_value()) << "and nothing is held any more";
  }
}

TEST(HtmlColorTest, ParsesTheHexForms) {
  // In the short forms each digit stands for two, so the alpha 8 in #0F08 becomes 0x88. Letter
  // case does not matter, and without an alpha the colour is opaque.
  const std::pair<const char*, Color> good[] = {
      {"#FF0000FF", {1, 0, 0, 1}},
      {"#00ff00", {0, 1, 0, 1}},
      {"#F00", {1, 0, 0, 1}},
      {"#0F08", Color::FromBytes(0, 255, 0, 0x88)},
      {"#12345678", Color::FromBytes(0x12, 0x34, 0x56, 0x78)},
  };
  for (auto [text, color] : good) {
    auto parsed = HtmlColor::TryParse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    ExpectColor(*parsed, color);
  }
  // Refused are a missing #, a digit count with no form of its own, a character that is not hex,
  // and a space after the #.
  for (const char* bad : {"", "#", "FF0000", "#GG0000", "#12345", "#1234567890", "# F00"}) {
    EXPECT_FALSE(HtmlColor::TryParse(bad).has_value()) << bad;
    EXPECT_EQ(HtmlColor::ParseOrBlack(bad), Color::Black()) << bad;
  }
}

TEST(HtmlColorTest, WritesClampedRoundedUpperCaseHex) {
  EXPECT_EQ(HtmlColor::ToRgbaHex({1, 0, 0, 1}), "FF0000FF");
  // 2.0 is cut to FF and -1.0 to 00; 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex.
  EXPECT_EQ(HtmlColor::ToRgbaHex({2.0f, -1.0f, 0.5f, 1.0f}), "FF0080FF");
  EXPECT_EQ(HtmlColor::ToRgbaHex(Color::FromBytes(0xAB, 0xCD, 0xEF, 0x01)), "ABCDEF01");
}

TEST_F(MementoTest, CareTakerReportsAMissingSaveAndDeletesItsKey) {
  {
    LogCapture log;
    // The constructor itself looks for the key and logs the error when there is none.
    CareTaker empty("stage_3");
    EXPECT_EQ(log.Count(LogLevel::Error, "该关卡没有存档"), 1);
    EXPECT_EQ(empty.GetMemento(), nullptr);
  }
  // An empty object is enough, since only the presence of the key counts here. A CareTaker made
  // without a name reports nothing either.
  Prefs::SetString("stage_4", "{}");
  LogCapture log;
  CareTaker present("stage_4");
  CareTaker unnamed;
  EXPECT_TRUE(log.Lines().empty());
  present.SaveInfo();
  EXPECT_TRUE(Prefs::HasKey("stage_4"));
  // Unlike Memento::Clear, this removes the key itself.
  present.ClearInfo();
  EXPECT_FALSE(Prefs::HasKey("stage_4"));
}

TEST(CalendarManagerTest, WeekdaysOfKnownDates) {
  struct Case {
    int year, month, day, weekday;
  };
  // Sunday is 0. 2000 is a leap year because 400 divides it, and 1900 is not one, so its 1 March
  // directly follows 28 February.
  const Case cases[] = {{2024, 1, 1, 1}, {2024, 6, 2, 0},   {2000, 2, 29, 2},
                        {1970, 1, 1, 4}, {2023, 12, 31, 0}, {1900, 3, 1, 4}};
  for (const Case& c : cases) {
    CalendarDate date;
    date.year = c.year;
    date.month = c.month;
    date.day = c.day;
    EXPECT_EQ(CalendarManager::CaculateWeekDay(date), c.weekday)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(CalendarManagerTest, AgreesWithTheCalendarOverTwoCenturies) {
  // Day by day from 1970 to 2170, against the calendar the wall clock computes.
  for (double day = 0; day < 73000; ++day) {
    // The date is made from seconds since 1970. The day is a double, so the product can pass the
    // 32-bit range, which it does long before day 73000. The span holds both 2000, a leap year,
    // and 2100, which is not one.
    CalendarDate date = WallClock::ToDate(day * 86400.0);
    // Asserted rather than expected, so that a wrong rule stops at its first bad date and does not
    // report thousands.
    ASSERT_EQ(CalendarManager::CaculateWeekDay(date), date.weekday)
        << date.year << "-" << date.month << "-" << date.day;
  }
}

}  // namespace
