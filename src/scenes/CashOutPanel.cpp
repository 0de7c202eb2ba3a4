#include "scenes/CashOutPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "scenes/Dialogs.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "wallet/WithdrawalPanel.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {}, {940.0f, 1240.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  uib::Text balanceHead{{uib::kCentre, {0.0f, 390.0f}, {800.0f, 60.0f}}, 44.0f, kInk};
  uib::Text money{{uib::kCentre, {0.0f, 310.0f}, {800.0f, 90.0f}}, 68.0f, kInk};
  uib::Text btc{{uib::kCentre, {0.0f, 225.0f}, {800.0f, 70.0f}}, 48.0f, kInk};
  uib::Text emailHead{{uib::kCentre, {0.0f, 120.0f}, {800.0f, 60.0f}}, 44.0f, kInk};
  uib::Box field{uib::kCentre, {0.0f, 20.0f}, {820.0f, 120.0f}};
  Color fieldColor = Color::FromBytes(255, 255, 255);
  // A thin dark edge round the field, so it reads as a place to type.
  uib::Box fieldEdge{uib::kCentre, {0.0f, 20.0f}, {828.0f, 128.0f}};
  uib::Text fieldText{{uib::kCentre, {}, {780.0f, 90.0f}}, 48.0f, kInk};
  uib::Text placeholder{
      {uib::kCentre, {}, {780.0f, 90.0f}}, 48.0f, Color::FromBytes(112, 112, 120)};
  // The form's answer, as large as the field's text, broken into lines that fit (the
  // confirmation takes three) between the field and the buttons. Both colours keep over 5:1
  // against the panel's cream.
  uib::Text tip{{uib::kCentre, {0.0f, -225.0f}, {860.0f, 300.0f}}, 48.0f, kInk};
  Color refusalColor = Color::FromBytes(168, 20, 32);
  Color successColor = Color::FromBytes(16, 100, 46);
  int characterLimit = 64;  // room for a long address; the form's rules judge the rest
  const char* buttonPicture = "Sprites/button_wide";
  uib::Box cash{uib::kBottom, {-210.0f, 140.0f}, {380.0f, 150.0f}};
  uib::Box close{uib::kBottom, {210.0f, 140.0f}, {380.0f, 150.0f}};
  uib::Caption caption{{}, {40.0f, 40.0f}, 60.0f, kInk};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeCashOutPanel(Transform* parent) {
  GameObject* panel = uib::Stretch("CashOutPanel", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  panel->AddComponent<PanelBackKey>();
  auto* form = panel->AddComponent<WithdrawalPanel>();
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "CASH OUT");
  uib::Label("BalanceHead", b, kLayout.balanceHead, "Balance ($)");
  form->_moenyText = uib::Label("Money", b, kLayout.money, "0");
  form->_btcText = uib::Label("Btc", b, kLayout.btc, "BTC:0");
  uib::Label("EmailHead", b, kLayout.emailHead, "Your e-mail address");

  uib::AddImage(uib::Rect("EmailEdge", b, kLayout.fieldEdge), "", kInk)->raycastTarget = false;
  GameObject* field = uib::Rect("Email", b, kLayout.field);
  // The field cuts a long address at its edges; the text slides so the caret stays in view.
  uib::AddImage(field, "", kLayout.fieldColor)->mask = true;
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = kLayout.characterLimit;
  TextLabel* hint =
      uib::Label("Placeholder", &field->transform(), kLayout.placeholder, "name@example.com");
  hint->align = TextAlign::Left;
  hint->bold = false;
  TextLabel* text = uib::Label("Text", &field->transform(), kLayout.fieldText, "");
  text->align = TextAlign::Left;
  text->bold = false;
  input->placeholder = hint;
  input->textComponent = text;
  form->_inputField_1 = input;
  form->_tipText = uib::Label("Tip", b, kLayout.tip, "");
  form->_tipText->wrap = true;
  form->refusalColor = kLayout.refusalColor;
  form->successColor = kLayout.successColor;
  form->onCashedOut = [](const std::string& message) { ShowMessageDialog("CASH OUT", message); };

  GameObject* cash =
      uib::PictureButton("Cash", b, kLayout.cash, kLayout.buttonPicture, Color::White(), {});
  uib::AddCaption(cash, kLayout.caption, "CASH OUT");
  form->cashbtn = cash->GetComponent<Button>();
  GameObject* close = uib::PictureButton("CloseCashOut", b, kLayout.close, kLayout.buttonPicture,
                                         Color::White(), {});
  uib::AddCaption(close, kLayout.caption, "CLOSE");
  form->closeBtn = close->GetComponent<Button>();
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes
