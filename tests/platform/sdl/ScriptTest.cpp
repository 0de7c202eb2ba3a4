// The script format of scripted runs, and the route table read for network reachability.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/sdl/Script.h"
#include "platform/sdl/SdlPlatform.h"

using platform::sdl::ParseScript;
using platform::sdl::ScriptAction;
using platform::sdl::ScriptPlayer;
using Kind = ScriptAction::Kind;

namespace {

// Actions come out ordered by frame, and equal frames keep their order in the text. The three
// actions at 120 stay tap, down, up although the shot at 300 is written above them, and Space at
// 200 stays ahead of back, which stands six lines further down.
TEST(Script, ReadsEveryActionSortedByFrameInFileOrderWithinAFrame) {
  auto s = ParseScript(
      "# a run\n"
      "at 300 shot out/home.png\n"
      "   \n"
      "at 120 tap 0.5 0.6   # the middle\n"
      "at 200 key Space\n"
      "at 120 down 0 1\n"
      "at 120 up 1 0\n"
      "at 210 pad b\n"
      "at 250 resize 720 1280\n"
      "at 400 quit\n"
      "at 200 key back\n");
  // The streamed front() would be undefined on an empty list, but gtest evaluates the message only
  // when the assertion fails, so a script that parsed never gets there.
  ASSERT_TRUE(s.ok()) << s.errors.front();
  // Eleven lines give nine actions, as the comment line and the blank one yield none. ASSERT stops
  // the test here, because the indexing below needs all nine.
  ASSERT_EQ(s.actions.size(), 9u);
  const auto& a = s.actions;
  EXPECT_EQ(a[0].kind, Kind::Tap);
  EXPECT_EQ(a[0].frame, 120);
  EXPECT_FLOAT_EQ(a[0].x, 0.5f);
  EXPECT_FLOAT_EQ(a[0].y, 0.6f);
  EXPECT_EQ(a[0].line, 4);
  EXPECT_EQ(a[1].kind, Kind::Down);
  EXPECT_EQ(a[2].kind, Kind::Up);
  EXPECT_EQ(a[3].name, "space");
  EXPECT_EQ(a[4].name, "escape") << "back is the escape key";
  EXPECT_EQ(a[5].kind, Kind::Pad);
  EXPECT_EQ(a[5].name, "b");
  EXPECT_EQ(a[6].width, 720);
  EXPECT_EQ(a[6].height, 1280);
  EXPECT_EQ(a[7].path, "out/home.png");
  EXPECT_EQ(a[8].kind, Kind::Quit);
}

// Parsing goes on after a bad line, so one pass reports all nine. The newline ending each literal
// matters: the literals join into one string, and the loop below expects error i to name line i +
// 1.
TEST(Script, NamesEachBadLine) {
  auto s = ParseScript(
      "at 10 tap 0.5\n"      // 1: missing y
      "at -1 quit\n"         // 2: negative frame
      "at ten quit\n"        // 3: not a number
      "at 5 tap 1.5 0.2\n"   // 4: outside the window
      "at 5 key f12\n"       // 5: unknown key
      "at 5 jump\n"          // 6: unknown action
      "tap 0.5 0.5\n"        // 7: no "at"
      "at 5 quit now\n"      // 8: extra word
      "at 5 resize 0 100\n"  // 9: no size
      "at 7 quit\n");        // fine
  ASSERT_EQ(s.errors.size(), 9u);
  for (size_t i = 0; i < s.errors.size(); ++i)
    EXPECT_EQ(s.errors[i].rfind("line " + std::to_string(i + 1) + ":", 0), 0u) << s.errors[i];
  EXPECT_NE(s.errors[5].find("jump"), std::string::npos);
  // The good last line is still parsed beside the errors, so a filled action list does not mean
  // that the script can be used; ok() tells that.
  ASSERT_EQ(s.actions.size(), 1u);
  EXPECT_FALSE(s.ok());
}

TEST(Script, NamedTargetsRunToTheEndOfTheLineAndMayBePaths) {
  struct Case {
    const char* line;
    Kind kind;
    std::vector<std::string> target;
  };
  // The name is split at each slash and the blanks around a part are dropped, while those inside
  // it stay: "@ HomeHUD / Play" gives "HomeHUD" and "Play", but "Sponsored break" remains one
  // part. The trailing comment is cut off first.
  const Case cases[] = {
      {"at 1 tap @Play", Kind::Tap, {"Play"}},
      {"at 1 down @Sponsored break/Close", Kind::Down, {"Sponsored break", "Close"}},
      {"at 1 up @ HomeHUD / Play   # the big button", Kind::Up, {"HomeHUD", "Play"}},
      {"at 1 tap @A/B/C", Kind::Tap, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = ParseScript(c.line);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.actions[0].kind, c.kind);
    EXPECT_EQ(s.actions[0].target, c.target);
  }
  EXPECT_TRUE(ParseScript("at 1 tap 0.5 0.5").actions[0].target.empty()) << "fractions: no name";
  // TargetText joins the parts with a bare slash, so spacing written around a slash does not come
  // back.
  EXPECT_EQ(platform::sdl::TargetText({"Sponsored break", "Close"}), "Sponsored break/Close");
}

// Names are matched without regard to case and stored in one lower-case form, with return stored
// as enter and esc as escape. All the actions share frame 1, so the list compared below is also in
// file order.
TEST(Script, KeysAreEveryKeyTheGameReads) {
  auto s = ParseScript(
      "at 1 key space\nat 1 key Enter\nat 1 key return\nat 1 key esc\nat 1 key F11\n"
      "at 1 key backspace\nat 1 key left\nat 1 key right\nat 1 key up\nat 1 key down\n"
      "at 1 key tab\nat 1 key Shift+Tab\nat 1 key P\n");
  ASSERT_TRUE(s.ok()) << s.errors.front();
  std::vector<std::string> names;
  for (const ScriptAction& a : s.actions)
    names.push_back(a.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"space", "enter", "enter", "escape", "f11", "backspace",
                                      "left", "right", "up", "down", "tab", "shift+tab", "p"}));
}

