// The content files are checked once, at load: each wrong field is reported as
// "file: entry: field: what is wrong" and its built-in value stands in; with no log or no knife
// the load says the game cannot run. Each case writes a small set of content files into a folder
// of its own and changes one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "scenes/Content.h"
#include "scenes/Templates.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The baseline that each load starts from, keyed by path under the content root. A change with the
// same key replaces the whole file and is not merged into it, so a field that a case leaves out
// comes from the built-in value and not from here: splat's burstCount is 5 here, yet the
// burstCount case below expects 10.
const std::map<std::string, std::string> kGoodFiles = {
    {"Configs/Json/logs.json",
     R"({"logs": [{"name": "a", "sprite": "Sprites/log", "rimRadiusPx": 200, "totalKnife": 5,
                   "rotation": [{"time": 1, "z": 90, "curve": [[0, 0], [1, 1]]}],
                   "levels": [{"applePosibility": 0.5, "apples": [10], "knives": [200]}]}],
        "bosses": [{"name": "B", "log": {"name": "b", "sprite": "Sprites/log_wood", "totalKnife": 7,
                                         "rotation": [{"time": 2, "z": -120}]}}]})"},
    {"Configs/Json/knives.json",
     R"({"default": {"name": "K", "sprite": "Sprites/knife", "speed": 40,
                     "colliders": [{"sizePx": [20, 100], "offsetPx": [0, 40]},
                                   {"sizePx": [18, 90], "offsetPx": [0, -70]}]},
        "shop": [{"name": "S", "sprite": "Sprites/knife", "speed": 30}]})"},
    {"Configs/Json/apple.json", R"({"sprite": "Sprites/apple", "radiusPx": 40, "splat": "splat"})"},
    {"Configs/Json/effects.json",
     R"({"splat": {"sprite": "Sprites/chip", "burstCount": 5, "sortingOrder": 20,
                   "startColor": [1, 1, 1, 1], "lifetime": [0.2, 0.5]}})"},
    {"Configs/Json/colors.json",
     R"({"stageIconActive": [1, 0.5, 0, 1], "background": [{"id": 3, "color": [0, 0, 0, 1]}]})"},
};
// Stand-alone pictures written for each load as 10 by 20 SVGs, because a sprite without a readable
// size is reported and would add a line to tests that count them. log_wood has to be among them: a
// log whose own picture fails falls back on it. Sprites/none is absent on purpose, as the cases
// use it for a missing picture.
const char* kPictures[] = {"log", "knife", "apple", "chip", "log_wood", "knife_default"};

// What one load left behind: the parsed content, the verdict on whether the game can run, and the
// log lines split by level so that a test can count warnings and errors apart.
struct Loaded {
  GameContent content;
  bool playable = false;
  std::vector<std::string> warnings, errors;
  // Joins the lines into one text for exact comparison and for failure messages. Warnings come
  // first and errors after them, whatever order they were logged in; an empty result means nothing
  // was reported.
  std::string Lines() const {
    std::string all;
    for (const auto& l : warnings)
      all += "W " + l + "\n";
    for (const auto& l : errors)
      all += "E " + l + "\n";
    return all;
  }
};

class ContentCheckTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;

  // The content root is shared by the whole process and Load moves it. Saving it here and
  // restoring it in TearDown lets a later test, such as the one on the game's own content, read
  // the real files again.
  void SetUp() override { savedRoot = Resources::Root(); }
  void TearDown() override { Resources::SetRoot(savedRoot); }

  // Writes the good files with `changes` (relative path -> text) over them, then loads.
  Loaded Load(const std::map<std::string, std::string>& changes) {
    // The counter gives each load in a test its own root (assets1, assets2 and so on), so a file
    // changed by one case of a table cannot linger into the next.
    fs::path root = folder.path() / ("assets" + std::to_string(++loads));
    // Opening a stream does not create folders, so the parents are made first. The stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // load reads it.
    auto write = [&root](const std::string& rel, const std::string& text) {
      fs::create_directories((root / rel).parent_path());
      std::ofstream(root / rel) << text;
    };
    for (const char* p : kPictures)
      write(std::string("Sprites/") + p + ".svg", R"(<svg width="10" height="20"></svg>)");
    for (const auto& [rel, text] : kGoodFiles)
      if (!changes.count(rel)) write(rel, text);
    // Written last, so a change can also overwrite a picture: the key "Sprites/log.svg" replaces
    // the one from the loop above. A key that matches nothing simply adds a file.
    for (const auto& [rel, text] : changes)
      write(rel, text);
    Resources::SetRoot(root.string());
    // Capturing starts after the files are written and the root is set, so the lines gathered
    // belong to the load itself.
    LogCapture capture;
    Loaded out;
    out.playable = LoadGameContent(out.content);
    // Whatever is captured below the error level lands in the warnings, so an extra line of any
    // kind breaks the tests that expect exactly one.
    for (const LogLine& l : capture.Lines())
      (l.level == LogLevel::Error ? out.errors : out.warnings).push_back(l.text);
    return out;
  }

  std::string savedRoot;
  int loads = 0;
};

// The members follow a comma, so they must not be empty. For example, "speed": 0 gives {"default":
// {"name": "K", "sprite": "Sprites/knife", "speed": 0}}. There is no shop list, which is accepted
// without a report.
std::string KnifeFile(const std::string& defaultMembers) {
  return R"({"default": {"name": "K", "sprite": "Sprites/knife", )" + defaultMembers + "}}";
}
// One log "a" with `logMembers`; one that turns unless they name its rotation.
std::string LogFile(const std::string& logMembers) {
  // A log that cannot turn is dropped with a warning of its own. Adding a rotation when the
  // members name none keeps a case about, say, totalKnife down to the one line it is testing.
  const std::string turns =
      logMembers.find("\"rotation\"") == std::string::npos ? R"("rotation": [{"z": 90}], )" : "";
  return R"({"logs": [{"name": "a", "sprite": "Sprites/log", )" + turns + logMembers + "}]}";
}
// The key stays "splat" because the baseline apple.json names that effect.
std::string EffectFile(const std::string& members) {
  return R"({"splat": {"sprite": "Sprites/chip", )" + members + "}}";
}

// The other cases rest on this one: with a silent baseline, a line seen elsewhere must come from
// the change made there. The boss's 7 and the effect's 5 differ from the built-in 5 and 10
// expected further down, so they show that the file was really read.
TEST_F(ContentCheckTest, GoodFilesLoadWithoutAReport) {
  Loaded l = Load({});
  EXPECT_TRUE(l.playable);
  EXPECT_EQ(l.Lines(), "");
  ASSERT_EQ(l.content.logs.size(), 1u);
  EXPECT_EQ(l.content.logs[0].totalKnife, 5);
  ASSERT_EQ(l.content.bosses.size(), 1u);
  EXPECT_EQ(l.content.bosses[0].log.totalKnife, 7);
  EXPECT_EQ(l.content.shopKnives.size(), 1u);
  EXPECT_EQ(l.content.effects.at("splat").burstCount, 5);
}

// Does not call Load, so the root is still the one the process started with. On failure the first
// captured line is printed to point at the offending field.
TEST_F(ContentCheckTest, TheGamesOwnContentLoadsWithoutAReport) {
  LogCapture capture;
  GameContent content;
  EXPECT_TRUE(LoadGameContent(content));
  EXPECT_EQ(capture.CountLevel(LogLevel::Warning) + capture.CountLevel(LogLevel::Error), 0)
      << (capture.Lines().empty() ? "" : capture.Lines().front().text);
}

