/*
 * Checks how the process-wide notification center stores handlers by name and target and delivers
 * posts to them. Handlers record what they receive in locals of the test, and a log capture shows
 * when a name is unknown. Because the center outlives each test, names must not collide, and
 * handlers that refer to locals are removed before those locals go away. The tests also cover
 * argument checks, handler lifetime, and registrations that change or throw in the middle of a
 * post.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "shell/ArgumentMissingError.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

using Notification::NotificationCenter;
using Notification::NotificationMessage;

namespace {

// The same text is expected for a post to an unknown name and for a removal from one. It is
// compared with the logged line, so it has to stay identical to what the center writes.
constexpr const char* kNoSuchNotification = "移除操作：没有这个通知";

// The center lives for the whole process, so each test posts under names of its own.
std::string OwnName(const std::string& suffix) {
  // For example, the suffix "bare" in the test AbsentPayloadsArriveAsEmpty gives
  // "AbsentPayloadsArriveAsEmpty.bare".
  return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
         suffix;
}

NotificationCenter& Center() {
  return NotificationCenter::Default();
}

TEST(NotificationCenterTest, RegisteringATargetAgainReplacesItsHandler) {
  int target = 0;
  std::vector<std::string> calls;
  Center().Register(NotificationKey::ViewRewardAd, &target,
                    [&](const NotificationMessage&) { calls.push_back("H1"); });
  // The same key and the same target address identify the registration, so this handler takes the
  // place of H1. The single entry "H2:true" proves that H1 is neither kept nor called.
  Center().Register(NotificationKey::ViewRewardAd, &target, [&](const NotificationMessage& m) {
    calls.push_back(std::string("H2:") + (std::any_cast<bool>(m.objectInfo) ? "true" : "false"));
  });

  Center().Post(NotificationKey::ViewRewardAd, true);

  EXPECT_EQ(calls, (std::vector<std::string>{"H2:true"}));
  // The handler refers to the local `calls`, so leaving it registered would let a later post under
  // this shared key write to a dead vector.
  Center().RemoveRegister(NotificationKey::ViewRewardAd, &target);
}

TEST(NotificationCenterTest, OnePostHandsTheSameMessageToEveryTargetInRegistrationOrder) {
  const std::string name = OwnName("three");
  int a = 0, b = 0, c = 0;
  std::vector<char> order;
  std::vector<const NotificationMessage*> messages;
  auto record = [&](char who) {
    // `who` is a parameter of the outer lambda and must be copied, since a reference to it would
    // dangle once `record` returns. The vectors live in the test body and can be held by
    // reference.
    return [&, who](const NotificationMessage& m) {
      order.push_back(who);
      // The addresses serve only to compare identity after the post; the messages themselves are
      // not read through them later.
      messages.push_back(&m);
    };
  };
  Center().Register(name, &a, record('a'));
  Center().Register(name, &b, record('b'));
  std::string message, second;
  int info = 0;
  Center().Register(name, &c, [&](const NotificationMessage& m) {
    order.push_back('c');
    messages.push_back(&m);
    message = m.message;
    info = std::any_cast<int>(m.objectInfo);
    second = std::any_cast<std::string>(m.objectMsg);
  });

  // The second payload is wrapped in std::string because std::any_cast needs the exact stored
  // type; a bare literal would be stored as a const char pointer and the cast in the handler would
  // throw.
  Center().Post(name, 7, std::string("second"));
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], messages[1]) << "one message per post";
  EXPECT_EQ(messages[1], messages[2]);
  EXPECT_EQ(message, name);
  EXPECT_EQ(info, 7);
  EXPECT_EQ(second, "second");

  // A replaced handler counts as the newest registration.
  order.clear();
  // Target a was first, and re-registering moves it to the end instead of keeping its slot, so the
  // order turns from a, b, c into b, c, A.
  Center().Register(name, &a, record('A'));
  Center().Post(name, 8, std::string("again"));
  EXPECT_EQ(order, (std::vector<char>{'b', 'c', 'A'}));

  for (const int* t : {&a, &b, &c})
    Center().RemoveRegister(name, t);
}

TEST(NotificationCenterTest, AbsentPayloadsArriveAsEmpty) {
  const std::string name = OwnName("bare");
  int target = 0;
  // Both flags start as true, so the checks also fail if the handler is never called.
  bool infoPresent = true, msgPresent = true;
  Center().Register(name, &target, [&](const NotificationMessage& m) {
    infoPresent = m.objectInfo.has_value();
    msgPresent = m.objectMsg.has_value();
  });
  Center().Post(name);
  EXPECT_FALSE(infoPresent);
  EXPECT_FALSE(msgPresent);
  Center().RemoveRegister(name, &target);
}

TEST(NotificationCenterTest, NamesNeverRegisteredWarnOnEveryPostAndRemoval) {
  int target = 0;
  engine::LogCapture log;
  // This relies on NotAd, and UpdateMoneyText below, never having been registered in this process,
  // because a name once registered stays known.
  EXPECT_NO_THROW(Center().Post(NotificationKey::NotAd));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoSuchNotification), 1);
  EXPECT_EQ(log.Lines().size(), 1u);

  EXPECT_NO_THROW(Center().RemoveRegister(NotificationKey::UpdateMoneyText, &target));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoSuchNotification), 2);

  // The warning is not limited to the first time: the second post to the same name raises the
  // count from 2 to 3.
  Center().Post(NotificationKey::NotAd);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoSuchNotification), 3);
}

TEST(NotificationCenterTest, ANameStaysKnownAfterItsLastTargetIsRemoved) {
  const std::string name = OwnName("emptied");
  int target = 0, stranger = 0;
  int calls = 0;
  Center().Register(name, &target, [&](const NotificationMessage&) { ++calls; });
  engine::LogCapture log;

  // The name is known but this address is not among its targets, so the call logs nothing and
  // leaves the real target registered, as the next post shows.
  Center().RemoveRegister(name, &stranger);  // not registered: ignored
  Center().Post(name);
  EXPECT_EQ(calls, 1);

  Center().RemoveRegister(name, &target);
  // With its last target gone the name reaches nobody, yet it is still known, so neither this post
  // nor the repeated removal warns.
  Center().Post(name);
  Center().RemoveRegister(name, &target);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(NotificationCenterTest, TheCenterKeepsAHandlerAliveUntilItIsRemoved) {
  const std::string name = OwnName("owned");
  int target = 0;
  auto state = std::make_shared<int>(0);
  std::weak_ptr<int> watch = state;
  // The lambda holds its own copy of the shared pointer. Once `state` is reset, the stored handler
  // is the only owner, and the weak pointer tells whether the center still keeps it.
  Center().Register(name, &target, [state](const NotificationMessage&) { ++*state; });
  state.reset();

  ASSERT_FALSE(watch.expired());
  Center().Post(name);
  EXPECT_EQ(*watch.lock(), 1);

  Center().RemoveRegister(name, &target);
  // Removal has to destroy the stored handler itself; a copy left behind in the center would keep
  // the value alive.
  EXPECT_TRUE(watch.expired());
}

TEST(NotificationCenterTest, RegisterChecksNameThenTargetThenHandlerAndStoresNothingOnFailure) {
  const std::string name = OwnName("rejected");
  int target = 0;
  auto handler = [](const NotificationMessage&) {};
  struct Case {
    std::optional<std::string> name;
    const void* target;
    Notification::NotificationDelegate action;
    std::string missing;
  };
  // The first case lacks both name and target and expects "name", which fixes the order of those
  // two checks. In the last case the null delegate is an empty handler, reported as "action".
  const std::vector<Case> cases = {
      {std::nullopt, nullptr, handler, "name"},
      {std::nullopt, &target, handler, "name"},
      {name, nullptr, handler, "target"},
      {name, &target, nullptr, "action"},
  };
  for (const Case& c : cases) {
    try {
      Center().Register(c.name, c.target, c.action);
      ADD_FAILURE() << "no error for missing " << c.missing;
    } catch (const ArgumentMissingError& e) {
      EXPECT_EQ(e.paramName(), c.missing);
    }
  }
  // The capture starts after the rejected calls, so the one warning counted below comes from this
  // post alone.
  engine::LogCapture log;
  Center().Post(name);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoSuchNotification), 1)
      << "a rejected registration must not make the name known";
}

TEST(NotificationCenterTest, HandlersThatChangeRegistrationsDuringAPost) {
  const std::string name = OwnName("changing");
  int a = 0, b = 0, c = 0;
  std::vector<char> calls;
  Center().Register(name, &a, [&](const NotificationMessage&) {
    calls.push_back('a');
    // The handler goes on using its captures after this call, so the center must keep the running
    // closure alive until it returns, even though its registration is gone.
    Center().RemoveRegister(name, &a);  // removes itself while running
    Center().RemoveRegister(name, &b);
    // A target that joins while a post is under way is not called by that post; it hears the next
    // one.
    Center().Register(name, &c, [&](const NotificationMessage&) { calls.push_back('c'); });
  });
  Center().Register(name, &b, [&](const NotificationMessage&) { calls.push_back('b'); });

  Center().Post(name);
  EXPECT_EQ(calls, (std::vector<char>{'a'})) << "b was removed, c joined during the post";

  // Only c is left by now, and `calls` was not cleared, so the expected list is the earlier 'a'
  // followed by 'c'.
  Center().Post(name);
  EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
  Center().RemoveRegister(name, &c);
}

TEST(NotificationCenterTest, AThrowingHandlerEndsThePostAndTheErrorReachesThePoster) {
  const std::string name = OwnName("throwing");
  int a = 0, b = 0;
  bool laterCalled = false;
  Center().Register(name, &a,
                    [](const NotificationMessage&) { throw std::runtime_error("handler failed"); });
  Center().Register(name, &b, [&](const NotificationMessage&) { laterCalled = true; });

  // Target a was registered first, so its exception leaves the post before b gets its turn.
  EXPECT_THROW(Center().Post(name), std::runtime_error);
  EXPECT_FALSE(laterCalled);

  // Throwing does not stand in for removal: b's handler refers to `laterCalled`, so it must be
  // gone before the test ends.
  Center().RemoveRegister(name, &a);
  Center().RemoveRegister(name, &b);
}

}  // namespace
