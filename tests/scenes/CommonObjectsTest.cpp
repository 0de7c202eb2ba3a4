// What every scene holds, on the real scene builders: the camera, the process-wide objects, the
// wallet's balance keeper, the toast and the fader; and what goes wrong on a screen without them
// (the back key's exit prompt, the wallet balance).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFadeGroup.h"
#include "records/GameConfig.h"
#include "scenes/RunDriver.h"
#include "shell/GameMaster.h"
#include "shell/GeneralFunction.h"
#include "shell/MainBG.h"
#include "shell/Music.h"
#include "shell/ScreenFader.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"
#include "wallet/Wallter_Button.h"

namespace {

using engine::Component;

constexpr const char* kExitPrompt = "Press again to exit game";

struct CommonObject {
  const char* what;
  std::function<Component*()> live;
  // Made once and kept across loads; otherwise each scene makes its own.
  bool processWide;
};

const std::vector<CommonObject>& CommonObjects() {
  static const std::vector<CommonObject> objects{
      {"the main camera", [] { return engine::Camera::main(); }, false},
      {"SoundManager", [] { return SoundManager::instance.Get(); }, true},
      {"MainBG", [] { return MainBG::intance.Get(); }, true},
      {"GeneralFunction", [] { return GeneralFunction::intance.Get(); }, true},
      {"GameMaster", [] { return GameMaster::instance.Get(); }, true},
      {"Wallter_Button", [] { return Wallter_Button::intance.Get(); }, true},
      {"Music", [] { return Music::instance.Get(); }, true},
      {"BTC_Manager", [] { return BTC::BTC_Manager::instance.Get(); }, false},
      {"Toast", [] { return Toast::instance.Get(); }, false},
      {"ScreenFader", [] { return ScreenFader::instance.Get(); }, false},
      {"GameConfig", [] { return GameConfig::instance.Get(); }, false},
  };
  return objects;
}

const char* OtherScene(const std::string& scene) {
  return scene == scenes::kHomeScene ? scenes::kGameScene : scenes::kHomeScene;
}

// Each case starts the process in the named scene.
class CommonObjectsTest : public RunDriver, public ::testing::WithParamInterface<const char*> {
 protected:
  void Load(const char* scene) {
    eng.LoadSceneImmediate(scene);
    eng.RunSeconds(0.5);
    ASSERT_EQ(eng.ActiveScene().name(), scene);
  }

  void ExpectCommonObjects() {
    engine::Scene* active = &eng.ActiveScene();
    engine::Scene* persistent = &eng.PersistentScene();
    for (const CommonObject& o : CommonObjects()) {
      Component* c = o.live();
      if (!c) {
        ADD_FAILURE() << active->name() << " has no " << o.what;
        continue;
      }
      EXPECT_EQ(c->gameObject()->scene(), o.processWide ? persistent : active)
          << o.what << " on " << active->name();
      EXPECT_TRUE(c->gameObject()->activeInHierarchy()) << o.what << " on " << active->name();
    }
  }

  void ReleaseBackKey() {
    engine::Input::ReportKeyUp(engine::KeyCode::Escape);
    eng.Tick();
  }

  static int StoredMoney() { return engine::Prefs::GetInt("BTC_Money", 0); }
};

TEST_P(CommonObjectsTest, EverySceneHoldsThem) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ExpectCommonObjects();
  ASSERT_NO_FATAL_FAILURE(Load(OtherScene(GetParam())));
  ExpectCommonObjects();
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ExpectCommonObjects();
}

TEST_P(CommonObjectsTest, TheBackKeyShowsTheExitPrompt) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ReleaseBackKey();
  ASSERT_TRUE(Toast::instance) << "no toast on " << GetParam();
  eng.RunSeconds(0.5);  // faded in
  Toast& toast = *Toast::instance;
  EXPECT_EQ(toast.CurrentMessage(), kExitPrompt);
  auto* label = toast.messageTransform->gameObject()->GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, kExitPrompt);
  EXPECT_TRUE(label->gameObject()->activeInHierarchy());
  auto* fade = toast.gameObject()->GetComponent<engine::FadeGroup>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
  EXPECT_FALSE(platform->quitRequested);

  // The prompt carries over a scene change: a release soon after still quits.
  ASSERT_NO_FATAL_FAILURE(Load(OtherScene(GetParam())));
  ReleaseBackKey();
  EXPECT_TRUE(platform->quitRequested);
}

// In a browser's page there is no quitting: the back key neither prompts nor quits.
TEST_P(CommonObjectsTest, TheBackKeyOffersNothingWhereTheGameCannotQuit) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  platform->canQuit = false;
  for (int i = 0; i < 2; ++i) {
    ReleaseBackKey();
    eng.RunSeconds(0.5);
  }
  ASSERT_TRUE(Toast::instance);
  EXPECT_NE(Toast::instance->CurrentMessage(), kExitPrompt);
  EXPECT_FALSE(platform->quitRequested);
}

TEST_P(CommonObjectsTest, TheWalletTipShowsTheStoredBalance) {
  engine::Prefs::SetInt("BTC_Money", 4321);
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  engine::GameObject* wallet = engine::GameObject::Find("Wallet");
  ASSERT_NE(wallet, nullptr);
  auto* button = wallet->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Click());
  eng.Tick();
  ASSERT_TRUE(Wallter_Button::intance);
  EXPECT_EQ(Wallter_Button::intance->_tipText->text, "$: 4321");
}

TEST_P(CommonObjectsTest, APaymentIsStored) {
  engine::Prefs::SetInt("BTC_Money", 1000);
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ASSERT_TRUE(Wallter_Button::intance);
  Wallter_Button::intance->UpdataText(25);
  eng.RunSeconds(1.2);
  EXPECT_EQ(StoredMoney(), 1025);
}

// The count-up commits the amount half a second after it starts; a scene change in between (a
// tap on Home right after a knife stuck) must not lose it.
TEST_P(CommonObjectsTest, APaymentUnderWayWhenTheSceneChangesIsStored) {
  engine::Prefs::SetInt("BTC_Money", 1000);
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ASSERT_TRUE(Wallter_Button::intance);
  Wallter_Button::intance->UpdataText(30);
  eng.RunSeconds(0.2);
  eng.LoadScene(OtherScene(GetParam()));
  eng.RunSeconds(1.0);
  ASSERT_EQ(eng.ActiveScene().name(), OtherScene(GetParam()));
  EXPECT_EQ(StoredMoney(), 1030);
}

INSTANTIATE_TEST_SUITE_P(FromEachScene, CommonObjectsTest,
                         ::testing::Values(scenes::kHomeScene, scenes::kGameScene),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
