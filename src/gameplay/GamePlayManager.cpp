/*
 * Drives one run as a loop: set up a log, hand out knives until its count is reached, and on its
 * break raise the stage and set up again, by way of a banner around boss stages. Log and knives
 * report back through callbacks (onBroken, onGameOver), while waits such as the free hand, the
 * banners and the continue countdown run as tasks. The stage, the score and the game-over flag
 * live in GameManager, and the tasks read them again after waiting. Where a tape records, the
 * player's choices are noted on it; where one plays, it replaces the ad checks and the daily seed.
 */
#include "gameplay/GamePlayManager.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/ScreenshotShare.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenCreation.h"
#include "gameplay/Circle.h"
#include "gameplay/Knife.h"
#include "gameplay/KnifeCounter.h"
#include "gameplay/RunTape.h"
#include "gameplay/ThrowControl.h"
#include "records/DailyChallenge.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/Music.h"
#include "shell/RewardVideoResult.h"
#include "shell/SceneNames.h"
#include "shell/SettingUI.h"
#include "shell/ShopHooks.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// Stages 5, 10, 15 and so on are boss stages.
template <class T>
bool IsBossStage(T stage) {
  return stage % 5 == 0;
}

// Sets the object's scale so that one measured extent of its sprite matches `target`.
void SizeTo(GameObject* go, float target, bool byWidth) {
  // The scale goes back to 1 first, so the extent is measured without the object's own earlier
  // scale. A sprite 2 units wide with a target of 4.5 then gets 2.25. Without a sprite, or with an
  // empty one, the scale stays 1.
  go->transform().SetLocalScale(1.0f);
  auto* sr = go->GetComponentInChildren<SpriteRenderer>(true);
  if (!sr) return;
  Bounds b = sr->bounds();
  float extent = byWidth ? b.size.x : b.size.y;
  if (extent > 0.0f) go->transform().SetLocalScale(target / extent);
}

}  // namespace

std::vector<std::string> RunSceneRefs::Missing() const {
  std::vector<std::string> missing;
  // Takes references and plain conditions alike, which is how the "at least one icon" check goes
  // through it too.
  auto need = [&missing](const auto& there, const char* name) {
    if (!there) missing.emplace_back(name);
  };
  need(circleSpawnPoint, "circleSpawnPoint");
  need(KnifeSpawnPoint, "KnifeSpawnPoint");
  need(lblStage, "lblStage");
  need(lblScore, "lblScore");
  // UpdateLable takes the last icon and divides by the icon count, so an empty list may not pass.
  need(!stageIcons.empty(), "stageIcons");
  for (size_t i = 0; i < stageIcons.size(); ++i)
    if (!stageIcons[i]) missing.push_back("stageIcons[" + std::to_string(i) + "]");
  need(bossFightStart, "bossFightStart");
  need(bossFightEnd, "bossFightEnd");
  need(adsShowView, "adsShowView");
  need(adTimerImage, "adTimerImage");
  need(adSocreLbl, "adSocreLbl");
  need(gameOverView, "gameOverView");
  need(gameOverSocreLbl, "gameOverSocreLbl");
  need(gameOverStageLbl, "gameOverStageLbl");
  need(newBestScore, "newBestScore");
  need(gameOverBestLbl, "gameOverBestLbl");
  return missing;
}

bool GamePlayManager::SetSceneRefs(RunSceneRefs refs) {
  std::vector<std::string> missing = refs.Missing();
  for (const std::string& name : missing)
    Log::Error("GamePlayManager: the game scene did not set " + name);
  // The check has to come before this move, which empties refs. The references are kept even when
  // some are missing; disabling the component is what holds the run back.
  _refs = std::move(refs);
  if (!missing.empty()) SetEnabled(false);
  return missing.empty();
}

void GamePlayManager::Awake() {
  Engine::Get().targetFrameRate = 60;
  Engine::Get().vSyncCount = 0;
  // The first controller to wake keeps the slot. The callback looks it up through instance at each
  // call instead of holding this, so it does nothing once that controller is gone.
  if (!instance) {
    instance = this;
    GameManager::runStateChanged = [] {
      if (instance) instance->UpdateLable();
    };
  }
  if (!gameObject()->GetComponent<ThrowControl>()) gameObject()->AddComponent<ThrowControl>();
  // A replay plays no video: its outcome comes from the tape.
  Notification::RegisterRewardVideoResult(this, [this](bool rewarded) {
    if (!RunTape::Playing()) OnViewRewardAd(rewarded);
  });
}

