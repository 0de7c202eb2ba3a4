// The replay file: what it writes reads back the same, and what is wrong in a file is refused
// with the line and the reason, never read in part.
#include "gameplay/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

Replay Sample() {
  Replay r;
  r.gameVersion = "0.1.0";
  r.contentHash = "2c45b6d040870908";
  // The largest unsigned 64-bit value, so the round trip covers the top of the range; the table's
  // seed is one higher and must be refused.
  r.seed = 18446744073709551615ull;
  r.date = "2027-01-05 14:03";
  r.start = {3, 12, 4500, 77, true, 2};
  r.events = {{61, ReplayEventKind::Throw, 0},   {91, ReplayEventKind::Throw, 0},
              {120, ReplayEventKind::Knife, 3},  {582, ReplayEventKind::Offer, 0},
              {600, ReplayEventKind::Watch, 0},  {900, ReplayEventKind::Reward, 1},
              {1000, ReplayEventKind::Offer, 0}, {1020, ReplayEventKind::Skip, 0}};
  r.endFrame = 1188;
  r.result = "run: stage=4 score=21 apples=12 money=5055 highscore=77 continued=1 ended=gameover";
  // Neither has a line of its own in the text, so they must agree with stage=4 and score=21 in the
  // result for the round trip to hold.
  r.stage = 4;
  r.score = 21;
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const Replay r = Sample();
  auto parsed = ParseReplay(FormatReplay(r));
  // The error text is fetched only when the check fails, which is when the variant holds a string.
  ASSERT_TRUE(std::holds_alternative<Replay>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<Replay>(parsed), r);
}

// Replaces the first occurrence of `from` in the sample's text.
std::string SampleWith(const std::string& from, const std::string& to) {
  std::string text = FormatReplay(Sample());
  size_t at = text.find(from);
  // A fatal assertion cannot be used in a function that returns a value, so the test goes on and
  // the next line guards the replace against npos.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReplayFileTest, AMalformedFileIsRefusedWithItsLineAndReason) {
  struct Case {
    std::string text;
    std::string reason;  // a part of the error text
  };
  const std::string tooLong = "throw 5 " + std::string(600, 'x') + "\n";
  const Case cases[] = {
      {"", "not a replay file"},
      {"hello\n", "not a replay file"},
      {SampleWith("replay 1", "replay 2"), "version 2; this game reads version 1"},
      {SampleWith("replay 1", "replay x"), "line 1: the format version"},
      {SampleWith("game 0.1.0", "game 0.1 0"), "line 2: the game version"},
      {SampleWith("game 0.1.0", "gamer 0.1.0"), "line 2: expected \"game ...\""},
      {SampleWith("content 2c45b6d040870908", "content 2C45B6D040870908"), "line 3: the content"},
      {SampleWith("content 2c45b6d040870908", "content 2c45"), "line 3: the content"},
      {SampleWith("seed 18446744073709551615", "seed 18446744073709551616"), "line 4: the seed"},
      {SampleWith("seed 18446744073709551615", "seed -1"), "line 4: the seed"},
      {SampleWith("date 2027-01-05 14:03", "date 2027-01-05"), "line 5: the date"},
      {SampleWith(" money=4500", ""), "line 6: the start line lacks"},
      {SampleWith("apples=12", "apples=2147483648"), "line 6: a value"},
      {SampleWith("motion=1", "motion=2"), "line 6: a value"},
      {SampleWith("throw 91", "throw 60"), "line 8: the events are out of frame order"},
      {SampleWith("throw 61", "throw 0"), "line 7: the event's frame"},
      {SampleWith("throw 61", "jump 61"), "line 7: \"jump\" is not an event"},
      {SampleWith("throw 61", "throw"), "line 7: expected an event"},
      {SampleWith("reward 900 1", "reward 900 2"), "line 12: the event's value"},
      {SampleWith("knife 120 3", "knife 120"), "line 9: the event has no value"},
      {SampleWith("throw 61", "throw 300000000"), "line 7: the event's frame"},
      {SampleWith("throw 61\n", tooLong), "line 7: the line is too long"},
      {SampleWith("end 1188", "end 1000"), "the run ends before its last event"},
      {SampleWith("end 1188\n", ""), "line 15: \"result\" is not an event"},
      {SampleWith("result run: stage=4", "result run: stag=4"), "line 16: the result line"},
      {SampleWith("ended=gameover", "ended=game\x01over"), "line 16: the result line has"},
      {FormatReplay(Sample()) + "more\n", "line 17: more after the result line"},
      {FormatReplay(Sample()).substr(0, FormatReplay(Sample()).find("seed")),
       "the file ends before its \"seed\" line"},
      {std::string(kReplayMaxFileBytes + 1, 'x'), "larger than"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseReplay(c.text);
    // A text that is wrongly accepted stops the whole table here, while a wrong reason below only
    // fails its own case.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "read:\n" << c.text;
    EXPECT_NE(std::get<std::string>(parsed).find(c.reason), std::string::npos)
        << "said \"" << std::get<std::string>(parsed) << "\", expected \"" << c.reason << "\"";
  }
}

TEST(ReplayFileTest, AReplayOfAnotherVersionOrOtherContentIsRefused) {
  const Replay r = Sample();
  EXPECT_EQ(ReplayRefusal(r, "0.1.0", "2c45b6d040870908"), "");
  // The message has to name the version stored in the replay, not the 0.2.0 passed in.
  EXPECT_NE(ReplayRefusal(r, "0.2.0", "2c45b6d040870908").find("version 0.1.0"), std::string::npos);
  EXPECT_NE(ReplayRefusal(r, "0.1.0", "ffffffffffffffff").find("other content"), std::string::npos);
}

}  // namespace
