#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AndroidBridge.h"
#include "ads/AndroidSDKCore.h"
#include "ads/SystemCallback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ports/HostActivity.h"
#include "engine/ports/Platform.h"
#include "engine/ports/PlayerNotice.h"
#include "platform/DesktopHostActivity.h"
#include "records/GameConfig.h"
#include "shell/CommonConfigs.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using ads::AndroidBridge;

namespace {

// One call as the activity received it. The defaulted comparison covers the method name and the
// whole argument list, so a single EXPECT_EQ checks both.
struct RecordedCall {
  std::string method;
  BridgeArgs args;
  bool operator==(const RecordedCall&) const = default;
};

// Stores each call in a vector owned by the fixture and has no other effect. The pointer is not
// owned, so the vector must outlive the installed activity.
class RecordingActivity : public HostActivity {
 public:
  explicit RecordingActivity(std::vector<RecordedCall>* calls) : _calls(calls) {}
  CallResult Invoke(const std::string& method, const BridgeArgs& args) override {
    _calls->push_back({method, args});
    // Done reports the call as handled, which keeps the bridge from warning about an unknown
    // method or wrong arguments.
    return CallResult::Done;
  }

 private:
  std::vector<RecordedCall>* _calls;
};

class AndroidBridgeTest : public testsupport::EngineTest {
 protected:
  // The desktop activity, installed as the app installs it.
  void SetUp() override {
    // SendMessage is handed over as the activity's way back into the scene; the isPad answer
    // reaches SystemCallback through it.
    HostActivity::Install(
        std::make_unique<platform::DesktopHostActivity>(AndroidBridge::SendMessage));
    PlayerNotice::SetHandler([this](const std::string& text) { notices.push_back(text); });
  }
  // The recording activity points at `calls` and the notice handler captures `this`, so both have
  // to go before the fixture is destroyed.
  void TearDown() override {
    HostActivity::Install(nullptr);
    PlayerNotice::SetHandler({});
  }
  // Replaces the desktop activity, so from here on calls are only recorded and the device stays
  // untouched.
  void Record() { HostActivity::Install(std::make_unique<RecordingActivity>(&calls)); }
  HeadlessPlatform& Device() { return headless.platform(); }
  // ShareGame takes the package id for its store link from this component; without one in the
  // scene it only warns.
  void AddGameConfig(std::string packageId) {
    GameObject::Create("config")->AddComponent<GameConfig>()->androidPackageID =
        std::move(packageId);
  }

