// Keeps the player's records of the runs played: listens to the run's events (GameEvents.h) and
// writes the statistics, the leaderboards, the daily challenge's attempt and the achievements.
// The scene setup connects it; a run played back (a replay) leaves it disconnected, so watching a
// run counts nothing.
#pragma once

namespace records {

struct RunRecorder {
  // Connects to the run's events; calling it again replaces the earlier connection.
  static void Connect();
  static void Disconnect();
  static bool Connected();

  // Checks the achievements that need no run (every knife unlocked, the streak) against the
  // stored records and tells what waits to be told; the home screen calls it as it opens.
  static void CheckStanding();
};

}  // namespace records
