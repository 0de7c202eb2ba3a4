/*
 * Keeps finished runs as replay files and plays one back inside the ordinary game scene. A replay
 * to watch waits in Pending until the scene's build calls MakeRunTape, which takes it and sets up
 * a playing tape, or else a recording one; FinishRunTape then fixes the knife and background once
 * the build is done. While a replay plays, the player's settings store is held aside in
 * PlayerStore, and the tape's onGone callback puts it back. A recorded run goes through onFinished
 * into Last and, when a folder is set, through SaveReplay, which also prunes the folder.
 */
#include "scenes/Replays.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/ScreenshotShare.h"
#include "economy/KnifeShop.h"
#include "economy/ShopGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RunTape.h"
#include "records/DailyChallenge.h"
#include "records/GameManager.h"
#include "records/RunRecorder.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "shell/MainBG.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "shell/ShopHooks.h"
#include "wallet/BTC_Manager.h"

namespace scenes {

namespace fs = std::filesystem;

namespace {

// ReadAll takes in files with this extension only, so a half-written ".partial" file is never
// listed, counted or pruned.
constexpr const char* kExtension = ".replay";

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string& Version() {
  static std::string version = "0.0.0";
  return version;
}

// Empty until SetReplaysChanged is called, so it is tested before each call.
std::function<void()>& ChangedHook() {
  static std::function<void()> hook;
  return hook;
}

// Holds one replay at most: a later PlayReplayNext replaces one that no scene has taken yet.
std::optional<Replay>& Pending() {
  static std::optional<Replay> pending;
  return pending;
}

// Set when a tape finishes, recorded or played, so it is empty until the first one does.
std::optional<Replay>& Last() {
  static std::optional<Replay> last;
  return last;
}

// The player's store while a replay plays in its own.
std::unique_ptr<engine::SettingsStore>& PlayerStore() {
  static std::unique_ptr<engine::SettingsStore> store;
  return store;
}

// Moves the player's store aside and fills a fresh one with the run's starting values. If a store
// is already set aside it returns at once: a second exchange would put a replay's store in
// PlayerStore and lose the player's.
void BeginOwnStore(const ReplayStart& start) {
  if (PlayerStore()) return;
  // The watcher's own switches stay; the rest is what the run started from.
  const bool sound = GameManager::Sound();
  const bool vibration = GameManager::Vibration();
  // Both switches are read before this exchange and written after it, which is what carries them
  // into the new store.
  PlayerStore() = engine::Prefs::Exchange(std::make_unique<engine::SettingsStore>());
  GameManager::SetSound(sound);
  GameManager::SetVibration(vibration);
  GameManager::SetReducedMotion(start.reducedMotion);
  GameManager::SetSelectedKnifeIndex(start.knife);
  GameManager::SetHighScore(start.highscore);
  engine::Prefs::SetInt("BTC_Money", start.money);
  GameManager::SetApple(start.apples);
}

void EndOwnStore() {
  if (!PlayerStore()) return;
  // The replay's store comes back as the result and is dropped here, along with whatever the
  // replay wrote to it. The refreshes below must follow, as they are to show the player's own
  // values.
  engine::Prefs::Exchange(std::move(PlayerStore()));
  // The labels that outlive the scene show the player's balances again.
  if (GameManager::appleChanged) GameManager::appleChanged(GameManager::Apple());
  Notification::NotificationCenter::Default().Post(std::string(NotificationKey::UpdateMoneyText));
  if (ShopHooks::refreshShop) ShopHooks::refreshShop();
}

std::string NowDate() {
  std::time_t t = static_cast<std::time_t>(engine::WallClock::NowLocalSeconds());
  std::tm parts{};
  gmtime_r(&t, &parts);  // the seconds are local time already
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// The file name of a replay saved now: sortable by time, never over another.
fs::path NewReplayPath(const fs::path& folder) {
  std::time_t t = static_cast<std::time_t>(engine::WallClock::NowLocalSeconds());
  std::tm parts{};
  gmtime_r(&t, &parts);
  char stamp[32];
  // The stamp is 15 characters: eight digits, a dash and six digits. Below, a name must have the
  // same stamp, a dash at index 15 and a number from index 16 to count. With -000 and -001
  // present, the next file gets -002.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  // After every file of the same second, kept or not yet pruned, so the names keep their order.
  int next = 0;
  std::error_code ec;
  // The extension is not looked at, so a leftover ".partial" file holds its number too.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    int n = 0;
    if (name.size() > 16 && name.compare(0, 15, stamp) == 0 && name[15] == '-' &&
        std::sscanf(name.c_str() + 16, "%d", &n) == 1)
      next = std::max(next, n + 1);
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s-%03d%s", stamp, next, kExtension);
  return folder / name;
}

std::optional<std::string> ReadSmallFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // The size is checked before anything is read, so an oversized file is never loaded into memory.
  auto size = fs::file_size(path, ec);
  if (ec || size > kReplayMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every readable replay of the folder with its file name, oldest first.
std::vector<std::pair<fs::path, Replay>> ReadAll(const std::string& folder) {
  std::vector<std::pair<fs::path, Replay>> all;
  std::error_code ec;
  // With the error code passed, a folder that does not exist gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != kExtension) continue;
    auto text = ReadSmallFile(entry.path());
    if (!text) continue;
    auto parsed = ParseReplay(*text);
    if (auto* r = std::get_if<Replay>(&parsed)) all.emplace_back(entry.path(), std::move(*r));
  }
  // Directory order is unspecified. Names begin with the time stamp and then the number, so
  // sorting by name puts the files in order of time.
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.first.filename() < b.first.filename(); });
  return all;
}

// The stored knife becomes the one in hand (the scene's shop may not have started yet).
void PublishKnife() {
  if (auto* shop = engine::Engine::Get().FindObjectOfType<KnifeShop>(true))
    ShopGrid::PublishStoredKnife(*shop);
}

// Reads the live values, so during a replay they come from the replay's own store. The frames
// field is left to the caller, and continued is false when there is no GamePlayManager.
RunReport ReportNow(bool ended) {
  RunReport report;
  report.stage = GameManager::Stage();
  report.score = GameManager::score();
  report.apples = GameManager::Apple();
  report.money = BTC::BTC_Manager::StoredMoney();
  report.highscore = GameManager::HighScore();
  GamePlayManager* gm = GamePlayManager::instance.Get();
  report.continued = gm && gm->UsedAdContinue();
  report.ended = ended ? "gameover" : "frames";
  return report;
}

}  // namespace