void GamePlayManager::OnDestroy() {
  // The registered handler captures this, so it has to go before the object does.
  Notification::RemoveRewardVideoResult(this);
}

void GamePlayManager::Start() {
  startGame();
}

void GamePlayManager::startGame() {
  GameManager::SetScore(0);
  GameManager::SetStage(1);
  GameManager::isGameOver = false;
  usedAdContinue = false;
  // A debug run begins at cLevel instead of stage 1.
  if (isDebug) GameManager::SetStage(cLevel);
  // A daily run plays the day's seed: the same logs, apples and bosses for every player that day.
  // Its tape keeps the seed, and its replay starts on it again.
  std::optional<uint64_t> daily = records::DailyChallenge::RunSeed();
  // A replay ignores today's challenge and takes the seed from its tape, where 0 stands for a run
  // that was not a daily one.
  if (RunTape* tape = RunTape::Playing()) {
    daily.reset();
    if (tape->replay.start.daily != 0) daily = tape->replay.start.daily;
  } else if (RunTape* taping = RunTape::Recording()) {
    taping->replay.start.daily = daily.value_or(0);
  }
  // Seeding has to come before setupGame, whose spawnCircle may already draw from Random.
  if (daily) Random::Seed(*daily);
  _runStartTime = Time::time();
  _runEndRaised = false;
  _continued = false;
  records::GameEvents::runStarted.Emit();
  setupGame();
}

// The order matters: the counter needs the new log's knife total, and the spawn count must be back
// at 0 before GenerateKnife compares it with that total.
void GamePlayManager::setupGame() {
  spawnCircle();
  if (KnifeCounter::intance && currentCircle)
    KnifeCounter::intance->SetUpCounter(currentCircle->totalKnife);
  SetTotalSpawnKnife(0);
  StartTask(GenerateKnife());
}

void GamePlayManager::spawnCircle() {
  int stage = GameManager::Stage();
  const Template* tmpl = nullptr;
  if (!IsBossStage(stage)) {
    if (circleTemplates.empty()) return;
    int count = static_cast<int>(circleTemplates.size());
    // Up to stage 50 the templates follow the stage number, so stage 7 takes index 6; later stages
    // draw one at random. An index outside the list falls back to the last template: stage 30 with
    // 20 templates gives 29, which becomes 19.
    int index = stage <= 50 ? stage - 1 : Random::Range(11, count - 1);
    if (index < 0 || index >= count) index = count - 1;
    tmpl = &circleTemplates[static_cast<size_t>(index)];
  } else {
    if (BossTemplates.empty()) return;
    const Bosses& boss = BossTemplates[static_cast<size_t>(
        Random::Range(0, static_cast<int>(BossTemplates.size())))];
    tmpl = &boss.BossTemplate;
    // The stage number was raised before the boss was drawn, so the label is refreshed here once
    // the name is known. _bossName keeps the name without the prefix for the bossBeaten event.
    currentBossName = "Boss : " + boss.Bossname;
    _bossName = boss.Bossname;
    UpdateLable();
  }
  Transform& parent = _refs.circleSpawnPoint->transform();
  GameObject* log = Instantiate(*tmpl, parent.position(), 0.0f, &parent);

  // SizeTo works out the final scale, which is read into s before the log shrinks to 0.2 and
  // bounces up to it. With the default settings the log ends 9 * 0.5 = 4.5 units wide.
  SizeTo(log, playArea.x * circleWidthByScreen, true);
  float s = log->transform().localScale().x;
  log->transform().SetLocalScale(0.2f);
  DOScale(log->transform(), s, 0.3f).SetEase(Ease::OutBounce);
  currentCircle = log->GetComponent<Circle>();
  if (Circle* circle = currentCircle.Get()) {
    // What the log needs of the run, handed over before it starts.
    circle->appleTemplate = AppleTemplate;
    circle->stuckKnifeTemplate = knifeTemplate;
    circle->splashAt = parent.position();
    // The log calls back after a delay, so it holds a Ref that can be tested rather than a bare
    // pointer to this controller.
    Ref<GamePlayManager> self = this;
    circle->onBroken = [self] {
      if (self) self->NextLevel();
    };
  }
}

