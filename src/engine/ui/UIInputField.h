// A one-line text entry (an e-mail address, a number). The field keeps the text and the caret;
// the SDL backend turns key and text-input events into the editing calls below while the field
// is focused, and UIInput focuses it on a tap. The field writes its text into textComponent and
// shows placeholder while the text is empty.
//
// Text is UTF-8. Lengths, the caret and characterLimit count code points, never bytes. Every
// change made through the calls here is filtered by contentType and cut at characterLimit, and
// fires onValueChanged (with the new text) only when the text really changed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/UIEvent.h"

namespace engine {

class TextLabel;

class InputField : public Component {
 public:
  enum class ContentType {
    Standard,       // any single line of text (no line breaks, tabs or control characters)
    EmailAddress,   // ASCII letters, digits, one '@', no "..", and !#$%&'*+-/=?^_`{|}~
    IntegerNumber,  // digits with an optional leading '-'
  };

  // The current text. Read it freely; change it with SetText so the filter, the limit and the
  // labels follow (a direct write shows on the labels when the field is next enabled or edited).
  std::string text;
  Ref<TextLabel> placeholder;
  Ref<TextLabel> textComponent;
  // Most code points the text may hold; 0 (or less) for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  bool interactable = true;
  UIEvent<const std::string&> onValueChanged;
  // Fired with the text when editing ends through Unfocus.
  UIEvent<const std::string&> onEndEdit;
  // Fired with the text, after onEndEdit, when editing ends through Submit (the Return key).
  UIEvent<const std::string&> onSubmit;

  // Replaces the text (filtered and cut); the caret is kept where it fits.
  void SetText(std::string_view utf8);
  void SetTextWithoutNotify(std::string_view utf8);
  // Code points in the text.
  int length() const;

  bool isFocused() const { return _focused; }
  // Code points before the caret, 0..length().
  int caretPosition() const;
  void SetCaretPosition(int position);

  // interactable, active and enabled, and under no FadeGroup that forbids interaction.
  bool IsInteractable() const;
  // Starts editing when IsInteractable(): the caret goes to the end, and any other focused field
  // ends its editing first. Returns whether the field is focused.
  bool Focus();
  bool Click() { return Focus(); }
  // Ends editing and fires onEndEdit; nothing happens when the field was not focused.
  void Unfocus();
  // Ends editing as Unfocus does, then fires onSubmit; nothing when the field was not focused.
  void Submit();

  // Editing; each does nothing unless the field is focused.
  // Inserts at the caret what the filter accepts, up to the limit, and moves the caret past it.
  // Malformed UTF-8 bytes are dropped.
  void InsertText(std::string_view utf8);
  // Removes the code point before the caret.
  void Backspace();
  // Moves the caret by `delta` code points, stopping at either end.
  void MoveCaret(int delta);

  void OnEnable() override { ShowText(); }
  // Losing the object ends editing silently: no onEndEdit from a panel being closed or destroyed.
  void OnDisable() override { _focused = false; }

 private:
  bool _focused = false;
  int _caret = 0;
  void ShowText();
  void Commit(const std::u32string& chars, int caret, bool notify);
  void Replace(std::string_view utf8, bool notify);
};

}  // namespace engine