  std::vector<RecordedCall> calls;
  std::vector<std::string> notices;
};

TEST_F(AndroidBridgeTest, EachOperationCallsItsActivityMethodWithExactArguments) {
  AddGameConfig("org.example.logs");
  Record();
  struct Case {
    const char* operation;
    std::function<void()> call;
    RecordedCall expected;
  };
  // The argument types are written out because the comparison is strict: the pattern is a vector
  // of int64_t but the repeat value is an int32_t, and -1 of another width would not match.
  const Case cases[] = {
      {"ShareGame",
       AndroidSDKCore::ShareGame,
       {"shareGame",
        {std::string("https://play.google.com/store/apps/details?id=org.example.logs")}}},
      {"Vibrator",
       AndroidSDKCore::Vibrator,
       {"startVibrator", {std::vector<int64_t>{0, 100}, int32_t{-1}}}},
      {"ComposeEmail",
       AndroidSDKCore::ComposeEmail,
       {"composeEmail",
        {std::string(CommonConfigs::EmailPath), std::string("Email from the Timber Strike")}}},
      {"JudgePad", AndroidSDKCore::JudgePad, {"isPad", {}}},
  };
  for (const Case& c : cases) {
    // Emptied per case, so that a size of 1 means this operation made exactly one call.
    calls.clear();
    c.call();
    ASSERT_EQ(calls.size(), 1u) << c.operation;
    EXPECT_EQ(calls[0], c.expected) << c.operation;  // variant equality compares the types too
  }
}

TEST_F(AndroidBridgeTest, TheStoreLinkEncodesThePackageIdAndNeedsAGameConfig) {
  Record();
  LogCapture log;
  AndroidSDKCore::ShareGame();
  // With no GameConfig in the scene there is no package id, so the call is dropped before it
  // reaches the activity.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);

  AddGameConfig("odd id&x=1");
  AndroidSDKCore::ShareGame();
  ASSERT_EQ(calls.size(), 1u);
  // The space becomes %20, & becomes %26 and = becomes %3D; left raw, the & would end the id
  // parameter and start another one.
  EXPECT_EQ(
      calls[0].args,
      (BridgeArgs{std::string("https://play.google.com/store/apps/details?id=odd%20id%26x%3D1")}));
}

TEST_F(AndroidBridgeTest, TheOtherOperationsDoNothing) {
  Record();
  LogCapture log;
  // Two rounds, so that an effect which shows only on a repeated call would be caught as well.
  for (int i = 0; i < 2; ++i) {
    AndroidSDKCore::OnCopy("text");
    AndroidSDKCore::ShowMessage("title", "message", "ok");
    AndroidSDKCore::GetUUID();
    AndroidSDKCore::GetDeviceModel();
    AndroidSDKCore::GetSystemVersion();
    AndroidSDKCore::GetBundleIdentifier();
    AndroidSDKCore::GetBundleShortVersion();
    AndroidSDKCore::GetIDFV();
    AndroidSDKCore::GetIDFA();
    AndroidSDKCore::CommentGame();
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Device().vibrations, 0);
  EXPECT_TRUE(Device().openedUrls.empty());
}

TEST_F(AndroidBridgeTest, DesktopShareGameCopiesTheStoreLinkAndTellsThePlayer) {
  AddGameConfig("org.example.logs");
  AndroidSDKCore::ShareGame();
  const std::string link = "https://play.google.com/store/apps/details?id=org.example.logs";
  EXPECT_EQ(Device().clipboard, link);
  ASSERT_EQ(notices.size(), 1u);
  // Only the presence of the link is checked, which leaves the wording of the notice free to
  // change.
  EXPECT_NE(notices[0].find(link), std::string::npos) << notices[0];
  EXPECT_TRUE(Device().openedUrls.empty());
}

TEST_F(AndroidBridgeTest, DesktopVibratorVibratesOncePerCall) {
  AndroidSDKCore::Vibrator();
  EXPECT_EQ(Device().vibrations, 1);
  AndroidSDKCore::Vibrator();
  EXPECT_EQ(Device().vibrations, 2);
}

TEST_F(AndroidBridgeTest, DesktopComposeEmailOpensAnEncodedMailtoLink) {
  AndroidSDKCore::ComposeEmail();
  ASSERT_EQ(Device().openedUrls.size(), 1u);
  EXPECT_EQ(Device().openedUrls[0], std::string("mailto:") + CommonConfigs::EmailPath +
                                        "?subject=Email%20from%20the%20Timber%20Strike");

  struct Case {
    const char* to;
    const char* subject;
    const char* url;
  };
  const Case cases[] = {
      {"a b&c?d@example.org", "Q & A? yes",
       "mailto:a%20b%26c%3Fd@example.org?subject=Q%20%26%20A%3F%20yes"},
      {"x@example.org,y@example.org", "a=b#c+d",
       "mailto:x@example.org%2Cy@example.org?subject=a%3Db%23c%2Bd"},
      {"me@example.org", "caf\xC3\xA9 100%", "mailto:me@example.org?subject=caf%C3%A9%20100%25"},
  };
  for (const Case& c : cases) {
    Device().openedUrls.clear();
    // Goes to the bridge directly, since ComposeEmail takes no arguments and can't carry these
    // addresses and subjects.
    AndroidBridge::Call("composeEmail", std::string(c.to), std::string(c.subject));
    ASSERT_EQ(Device().openedUrls.size(), 1u) << c.to;
    EXPECT_EQ(Device().openedUrls[0], c.url);
  }
}

TEST_F(AndroidBridgeTest, IsPadAnswersSystemCallbackOnTheNextFrame) {
  // The answer is addressed by object name, so the receiver must exist under kObjectName before
  // JudgePad is called.
  GameObject::Create(SystemCallback::kObjectName)->AddComponent<SystemCallback>();
  struct Case {
    int width, height;
    const char* line;
  };
  // 1920 / 1080 is about 1.78 and so a phone shape; 2048 / 1536 is about 1.33 and so a tablet.
  const Case cases[] = {{1080, 1920, "SystemCallback:false"}, {1536, 2048, "SystemCallback:true"}};
  for (const Case& c : cases) {
    Device().width = c.width;
    Device().height = c.height;
    LogCapture log;
    AndroidSDKCore::JudgePad();
    EXPECT_FALSE(log.Contains("SystemCallback:")) << "the answer comes later, not during the call";
    engine.Tick();
    EXPECT_EQ(log.Count(LogLevel::Info, c.line), 1) << c.width << "x" << c.height;
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(AndroidBridgeTest, WithNoActivityInstalledACallIsWarnedAboutAndDoesNothing) {
  // Undoes the installation made by SetUp, leaving the bridge with nothing to call.
  HostActivity::Install(nullptr);
  LogCapture log;
  AndroidSDKCore::Vibrator();
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "AndroidBridge: no host activity is installed, so \"startVibrator\" is not "
                      "called"),
            1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Device().vibrations, 0);
}

TEST(TabletShapeTest, ALongerSideUpTo1Point6TimesTheShorterIsATablet) {
  struct Case {
    int width, height;
    bool tablet;
  };
  // The limit itself counts as a tablet: 1920 / 1200 and 2560 / 1600 are exactly 1.6, while 1920 /
  // 1199 is just over it. Swapping width and height changes nothing, and a side of 0 gives false.
  const Case cases[] = {
      {1080, 1920, false}, {1536, 2048, true}, {2048, 1536, true},
      {1920, 1080, false}, {1200, 1920, true}, {1199, 1920, false},
      {1600, 2560, true},  {0, 1920, false},   {1080, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::IsTabletShaped(c.width, c.height), c.tablet) << c.width << "x" << c.height;
}

TEST_F(AndroidBridgeTest, MistakesOfNameOrArgumentsGiveAWarningAndNoEffect) {
  // An active object without a component that takes the message, to tell a missing method from a
  // missing object.
  GameObject::Create("NoReceiver");
  struct Case {
    std::function<void()> act;
    std::string warning;
  };
  const Case cases[] = {
      {[] { AndroidBridge::Call("openDoor", std::string("now")); },
       "AndroidBridge: the host activity has no method \"openDoor\""},
      {[] { AndroidBridge::Call("composeEmail", int32_t{1}); },
       "AndroidBridge: the host activity's method \"composeEmail\" does not take these arguments"},
      {[] {
         // The same value as in a valid call but as int64_t instead of int32_t; the arguments are
         // refused for their type alone.
         AndroidBridge::Call("startVibrator", std::vector<int64_t>{0, 100}, int64_t{-1});
       },
       "AndroidBridge: the host activity's method \"startVibrator\" does not take these arguments"},
      {[] { AndroidBridge::SendMessage("Nobody", "IsPad", "true"); },
       "AndroidBridge: no active scene object named \"Nobody\" takes the message \"IsPad\""},
      {[] { AndroidBridge::SendMessage("NoReceiver", "IsPad", "true"); },
       "AndroidBridge: the scene object \"NoReceiver\" has no method \"IsPad\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    c.act();
    // Messages to scene objects may be handled a frame later, so the frame runs before the
    // warnings are counted.
    engine.Tick();
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.warning;
    EXPECT_EQ(log.Lines().size(), 1u) << c.warning;
  }
  // Checked once after the loop, because the device's records add up over the cases.
  EXPECT_EQ(Device().vibrations, 0);
  EXPECT_TRUE(Device().openedUrls.empty());
  EXPECT_TRUE(Device().clipboard.empty());
}

}  // namespace