Task GamePlayManager::GenerateKnife() {
  // A thrown knife keeps the hand occupied for as long as it is a child of the spawn point. The
  // log may break or the run may end during this wait, so both are checked after it, not before.
  co_await WaitUntil{[this] { return _refs.KnifeSpawnPoint->transform().ChildCount() == 0; }};
  if (!currentCircle) co_return;
  if (totalSpawnKnife() >= currentCircle->totalKnife || GameManager::isGameOver) co_return;
  // Counted before the knife is made, because its name uses the number: the first is "Knife1".
  // With a total of 5, the call after the fifth knife returns without making one.
  SetTotalSpawnKnife(totalSpawnKnife() + 1);
  GameObject* knife =
      MakeHandKnife(_refs.KnifeSpawnPoint->transform().position() + Vector2{0.0f, -2.0f});
  // The knife starts 2 units below the spawn point and slides up to it in a tenth of a second.
  DOLocalMoveY(knife->transform(), 0.0f, 0.1f).SetEase(Ease::Linear);
}

GameObject* GamePlayManager::MakeHandKnife(Vector2 at) {
  // The shop's choice wins; the scene's default knife serves when nothing is chosen.
  const Template& tmpl =
      GameManager::selectedKnifeTemplate ? GameManager::selectedKnifeTemplate : knifeTemplate;
  GameObject* knife = Instantiate(tmpl, at, 0.0f, &_refs.KnifeSpawnPoint->transform());
  SizeTo(knife, playArea.y * knifeHeightByScreen, false);
  knife->SetName("Knife" + std::to_string(totalSpawnKnife()));
  currentKnife = knife->GetComponent<Knife>();
  if (Knife* k = currentKnife.Get()) {
    Ref<GamePlayManager> self = this;
    k->onGameOver = [self] {
      if (self) self->GameOver();
    };
  }
  // FollowChosenKnife compares this name with the current choice to see whether a swap is due.
  _handKnife = tmpl.name;
  return knife;
}

void GamePlayManager::FollowChosenKnife() {
  Knife* held = currentKnife.Get();
  // A knife already thrown keeps its look; the new choice shows on the next one.
  if (!held || held->isFire) return;
  const Template& tmpl =
      GameManager::selectedKnifeTemplate ? GameManager::selectedKnifeTemplate : knifeTemplate;
  if (tmpl.name == _handKnife) return;
  if (RunTape* tape = RunTape::Recording())
    tape->Note(ReplayEventKind::Knife, GameManager::SelectedKnifeIndex());
  // The same place in hand (still sliding in, or at rest), the new knife's picture.
  GameObject* old = held->gameObject();
  Vector2 at = old->transform().position();
  // Destroy may take effect later, so the old knife leaves the spawn point at once. Otherwise it
  // could still count in ChildCount, which decides when the hand is free. The spawn count stays as
  // it is, since a swap uses up no knife.
  old->transform().SetParent(nullptr);
  Destroy(old);
  GameObject* knife = MakeHandKnife(at);
  // The slide starts again only for a knife caught on its way up; one at rest appears in place.
  if (std::abs(knife->transform().localPosition().y) > 1e-4f)
    DOLocalMoveY(knife->transform(), 0.0f, 0.1f).SetEase(Ease::Linear);
}

void GamePlayManager::KnifeShootBtnClick() {
  Knife* knife = currentKnife.Get();
  // Presses between a throw and the arrival of the next knife are dropped here and leave no note
  // on the tape.
  if (!knife || knife->isFire) return;
  if (RunTape* tape = RunTape::Recording()) tape->Note(ReplayEventKind::Throw);
  if (KnifeCounter::intance) KnifeCounter::intance->SetHitedKnife(totalSpawnKnife());
  knife->ThrowKnife();
  records::GameEvents::knifeThrown.Emit();
  // Started right away, but the task itself waits until the thrown knife has left the spawn point.
  StartTask(GenerateKnife());
}

void GamePlayManager::NextLevel() {
  Log::Info("Next Level");
  if (currentCircle) currentCircle->destroyMeAndAllKnives();
  // The cleared stage is kept aside because SetStage changes the number, while the events and the
  // choices below are about the old one. Clearing 4 leads to the boss start banner, clearing 5 to
  // the boss end banner, and clearing 6 straight to stage 7 after 0.3 seconds.
  int finished = GameManager::Stage();
  GameManager::SetStage(finished + 1);
  records::GameEvents::stageCleared.Emit(finished);
  // _bossName still holds the beaten boss here, as the next one is drawn only in a later
  // spawnCircle.
  if (IsBossStage(finished)) records::GameEvents::bossBeaten.Emit(_bossName);
  if (!IsBossStage(finished)) {
    if (!IsBossStage(finished + 1)) {
      Invoke("setupGame", 0.3f, [this] { setupGame(); });
    } else {
      StartTask(OnBossFightStart());
    }
  } else {
    StartTask(OnBossFightEnd());
  }
}