TEST_F(ContentCheckTest, AWrongFieldIsReportedAndItsBuiltInValueStandsIn) {
  const std::string logs = "Configs/Json/logs.json", knives = "Configs/Json/knives.json",
                    effects = "Configs/Json/effects.json", colors = "Configs/Json/colors.json";
  struct Case {
    std::string file, text;
    std::string line;  // the start of the one report line
    // Checks the value that took the place of the wrong one; it runs on the content after the
    // load.
    std::function<bool(const GameContent&)> fellBack;
  };
  // Uses at() so that a log dropped by mistake throws and fails the test instead of reading past
  // the end. The table's lambdas hold this pointer by reference, which works because it outlives
  // the loop that calls them.
  const LogDef& (*log)(const GameContent&) = [](const GameContent& c) -> const LogDef& {
    return c.logs.at(0);
  };
  // A number too big for a double is quoted as the file has it (1e999), while others are printed
  // from the parsed value, so 1e10 shows as 1e+10. A rejected curve becomes one that gives 0.5 at
  // 0.5. Not all cases substitute a value: a bad element is dropped from its list, so apples [1,
  // "x"] keeps one angle, and a boss whose log is not an object is left out whole.
  const Case cases[] = {
      {logs, LogFile(R"("rotation": [{"time": 1, "z": 90, "curve": [["a", 1], [1, 1]]}])"),
       "logs.json: log 0 \"a\": rotation 0: curve: a keyframe is not",
       [&](const GameContent& c) { return log(c).rotation.at(0).curve.Evaluate(0.5f) == 0.5f; }},
      {logs, LogFile(R"("rotation": [{"time": 1, "z": 90, "curve": [[1, 0], [0, 1]]}])"),
       "logs.json: log 0 \"a\": rotation 0: curve: keyframe times repeat or go backwards",
       [&](const GameContent& c) { return log(c).rotation.at(0).curve.Evaluate(0.5f) == 0.5f; }},
      {logs, LogFile(R"("rotation": [{"time": 1, "z": 90, "curve": [[0, 0], [0, 1], [1, 1]]}])"),
       "logs.json: log 0 \"a\": rotation 0: curve: keyframe times repeat or go backwards",
       [&](const GameContent& c) { return log(c).rotation.at(0).curve.Evaluate(0.5f) == 0.5f; }},
      {logs, LogFile(R"("rimRadiusPx": 1e999)"),
       "logs.json: log 0 \"a\": rimRadiusPx: 1e999, a number beyond the range",
       [&](const GameContent& c) { return log(c).rimRadiusPx == 200.0f; }},
      {logs, LogFile(R"("rotation": [{"time": -2e400, "z": 90}])"),
       "logs.json: log 0 \"a\": rotation 0: time: -2e400, a number beyond the range",
       [&](const GameContent& c) { return log(c).rotation.at(0).time == 1.0f; }},
      {logs, LogFile(R"("totalKnife": 1e10)"),
       "logs.json: log 0 \"a\": totalKnife: 1e+10 is out of range",
       [&](const GameContent& c) { return log(c).totalKnife == 5; }},
      {logs, LogFile(R"("totalKnife": -3)"),
       "logs.json: log 0 \"a\": totalKnife: -3 is out of range",
       [&](const GameContent& c) { return log(c).totalKnife == 5; }},
      {logs, LogFile(R"("totalKnife": 5.5)"),
       "logs.json: log 0 \"a\": totalKnife: 5.5 is not a whole number",
       [&](const GameContent& c) { return log(c).totalKnife == 5; }},
      {logs, LogFile(R"("rimRadiusPx": 0)"),
       "logs.json: log 0 \"a\": rimRadiusPx: 0 is out of range",
       [&](const GameContent& c) { return log(c).rimRadiusPx == 200.0f; }},
      {logs, LogFile(R"("rimRadiusPx": "big")"),
       "logs.json: log 0 \"a\": rimRadiusPx: a string, expected a number",
       [&](const GameContent& c) { return log(c).rimRadiusPx == 200.0f; }},
      {logs, LogFile(R"("rotation": [{"time": 0, "z": 90}])"),
       "logs.json: log 0 \"a\": rotation 0: time: 0 is out of range",
       [&](const GameContent& c) { return log(c).rotation.at(0).time == 1.0f; }},
      {logs, LogFile(R"("levels": [{"apples": [1, "x"]}])"),
       "logs.json: log 0 \"a\": level 0: apples: a value that is not a number",
       [&](const GameContent& c) { return log(c).levels.at(0).AppleAngles.size() == 1; }},
      {logs, R"({"logs": [{"name": "a", "sprite": "Sprites/none", "rotation": [{"z": 90}]}]})",
       "logs.json: log 0 \"a\": sprite: no picture \"Sprites/none\" with a size",
       [&](const GameContent& c) { return log(c).sprite == "Sprites/log_wood"; }},
      {"Sprites/log.svg", R"(<svg width="." height="20"></svg>)",
       "logs.json: log 0 \"a\": sprite: no picture \"Sprites/log\" with a size",
       [&](const GameContent& c) { return log(c).sprite == "Sprites/log_wood"; }},
      {logs,
       R"({"logs": [{"name": "a", "rotation": [{"z": 90}]}], "bosses": [{"name": "B", "log": 7}]})",
       "logs.json: boss 0: log: a number, expected an object",
       [](const GameContent& c) { return c.bosses.empty() && c.logs.size() == 1; }},
      {knives, KnifeFile(R"("speed": -40)"),
       "knives.json: default \"K\": speed: -40 is out of range",
       [](const GameContent& c) { return c.defaultKnife.speed == 40.0f; }},
      {knives, KnifeFile(R"("speed": 0)"), "knives.json: default \"K\": speed: 0 is out of range",
       [](const GameContent& c) { return c.defaultKnife.speed == 40.0f; }},
      {knives, KnifeFile(R"("speed": 1e30)"), "knives.json: default \"K\": speed: 1e+30 is out",
       [](const GameContent& c) { return c.defaultKnife.speed == 40.0f; }},
      {knives, KnifeFile(R"("colliders": [{"sizePx": [-5, 100]}])"),
       "knives.json: default \"K\": collider 0: sizePx: [-5, 100] is out of range",
       [](const GameContent& c) { return c.defaultKnife.colliders.at(0).sizePx.x == 40.0f; }},
      {effects, EffectFile(R"("sortingOrder": 5.5e48)"),
       "effects.json: splat: sortingOrder: 5.5e+48 is out of range",
       [](const GameContent& c) { return c.effects.at("splat").sortingOrder == 20; }},
      {effects, EffectFile(R"("burstCount": 5e6)"),
       "effects.json: splat: burstCount: 5e+06 is out of range",
       [](const GameContent& c) { return c.effects.at("splat").burstCount == 10; }},
      {effects, EffectFile(R"("endColor": [2, 0, 0])"),
       "effects.json: splat: endColor: channel 0 is not a number from 0 to 1",
       [](const GameContent& c) { return c.effects.at("splat").endColor.a == 1.0f; }},
      {colors, R"({"background": [{"id": 1e300, "color": [0, 0, 0]}]})",
       "colors.json: background 0: id: 1e+300 is out of range",
       [](const GameContent& c) { return c.background.at(0).id == 0; }},
      {colors, R"({"stageIconActive": "gold"})",
       "colors.json: colors: stageIconActive: a string, expected a colour",
       [](const GameContent& c) { return c.stageIconActive.b == 1.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.text);
    Loaded l = Load({{c.file, c.text}});
    EXPECT_TRUE(l.playable);
    // Exactly one line: a wrong field must not set off further reports about the values derived
    // from it. The assert also stops the case before the first element of an empty list is read.
    ASSERT_EQ(l.warnings.size(), 1u) << l.Lines();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the line is free to change.
    EXPECT_EQ(l.warnings[0].rfind(c.line, 0), 0u) << l.warnings[0];
    EXPECT_TRUE(l.errors.empty()) << l.Lines();
    EXPECT_TRUE(c.fellBack(l.content));
  }
}

TEST_F(ContentCheckTest, APictureWhoseBuiltInValueIsBrokenTooIsTheBuiltInShape) {
  // The log names a missing picture and its built-in one, Sprites/log_wood, is empty.
  Loaded l =
      Load({{"Sprites/log_wood.svg", ""},
            {"Configs/Json/logs.json",
             R"({"logs": [{"name": "a", "sprite": "Sprites/none", "rotation": [{"z": 90}]}]})"}});
  EXPECT_TRUE(l.playable);
  ASSERT_EQ(l.content.logs.size(), 1u);
  // Two steps down: Sprites/none is missing, then log_wood exists but has no size, so the built-in
  // shape is used. The replaced logs.json also drops the baseline's boss, which uses log_wood and
  // could have added a second line.
  EXPECT_EQ(l.content.logs[0].sprite, kBuiltInPicture);
  ASSERT_EQ(l.warnings.size(), 1u) << l.Lines();
  EXPECT_EQ(l.warnings[0],
            "logs.json: log 0 \"a\": sprite: no picture \"Sprites/none\" with a size "
            "(missing, unreadable or over 512 KB), using the built-in shape");
}

// Twenty calls with two names give two warnings, one per name. The names are peculiar to this
// test, so the count holds even if the record of what was already told outlives a single test.
TEST_F(ContentCheckTest, AMissingEffectIsToldOnceHoweverManyTemplatesAskForIt) {
  GameContent none;
  LogCapture log;
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(MakeEffectTemplate("wood_hit_for_this_test", none));
    EXPECT_FALSE(MakeEffectTemplate("wood_splash_for_this_test", none));
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
}

TEST_F(ContentCheckTest, ABoundAsTheFileWritesItIsTaken) {
  // 0.05 is below the float 0.05f when read as a double; the bound is the float's.
  Loaded l = Load({{"Configs/Json/logs.json",
                    LogFile(R"("rotation": [{"time": 0.05, "z": 36000}, {"time": 600, "z": 0.1}],
                               "rimRadiusPx": 40, "levels": [{"applePosibility": 1}])")}});
  // A bound compared as a double would reject the first time, since 0.05 is less than
  // 0.0500000007, the value of 0.05f, and would leave a line here.
  EXPECT_EQ(l.Lines(), "");
  ASSERT_EQ(l.content.logs.size(), 1u);
  // Exact equality is right here: the file's 0.05 rounds to the very float that the literal 0.05f
  // denotes.
  EXPECT_EQ(l.content.logs[0].rotation.at(0).time, 0.05f);
  EXPECT_EQ(l.content.logs[0].rotation.at(1).time, 600.0f);
  EXPECT_EQ(l.content.logs[0].rimRadiusPx, 40.0f);
}

TEST_F(ContentCheckTest, ALogThatCannotTurnIsLeftOutWithItsLine) {
  struct Case {
    const char* name;
    std::string rotation;  // the "rotation" member of log "a"
  };
  // A log counts as turning only if its segments really move it. The flat curve holds 0.5 from
  // start to end, so its 90 degrees come to nothing, and the last curve does not begin to move
  // until time 2, after its segment is over.
  const Case cases[] = {
      {"no segment", R"("rotation": [])"},
      {"no rotation member", R"("totalKnife": 5)"},
      {"every segment left out", R"("rotation": [7, "x"])"},
      {"a whole turn, the shorter way none", R"("rotation": [{"z": 360}, {"z": 0.5}])"},
      {"a bad z", R"("rotation": [{"z": "fast"}])"},
      {"a flat curve", R"("rotation": [{"z": 90, "curve": [[0, 0.5], [1, 0.5]]}])"},
      {"a curve that moves after the segment",
       R"("rotation": [{"z": 90, "curve": [[2, 0], [3, 1]]}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "a" cannot turn; "b" can, so the game still runs.
    const std::string logs = R"({"logs": [{"name": "a", "sprite": "Sprites/log", )" + c.rotation +
                             R"(}, {"name": "b", "rotation": [{"z": 45}]}]})";
    Loaded l = Load({{"Configs/Json/logs.json", logs}});
    EXPECT_TRUE(l.playable);
    ASSERT_EQ(l.content.logs.size(), 1u) << l.Lines();
    EXPECT_EQ(l.content.logs[0].name, "b");
    ASSERT_FALSE(l.warnings.empty());
    // Looks at the last warning because some cases log others first, such as one for each entry of
    // [7, "x"] or for the bad z. This relies on "b" loading silently after "a", with its missing
    // sprite filled in without a report.
    EXPECT_TRUE(l.warnings.back().starts_with("logs.json: log 0 \"a\": rotation: "))
        << l.warnings.back();
    EXPECT_TRUE(l.warnings.back().ends_with("cannot be cleared; left out")) << l.warnings.back();
  }
}

TEST_F(ContentCheckTest, CountsPastTheirBoundsAreCutWithOneLine) {
  std::string logs = R"({"logs": [)", shop = R"({"default": {"name": "K"}, "shop": [)";
  // One entry past the limit, each with just enough to be valid, so the cut is the only thing left
  // to report. The shop's empty objects serve the same end, as a shop knife may omit all its
  // fields.
  for (int i = 0; i < 10001; ++i)
    logs += std::string(i ? "," : "") + R"({"rotation": [{"z": 90}]})";
  for (int i = 0; i < 1001; ++i)
    shop += std::string(i ? "," : "") + "{}";
  Loaded l =
      Load({{"Configs/Json/logs.json", logs + "]}"}, {"Configs/Json/knives.json", shop + "]}"}});
  EXPECT_TRUE(l.playable);
  EXPECT_EQ(l.content.logs.size(), 10000u);
  EXPECT_EQ(l.content.shopKnives.size(), 1000u);
  // Compares the full text, which also fixes the order: the logs' line comes before the knives'
  // line.
  EXPECT_EQ(l.Lines(),
            "W logs.json: logs: logs: 10001 entries, more than 10000; the rest are left out\n"
            "W knives.json: shop: shop: 1001 entries, more than 1000; the rest are left out\n");
}

TEST_F(ContentCheckTest, WithoutALogOrAKnifeTheGameCannotRun) {
  struct Case {
    std::string file, text;
    std::string error;  // in the last error line
  };
  // Brackets nested 100000 deep and never closed: the load has to come back with an error, not
  // exhaust the stack.
  const std::string deep(100000, '[');
  // Empty, mistyped and unparsable logs files all end in the same last error. Knives tell two
  // cases apart: a file that parses but has no default knife is "missing", while a truncated one
  // is "no usable knives file".
  const Case cases[] = {
      {"Configs/Json/logs.json", "{}", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", R"({"logs": []})", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", R"({"logs": "many"})", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", R"({"logs": [3, null]})", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", "", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", "[]", "logs.json: logs: logs: no usable log"},
      {"Configs/Json/logs.json", deep, "logs.json: logs: logs: no usable log"},
      {"Configs/Json/knives.json", R"({"shop": []})", "knives.json: default: default: missing"},
      {"Configs/Json/knives.json", "{\"default\": 1",
       "knives.json: default: default: no usable knives file"},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters so that a failure on the deeply nested text does not print all of it.
    SCOPED_TRACE(c.file + ": " + c.text.substr(0, 40));
    Loaded l = Load({{c.file, c.text}});
    // Unlike a single wrong field, a missing log list or default knife has nothing built in to
    // replace it, so the load itself must report failure.
    EXPECT_FALSE(l.playable);
    ASSERT_FALSE(l.errors.empty()) << l.Lines();
    // Earlier errors may explain the cause, so the verdict is expected at the start of the last
    // one.
    EXPECT_EQ(l.errors.back().rfind(c.error, 0), 0u) << l.Lines();
  }
}

}  // namespace
