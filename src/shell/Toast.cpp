/*
 * Queues messages and shows them one after another on a single banner. Enqueue leads through
 * ShowOldestToast to Show, which schedules Hide; Hide schedules CompleteHiding, which frees the
 * banner and asks for the next message. isShowing holds the queue back for that whole cycle.
 * Update adds messages of its own when the settings store's failure counters differ from the
 * values last seen.
 */
#include "shell/Toast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Animator.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "shell/Timer.h"

using namespace engine;

namespace {
constexpr float kExtraWidth = 30.0f;
constexpr float kHideSeconds = 1.0f;
constexpr float kLineSpacing = 1.2f;  // a line's height, in font sizes
}  // namespace

void Toast::Awake() {
  instance = this;
  SetEnabled(false);
  // Failures counted before this toast woke are taken as seen, so Update tells only later ones.
  _failedWritesSeen = Prefs::Store().FailedWrites();
  _fileLossesSeen = Prefs::Store().FileLosses();
  Notification::NotificationCenter::Default().Register(
      NotificationKey::NotAd, this, [this](const Notification::NotificationMessage&) {
        // A toast that is no longer the current instance but still registered stays silent, so one
        // post does not fill two queues.
        if (instance.Get() == this) TellNoVideo();
      });
}

void Toast::OnDestroy() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::NotAd, this);
}

void Toast::TellNoVideo() {
  // A player tapping again and again hears it once.
  if (isShowing && _current == kNoVideoMessage) return;
  for (const AToast& waiting : queue)
    if (waiting.msg == kNoVideoMessage) return;
  Enqueue(kNoVideoMessage, kNoVideoSeconds);
}

void Toast::Update() {
  const int64_t losses = Prefs::Store().FileLosses();
  if (losses < _fileLossesSeen) _fileLossesSeen = losses;  // a store installed since
  if (losses != _fileLossesSeen) {
    // Catches up with the counter in one go: a jump from 1 to 3 between two frames gives one
    // message.
    _fileLossesSeen = losses;
    Enqueue(kFileGoneMessage, kSaveFailedSeconds);
  }
  // The file-loss check stands above this return because losses are still told after the one
  // save-failure message.
  if (_toldSaveFailed) return;
  const int64_t failed = Prefs::Store().FailedWrites();
  // A store installed since counts afresh.
  if (failed < _failedWritesSeen) _failedWritesSeen = failed;
  if (failed == _failedWritesSeen) return;
  _toldSaveFailed = true;
  Enqueue(kSaveFailedMessage, kSaveFailedSeconds);
}

void Toast::ShowMessage(const std::string& msg, float time) {
  if (instance) {
    instance->Enqueue(msg, time);
    return;
  }
  // Every scene holds a toast; a scene set up without one loses the message.
  Log::Error("No Toast in the scene to show \"" + msg + "\"");
}

void Toast::TellFailedSave(const std::string& msg) {
  // _toldSaveFailed is left alone, so Update can still tell a failure that comes later.
  if (instance) instance->_failedWritesSeen = Prefs::Store().FailedWrites();
  ShowMessage(msg, kSaveFailedSeconds);
}

void Toast::Enqueue(const std::string& msg, float time) {
  queue.push_back({msg, time});
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  if (queue.empty() || isShowing) return;
  // Copied out first, because pop_front destroys the element that front refers to.
  AToast next = queue.front();
  queue.pop_front();
  Show(next);
}

void Toast::Show(const AToast& aToast) {
  SetMessage(aToast.msg);
  SetEnabled(true);
  if (auto* anim = gameObject()->GetComponent<Animator>()) anim->SetBool("show", true);
  Invoke("Hide", aToast.time, [this] { Hide(); });
  isShowing = true;
}

void Toast::SetMessage(const std::string& msg) {
  // Kept beside the label's text: TellNoVideo compares against it, and the deferred step below
  // counts its line breaks.
  _current = msg;
  TextLabel* label =
      messageTransform ? messageTransform->gameObject()->GetComponent<TextLabel>() : nullptr;
  if (label) label->text = msg;
  // One frame later the label has laid itself out; then the banner takes its width.
  Ref<Toast> self = this;
  Timer::Schedule(this, 0.0f, [self] {
    if (!self || !self->backgroundTransform || !self->messageTransform) return;
    auto* text = self->messageTransform->gameObject()->GetComponent<TextLabel>();
    if (!text) return;
    self->backgroundTransform->SetSizeWithCurrentAnchors(true,
                                                         text->preferredWidth() + kExtraWidth);
    // A message of several lines (where a screenshot went) makes the banner taller by a line
    // each, from the one-line size the scene gave it.
    if (self->_oneLineHeight <= 0.0f) {
      // Measured once, before the first change of height; measuring again after a taller message
      // would take its extra lines for part of the one-line size.
      self->_oneLineHeight = self->backgroundTransform->height();
      self->_oneLineTextHeight = self->messageTransform->height();
    }
    // Two line breaks at font size 20 add 2 * 20 * 1.2 = 48 to both heights; a message without any
    // adds 0, which brings the banner back to one line.
    float extra =
        static_cast<float>(std::count(self->_current.begin(), self->_current.end(), '\n')) *
        text->fontSize * kLineSpacing;
    self->backgroundTransform->SetSizeWithCurrentAnchors(false, self->_oneLineHeight + extra);
    self->messageTransform->SetSizeWithCurrentAnchors(false, self->_oneLineTextHeight + extra);
  });
}

void Toast::Hide() {
  if (auto* anim = gameObject()->GetComponent<Animator>()) anim->SetBool("show", false);
  Invoke("CompleteHiding", kHideSeconds, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
  SetEnabled(false);
  // Must be cleared before the next call, since ShowOldestToast returns at once while it is set
  // and the waiting messages would stay queued.
  isShowing = false;
  ShowOldestToast();
}

// Switches the children and not the toast's own object, so Update and the Timer task hosted here
// keep running while the banner is hidden.
void Toast::SetEnabled(bool enabled) {
  for (Transform* child : transform().Children())
    child->gameObject()->SetActive(enabled);
}