// The arguments are taken by value because the task outlives the call that starts it. The next log
// is set up only after the banner's two seconds.
Task GamePlayManager::ShowBanner(Ref<GameObject> banner, std::vector<AudioClipPtr> sounds) {
  banner->SetActive(true);
  if (!sounds.empty() && SoundManager::instance) {
    int index = Random::Range(0, static_cast<int>(sounds.size()) - 1);
    SoundManager::instance->PlaySingle(sounds[static_cast<size_t>(index)], 1.0f);
  }
  co_await WaitForSeconds{2.0f};
  if (banner) banner->SetActive(false);  // gone when the scene unloads during the wait
  setupGame();
}

Task GamePlayManager::OnBossFightStart() {
  // The boss stage has its own music, crossfaded in under the banner.
  if (Music* music = Music::instance.Get()) music->Play(Music::Type::BossMusic);
  // This is a plain function that passes on ShowBanner's task, so the music changes at the call
  // itself.
  return ShowBanner(_refs.bossFightStart, bossFightStartSounds);
}
Task GamePlayManager::OnBossFightEnd() {
  if (Music* music = Music::instance.Get()) music->Play(Music::Type::RunMusic);
  return ShowBanner(_refs.bossFightEnd, bossFightEndSounds);
}

void GamePlayManager::UpdateLable() {
  _refs.lblScore->text = std::to_string(GameManager::score());
  int stage = GameManager::Stage();
  const std::vector<Ref<Image>>& icons = _refs.stageIcons;
  TextLabel& label = *_refs.lblStage;
  int n = static_cast<int>(icons.size());
  // A boss stage shows the last icon alone, in the active colour, with the boss's name in place of
  // the stage number.
  if (IsBossStage(stage)) {
    for (int i = 0; i < n - 1; ++i)
      icons[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    icons.back()->gameObject()->SetActive(true);
    icons.back()->color = stageIconActiveColor;
    label.color = stageIconActiveColor;
    label.text = currentBossName;
    return;
  }
  label.text = "STAGE " + std::to_string(stage);
  // With five icons, stage 7 gives 7 % 5 = 2, so the first two are lit.
  int lit = stage % n;
  for (int i = 0; i < n; ++i) {
    Image& icon = *icons[static_cast<size_t>(i)];
    icon.gameObject()->SetActive(true);
    icon.color = i < lit ? stageIconActiveColor : stageIconNormalColor;
  }
  label.color = stageIconNormalColor;
}

void GamePlayManager::GameOver() {
  // Set before anything else, so a GenerateKnife still waiting ends without handing out a knife
  // while the offer or the game-over view is up.
  GameManager::isGameOver = true;
  if (usedAdContinue || !IsAdAvailable()) {
    showGameOverPopup();
    return;
  }
  if (RunTape* tape = RunTape::Recording()) tape->Note(ReplayEventKind::Offer);
  _countdownEnded = false;
  currentShowingAdsPopup = StartTask(showAdPopup());
  // Only now can an answer given at once stop the countdown through its handle.
  if (onContinueOffered) onContinueOffered();
}

bool GamePlayManager::IsAdAvailable() {
  // In a replay the tape decides whether the offer appears, whatever the ad service has ready.
  if (RunTape* tape = RunTape::Playing()) return tape->OfferDue();
  return AdsManager::IsRewardVideoReady();
}

Task GamePlayManager::showAdPopup() {
  _refs.adsShowView->SetActive(true);
  _refs.adSocreLbl->text = std::to_string(GameManager::score());
  if (SoundManager::instance) SoundManager::instance->PlayTimerSound();
  float t = 1.0f;
  do {
    _refs.adTimerImage->fillAmount = t;
    co_await WaitForSeconds{0.1f};
    // One hundredth for each tenth of a second empties the dial in about ten seconds.
    t -= 0.01f;
  } while (t > 0.0f);
  // Set before CancleAdsShow, which would otherwise note the timeout on the tape as the player's
  // Skip.
  _countdownEnded = true;
  CancleAdsShow();
  if (SoundManager::instance) SoundManager::instance->StopTimerSound();
}

void GamePlayManager::OnShowAds() {
  if (_isViewAd) return;
  // Set before the video is asked for, so a second press is ignored and a result that comes at
  // once is accepted as this offer's.
  _isViewAd = true;
  if (RunTape* tape = RunTape::Recording()) tape->Note(ReplayEventKind::Watch);
  if (!RunTape::Playing()) AdsManager::PlayRewardVideoAd();
  if (SoundManager::instance) {
    SoundManager::instance->StopTimerSound();
    SoundManager::instance->PlaybtnSfx();
  }
  // The one offer is spent as soon as the video is requested, even if it ends without a reward.
  // Stopping the countdown keeps it from closing the offer while the video plays.
  usedAdContinue = true;
  StopTask(currentShowingAdsPopup);
}

void GamePlayManager::OnViewRewardAd(bool rewarded) {
  if (RunTape* tape = RunTape::Recording(); tape && _isViewAd)
    tape->Note(ReplayEventKind::Reward, rewarded ? 1 : 0);
  if (rewarded) {
    // A result that arrives while no video of this run is awaited changes nothing.
    if (_isViewAd) AdShowSucessfully();
  } else if (_isViewAd) {
    _refs.adsShowView->SetActive(false);
    showGameOverPopup();
  }
  _isViewAd = false;
}

void GamePlayManager::AdShowSucessfully() {
  _refs.adsShowView->SetActive(false);
  _continued = true;
  records::GameEvents::continueTaken.Emit();
  // Gives back the knife that ended the run. If the third knife failed, the count drops from 3 to
  // 2 and the next one is number 3 again. isGameOver must be cleared before GenerateKnife runs, or
  // it would refuse.
  SetTotalSpawnKnife(totalSpawnKnife() - 1);
  GameManager::isGameOver = false;
  Log::Info(std::to_string(currentCircle ? currentCircle->hitedKnife.size() : 0));
  Log::Info(std::to_string(totalSpawnKnife()));
  if (KnifeCounter::intance) KnifeCounter::intance->SetHitedKnife(totalSpawnKnife());
  // While the spawn point still holds a knife, no further task is started.
  if (_refs.KnifeSpawnPoint->transform().ChildCount() == 0) StartTask(GenerateKnife());
}

// Reached both from the player's refusal and from the countdown's end; _countdownEnded tells them
// apart.
void GamePlayManager::CancleAdsShow() {
  // The player's answer; the countdown running out comes again by itself in a replay.
  if (RunTape* tape = RunTape::Recording(); tape && !_countdownEnded)
    tape->Note(ReplayEventKind::Skip);
  if (SoundManager::instance) {
    SoundManager::instance->StopTimerSound();
    SoundManager::instance->PlaybtnSfx();
  }
  StopTask(currentShowingAdsPopup);
  _refs.adsShowView->SetActive(false);
  showGameOverPopup();
}

void GamePlayManager::showGameOverPopup() {
  _refs.gameOverView->SetActive(true);
  int score = GameManager::score();
  _refs.gameOverSocreLbl->text = std::to_string(score);
  _refs.gameOverStageLbl->text = "Stage " + std::to_string(GameManager::Stage());
  // Equalling the best score counts as a new best. The record is stored before the label reads it,
  // so the label shows the updated value.
  bool best = score >= GameManager::HighScore();
  if (best) GameManager::SetHighScore(score);
  _refs.newBestScore->SetActive(best);
  _refs.gameOverBestLbl->text = "BEST " + std::to_string(GameManager::HighScore());
  if (RunTape* tape = RunTape::instance.Get()) tape->Finish();
  // The run's end is reported once, even if this view is brought up again.
  if (!_runEndRaised) {
    _runEndRaised = true;
    records::GameEvents::runEnded.Emit({score, GameManager::Stage(),
                                        GameManager::SelectedKnifeIndex(), _continued,
                                        Time::time() - _runStartTime});
  }
  if (onRunEnded) onRunEnded();
}

void GamePlayManager::RestartGame() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  // The scene is loaded afresh rather than calling startGame, which would leave the present log,
  // knives and open views in place.
  Engine::Get().LoadScene(scenes::kGameScene);
  AdsManager::PlayInterstitial();
}

void GamePlayManager::BackToHome() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  Engine::Get().LoadScene(scenes::kHomeScene);
  AdsManager::PlayInterstitial();
}

Circle* GamePlayManager::CurrentCircle() const {
  return currentCircle.Get();
}
Knife* GamePlayManager::CurrentKnife() const {
  return currentKnife.Get();
}

void GamePlayManager::OpenShop() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  // The hook may be unset, in which case the button only clicks. A knife chosen there reaches the
  // hand through FollowChosenKnife.
  if (ShopHooks::showShop) ShopHooks::showShop();
}

void GamePlayManager::SettingClick() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  if (SettingUI::intance) SettingUI::intance->showUI();
}

void GamePlayManager::FBClick() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  StartTask(CROneStepSharing());
}

void GamePlayManager::ShareClick() {
  FBClick();
}

Task GamePlayManager::CROneStepSharing() {
  return ads::ScreenshotShare::ShareAtEndOfFrame("screenshot", "", "");
}