void SetReplayFolder(std::string folder) {
  Folder() = std::move(folder);
}
const std::string& ReplayFolder() {
  return Folder();
}
void SetReplaysChanged(std::function<void()> hook) {
  ChangedHook() = std::move(hook);
}
void SetGameVersion(std::string version) {
  Version() = std::move(version);
}
const std::string& GameVersion() {
  return Version();
}

std::string RunResultLine() {
  return ReportNow(true).Line();
}

// Each call reads and parses every replay in the folder in full, though only the date, stage and
// score are kept. Replays that LoadReplay would refuse for their version or content are listed
// too.
std::vector<ReplayEntry> ListReplays(const std::string& folder) {
  std::vector<ReplayEntry> list;
  auto all = ReadAll(folder);
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    list.push_back({it->first.string(), it->second.date, it->second.stage, it->second.score});
  return list;
}

// Both alternatives are strings, so only the index tells them apart: 0 is the new path, 1 the
// error. The results are therefore built with in_place_index, and callers must test index().
std::variant<std::string, std::string> SaveReplay(const std::string& folder, const Replay& replay) {
  using Result = std::variant<std::string, std::string>;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Result(std::in_place_index<1>, "cannot make " + folder + ": " + ec.message());
  const fs::path target = NewReplayPath(folder);
  const fs::path partial = fs::path(target).replace_extension(".partial");
  const std::string text = FormatReplay(replay);
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Result(std::in_place_index<1>, "cannot write " + partial.string());
  size_t done = 0;
  // One write may take fewer bytes than asked, so the loop continues from where it stopped. An
  // error or a zero ends it with done short of the size, which the next check catches.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  const bool synced = done == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (synced) fs::rename(partial, target, ec);
  if (!synced || ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return Result(std::in_place_index<1>, "cannot write " + target.string());
  }
  // Pruning comes after the rename so that the new file is counted, and before the hook so that
  // one call covers both the write and the deletions.
  PruneReplays(folder);
  if (ChangedHook()) ChangedHook()();
  return Result(std::in_place_index<0>, target.string());
}

int PruneReplays(const std::string& folder) {
  // Only readable replays take part: a file that does not parse is neither counted nor deleted.
  auto all = ReadAll(folder);
  if (all.size() <= kKeptLatestReplays) return 0;
  std::vector<bool> keep(all.size(), false);
  // The list is oldest first, so the newest 50 are at its end. With 51 files only index 0 is at
  // stake, and it goes unless its score is among the ten best. The two groups may overlap, so
  // between 50 and 60 replays stay.
  for (size_t i = all.size() - kKeptLatestReplays; i < all.size(); ++i)
    keep[i] = true;
  // The best scores; of equal ones the earliest, which made the score first.
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&all](size_t a, size_t b) {
    return all[a].second.score > all[b].second.score;
  });
  for (size_t i = 0; i < kKeptBestReplays && i < order.size(); ++i)
    keep[order[i]] = true;
  int removed = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    std::error_code ec;
    if (!keep[i] && fs::remove(all[i].first, ec)) ++removed;
  }
  return removed;
}

std::variant<Replay, std::string> LoadReplay(const std::string& path) {
  using Result = std::variant<Replay, std::string>;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return Result(std::in_place_index<1>, "no such replay file");
  auto text = ReadSmallFile(path);
  if (!text) return Result(std::in_place_index<1>, "the file cannot be read or is too large");
  auto parsed = ParseReplay(*text);
  auto* replay = std::get_if<Replay>(&parsed);
  if (!replay) return parsed;
  // A parse error has already been returned with its own text. An empty refusal means that the
  // replay may be played.
  std::string refusal = ReplayRefusal(*replay, GameVersion(), ContentHash());
  if (!refusal.empty()) return Result(std::in_place_index<1>, refusal);
  return parsed;
}

