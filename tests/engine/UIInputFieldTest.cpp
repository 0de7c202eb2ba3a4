/*
 * Drives InputField directly through its own calls, without pointer events, and checks text,
 * caret, label, placeholder and events. The first test is one continuous editing session, so its
 * event counts add up from step to step. The second feeds a table of strings through the content
 * types, then repeats the check for typing at the caret.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class InputFieldTest : public UIFixture {};

// ---------------------------------------------------------------- input field

TEST_F(InputFieldTest, LimitCaretBackspaceAndEvents) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeRect("email", canvas->gameObject(), {600.0f, 100.0f})->gameObject();
  auto* label = GameObject::Create("text", &go->transform())->AddComponent<TextLabel>();
  auto* hint = GameObject::Create("hint", &go->transform())->AddComponent<TextLabel>();
  auto* field = go->AddComponent<InputField>();
  field->textComponent = label;
  field->placeholder = hint;
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  field->InsertText("ignored");  // the keyboard only reaches a focused field
  EXPECT_EQ(field->text, "");
  ASSERT_TRUE(field->Focus());

  // An insert that is too long is cut, not refused: the first five of eleven code points go in.
  // The limit, length and caret count code points, not bytes.
  field->InsertText("h\xC3\xA9llo w\xC3\xB6rld");  // 5 code points fit, 6 bytes
  EXPECT_EQ(field->text, "h\xC3\xA9llo");
  EXPECT_EQ(field->length(), 5);
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(label->text, "h\xC3\xA9llo");
  EXPECT_FALSE(hint->visible());
  field->InsertText("x");  // full: nothing changes, nothing fires
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo"}));

  // The caret goes from 5 to 2, just behind the é.
  field->MoveCaret(-3);
  field->Backspace();  // the two-byte é goes as one
  EXPECT_EQ(field->text, "hllo");
  EXPECT_EQ(field->caretPosition(), 1);
  // The caret stops at 0, so the next insert lands in front of the h.
  field->MoveCaret(-10);
  field->Backspace();  // nothing before the caret
  EXPECT_EQ(changes.size(), 2u);
  field->InsertText("\xE2\x82\xAC");  // typed at the caret
  EXPECT_EQ(field->text, "\xE2\x82\xAChllo");
  EXPECT_EQ(field->caretPosition(), 1);

  // The count stays at 3 (insert, backspace, insert), yet label and placeholder still follow the
  // text.
  field->SetTextWithoutNotify("");
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(hint->visible());
  field->SetText("abcdefgh");
  EXPECT_EQ(changes.back(), "abcde");

  EXPECT_TRUE(ends.empty());
  field->Unfocus();
  // The second call finds the field already unfocused, so onEndEdit fires once.
  field->Unfocus();
  EXPECT_EQ(ends, (std::vector<std::string>{"abcde"}));

  // Submit ends the editing too, then says so once; not when the field was not being edited.
  std::vector<std::string> submits;
  field->onSubmit.AddListener([&](const std::string& t) {
    submits.push_back(t);
    // Checked inside the listener because the order can't be told once Submit has returned.
    EXPECT_FALSE(field->isFocused()) << "onEndEdit and the end come first";
  });
  field->Submit();
  EXPECT_TRUE(submits.empty());
  field->Focus();
  field->Submit();
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(submits, (std::vector<std::string>{"abcde"}));

  // Focusing another field ends editing here first.
  field->Focus();
  auto* other = MakeRect("other", canvas->gameObject(), {10.0f, 10.0f})
                    ->gameObject()
                    ->AddComponent<InputField>();
  ASSERT_TRUE(other->Focus());
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 3u);
  other->interactable = false;
  // Focus is given up first, so the next call is a fresh attempt that a non-interactable field
  // refuses.
  other->Unfocus();
  EXPECT_FALSE(other->Focus());
}

TEST_F(InputFieldTest, ContentTypeFiltersWhatGoesIn) {
  Canvas* canvas = MakeCanvas();
  auto* field = MakeRect("f", canvas->gameObject(), {600.0f, 100.0f})
                    ->gameObject()
                    ->AddComponent<InputField>();
  using Type = InputField::ContentType;
  struct Case {
    Type type;
    const char* in;
    const char* out;
  };
  // Unwanted characters are dropped one by one and the rest is kept: "a b@c@d..e" loses the space,
  // the second @ and the doubled dot.
  const Case cases[] = {
      {Type::Standard, "two\nlines\t!", "twolines!"},
      {Type::IntegerNumber, "-12a-3", "-123"},
      {Type::IntegerNumber, "4-2", "42"},
      {Type::EmailAddress, "a b@c@d..e", "ab@cd.e"},
      {Type::EmailAddress, "j\xC3\xB6@x.io", "j@x.io"},
      {Type::EmailAddress, "x+y_z@m-n.org", "x+y_z@m-n.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    field->contentType = c.type;
    field->SetTextWithoutNotify("");
    field->SetText(c.in);
    EXPECT_EQ(field->text, c.out);
  }

  // Typing follows the same rules, at the caret: nothing goes in front of a sign.
  field->contentType = Type::IntegerNumber;
  field->SetText("-5");
  field->Focus();
  // From the end of "-5" the caret moves to 0, where the 7 is refused; one step right it is
  // accepted.
  field->MoveCaret(-2);
  field->InsertText("7");
  EXPECT_EQ(field->text, "-5");
  field->MoveCaret(1);
  field->InsertText("7");
  EXPECT_EQ(field->text, "-75");
}

}  // namespace