TEST(Script, ABadNameOrKeyIsNamedWithWhatWouldDo) {
  struct Case {
    const char* line;
    const char* said;
  };
  // An empty part is refused wherever it stands: straight after the @, between two slashes or
  // after a trailing slash. A comment does not count as a name.
  const Case cases[] = {
      {"at 1 tap @", "expected a name after @"},
      {"at 1 tap @   # nothing", "expected a name after @"},
      {"at 1 down @A//B", "expected a name after @"},
      {"at 1 up @Close/", "expected a name after @"},
      {"at 1 tap Play", "tap|down|up @Name"},
      {"at 1 key f12",
       "(space, enter, escape, f11, backspace, left, right, up, down, tab, shift+tab, a letter or "
       "a digit)"},
      {"at 1 key ab", "a letter or a digit"},
      {"at 1 pad z", "(a, b, x, y, back, start)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = ParseScript(c.line);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find(c.said), std::string::npos) << s.errors[0];
    EXPECT_TRUE(s.actions.empty());
  }
}

TEST(Script, TypeAndPasteTakeTheRestOfTheLineAsTheirText) {
  struct Case {
    const char* line;
    Kind kind;
    const char* text;
  };
  // One blank after the action word separates it from the text, and any further blank belongs to
  // the text: two blanks after paste leave one in front of "spaced". Blanks before a comment are
  // dropped, inner ones are kept, and bytes beyond ASCII pass through unchanged.
  const Case cases[] = {
      {"at 1 type me@mail.com", Kind::Type, "me@mail.com"},
      {"at 1 type two  words   # a comment", Kind::Type, "two  words"},
      {"at 1 paste  spaced@mail.com", Kind::Paste, " spaced@mail.com"},
      {"at 1 type type", Kind::Type, "type"},
      {"at 1 paste caf\xC3\xA9", Kind::Paste, "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto s = ParseScript(c.line);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.actions[0].kind, c.kind);
    EXPECT_EQ(s.actions[0].text, c.text);
  }
  for (const char* line : {"at 1 type", "at 1 paste   ", "at 1 type # only a comment"}) {
    SCOPED_TRACE(line);
    auto s = ParseScript(line);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("TEXT"), std::string::npos) << s.errors[0];
  }
}

TEST(Script, ANulByteOrAnOverlongLineIsRefusedByItsLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // The explicit lengths 23 and 14 carry the NUL into the string; built from the bare literal, it
  // would end there. "at 1 type " is 10 bytes, so adding kMaxLineBytes - 9 makes a line one byte
  // over the limit. The oversized script is nothing but newlines, so size is the only reason to
  // refuse it, and its error names no line.
  const Case cases[] = {
      {"a NUL inside the frame", std::string("at 1 quit\nat 2\0 0 quit\n", 23),
       "line 2: holds a NUL byte"},
      {"a NUL in a comment", std::string("at 1 quit # \0\n", 14), "line 1: holds a NUL byte"},
      {"a line of 1 MB and one byte",
       "at 1 type " + std::string(platform::sdl::kMaxLineBytes - 9, 'x') + "\nat 2 quit\n",
       "line 1: longer than 1 MB"},
      {"a script of 16 MB and one byte", std::string(platform::sdl::kMaxScriptBytes + 1, '\n'),
       "the script is larger than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = ParseScript(c.text);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], c.error);
  }
  // A line of exactly 1 MB is still read.
  auto s = ParseScript("at 1 type " + std::string(platform::sdl::kMaxLineBytes - 10, 'x'));
  EXPECT_TRUE(s.ok()) << s.errors.front();
}

TEST(Script, OnlyARegularFileIsReadAndOnlyARegularFileIsAShotTarget) {
  // The process id keeps runs going on at the same time in separate directories; mkfifo below
  // fails if its path already exists.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("script-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (dir / "big.txt").string();
  {
    // The inner scope closes the stream, so the whole file is written out before LoadScript reads
    // it.
    std::ofstream out(big, std::ios::binary);
    out << std::string(platform::sdl::kMaxScriptBytes + 1, '\n');
  }
  const std::string shots = (dir / "shots.txt").string();
  std::ofstream(shots) << "at 1 shot " << fifo << "\nat 2 shot " << (dir / "new.png").string()
                       << "\nat 3 shot /dev/null\n";
  struct Case {
    std::string path;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {fifo, {"the script " + fifo + " is not a regular file"}},
      {"/dev/zero", {"the script /dev/zero is not a regular file"}},
      {big, {"the script " + big + " is larger than 16 MB"}},
      {shots,
       {"line 1: the shot target " + fifo + " is not a regular file",
        "line 3: the shot target /dev/null is not a regular file"}},
  };
  // EXPECT in this loop, not ASSERT, lets a failed case go on to the clean-up at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Neither blocks: a FIFO with no writer is never waited on.
    EXPECT_EQ(platform::sdl::LoadScript(c.path).errors, c.errors);
  }
  std::filesystem::remove_all(dir);
}

// The flag picks the kind: true takes inputs, false takes outputs. At frame 2 the tap comes
// without the shot, which waits for its own call, and the key at frame 4 keeps the player
// unfinished until Take(9, true) collects it.
TEST(Script, PlayerHandsOutInputsAndOutputsOnceEach) {
  ScriptPlayer player(ParseScript("at 2 shot a.png\nat 2 tap 0.1 0.1\nat 4 key enter\n"));
  EXPECT_TRUE(player.Take(1, true).empty());
  auto in = player.Take(2, true);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].kind, Kind::Tap);
  EXPECT_TRUE(player.Take(2, true).empty()) << "handed out once";
  ASSERT_EQ(player.Take(2, false).size(), 1u);
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.Take(9, true).size(), 1u) << "a frame that passed unseen still plays";
  EXPECT_TRUE(player.finished());
}

TEST(Reachability, ADefaultRouteOnAnInterfaceThatIsUpIsReachable) {
  const char* header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  std::string local = std::string(header) +
                      "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n"
                      "eth0\t0011A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  // Only the added row has an all-zero destination and mask, which makes it the default route. Its
  // flags 0003 have the lowest bit set, meaning up; 0002 in the next table does not.
  std::string routed = local + "eth0\t00000000\t0111A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  std::string down = local + "eth0\t00000000\t0111A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
  EXPECT_EQ(platform::sdl::ReachabilityFromRoutes(routed),
            engine::NetworkReachability::ViaLocalAreaNetwork);
  // Rows for the loopback and the local subnet are up, yet without a default route they do not
  // count as reachable.
  EXPECT_EQ(platform::sdl::ReachabilityFromRoutes(local),
            engine::NetworkReachability::NotReachable);
  EXPECT_EQ(platform::sdl::ReachabilityFromRoutes(down), engine::NetworkReachability::NotReachable);
  // Text that is no route table gives no answer at all, which differs from NotReachable.
  EXPECT_FALSE(platform::sdl::ReachabilityFromRoutes("not a table"));
}

}  // namespace