std::string ExportReplay(const std::string& path) {
  std::string copy = ads::ScreenshotShare::KeepCopy(path);
  if (copy.empty()) return "The replay could not be exported; it stays in " + path;
  return "The replay is exported as " + copy;
}

void PlayReplayNext(Replay replay) {
  Pending() = std::move(replay);
}

void WatchReplay(Replay replay) {
  PlayReplayNext(std::move(replay));
  engine::Engine::Get().LoadScene(kGameScene);
}

const std::optional<Replay>& LastReplay() {
  return Last();
}

// Taking the pending replay out leaves the slot empty, so the next scene is an ordinary run again.
// A pending replay plays even when no folder is set; with neither, no tape is made.
bool MakeRunTape() {
  std::optional<Replay> pending = std::exchange(Pending(), std::nullopt);
  if (!pending && ReplayFolder().empty()) return false;
  auto* tape = engine::GameObject::Create("RunTape")->AddComponent<RunTape>();
  if (pending) {
    // Watching counts nothing: the records stop listening (storing what the player's runs left
    // in memory first) until the replay's scene goes, and a day's challenge is not played.
    const bool recording = records::RunRecorder::Connected();
    // This must come before BeginOwnStore: what the recorder still has to store belongs in the
    // player's store, not in the replay's.
    records::RunRecorder::Disconnect();
    records::DailyChallenge::Leave();
    BeginOwnStore(pending->start);
    tape->mode = RunTape::Mode::Play;
    tape->replay = std::move(*pending);
    // The player's store returns before the recorder reconnects, and it reconnects only if it was
    // connected before.
    tape->onGone = [recording] {
      EndOwnStore();
      if (recording) records::RunRecorder::Connect();
    };
    tape->chooseKnife = [](int index) {
      GameManager::SetSelectedKnifeIndex(index);
      PublishKnife();
    };
    tape->onFinished = [](Replay& r) { Last() = r; };
  } else {
    // These values are taken before the run changes them; BeginOwnStore and FinishRunTape later
    // start a playback from them.
    Replay& r = tape->replay;
    r.gameVersion = GameVersion();
    r.contentHash = ContentHash();
    r.seed = engine::Random::Next();
    r.start.knife = GameManager::SelectedKnifeIndex();
    r.start.apples = GameManager::Apple();
    r.start.money = BTC::BTC_Manager::StoredMoney();
    r.start.highscore = GameManager::HighScore();
    r.start.reducedMotion = GameManager::ReducedMotion();
    r.start.background = MainBG::intance ? MainBG::intance->ColourIndex() : 0;
    tape->onFinished = [](Replay& done) {
      done.date = NowDate();
      done.result = RunResultLine();
      // The stage and score are read back out of the result line, so the list and the stored line
      // agree.
      ReadReplayResult(done.result, &done.stage, &done.score);
      // Kept before the file is written, so the run can be watched again even with no folder or
      // after a failed save.
      Last() = done;
      if (ReplayFolder().empty()) return;
      auto saved = SaveReplay(ReplayFolder(), done);
      if (saved.index() == 1)
        engine::Log::Warning("The run's replay was not kept: " + std::get<1>(saved));
    };
  }
  // Begin comes last, once the mode, the replay's data and the callbacks are in place.
  tape->Begin();
  return tape->mode == RunTape::Mode::Play;
}

// For a playback the starting knife is selected again, in case the scene's build changed it; a
// recorded run keeps the stored one. The background is set from the tape in both cases.
void FinishRunTape() {
  RunTape* tape = RunTape::instance.Get();
  if (!tape) return;
  // The knife and the background's colour are part of the run (the next colour is drawn unlike
  // the one shown).
  if (tape->mode == RunTape::Mode::Play)
    GameManager::SetSelectedKnifeIndex(tape->replay.start.knife);
  PublishKnife();
  if (MainBG::intance) MainBG::intance->ShowColourNow(tape->replay.start.background);
}

RunReport PlayReplayHeadless(engine::Engine& engine, const Replay& replay, int64_t maxFrames) {
  if (!engine.HasScene(kGameScene)) RegisterScenes(engine);
  AdsManager::Init();
  PlayReplayNext(replay);
  engine.LoadSceneImmediate(kGameScene);
  int64_t frames = 0;
  RunTape* tape = RunTape::Playing();
  while (tape && !tape->finished() && frames < maxFrames) {
    engine.Tick();
    ++frames;
    // Looked up again after each tick, since the tape may have gone during it. The loop then ends,
    // and the report says "frames" with a count of 0.
    tape = RunTape::Playing();
  }
  RunReport report = ReportNow(tape && tape->finished());
  report.frames = tape ? tape->finishFrame() : 0;
  return report;
}

}  // namespace scenes
