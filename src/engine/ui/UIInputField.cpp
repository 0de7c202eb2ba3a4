/*
 * Edits a UTF-8 string by way of a UTF-32 copy. An editing call decodes text, changes the code
 * points and passes them to Commit, which encodes them back, stores text and caret together,
 * refreshes the labels and notifies last. Typed and set text both go through InsertFiltered, so
 * one filter and one limit rule them. text is public and may shrink under the caret, so the
 * methods that read _caret clamp it first.
 */
#include "engine/ui/UIInputField.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFadeGroup.h"

namespace engine {

namespace {

// Editing works on code points so the caret can never land inside a character.
std::u32string Decode(std::string_view s) {
  // Indexed by sequence length: the smallest code point that needs that many bytes. C0 AF decodes
  // to 0x2F with length 2, which is below 0x80, so it is dropped.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto lead = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      len = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      len = 2;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      len = 3;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      len = 4;
      cp = lead & 0x07u;
    } else {
      ++i;  // a stray continuation byte or an impossible lead
      continue;
    }
    // Tested before the continuation loop, which would otherwise read past the end of s.
    if (i + static_cast<size_t>(len) > s.size()) break;  // cut off at the end
    bool wellFormed = true;
    for (int k = 1; k < len; ++k) {
      auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        wellFormed = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (next & 0x3Fu);
    }
    if (!wellFormed) {
      // Only the lead is skipped, so the byte that broke the sequence gets its own turn: E2 41 42
      // still yields "AB".
      ++i;
      continue;
    }
    i += static_cast<size_t>(len);
    // Overlong forms and surrogates are not text.
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    out.push_back(cp);
  }
  return out;
}

// The reverse of Decode, without checks of its own: it relies on Decode having let through only
// valid code points.
std::string Encode(const std::u32string& chars) {
  std::string out;
  for (char32_t cp : chars) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool IsAsciiAlnum(char32_t ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// Whether `ch` may go in at `caret`, given what the text holds already.
bool Accepts(InputField::ContentType type, char32_t ch, const std::u32string& chars, size_t caret) {
  if (ch < 0x20 || ch == 0x7F) return false;
  switch (type) {
    case InputField::ContentType::Standard:
      return true;
    case InputField::ContentType::IntegerNumber:
      // With "-5" and the caret at 0 even a digit is refused, since "1-5" is no number.
      if (caret == 0 && !chars.empty() && chars[0] == U'-') return false;  // nothing before a sign
      if (ch >= U'0' && ch <= U'9') return true;
      return ch == U'-' && caret == 0 && chars.find(U'-') == std::u32string::npos;
    case InputField::ContentType::EmailAddress: {
      if (IsAsciiAlnum(ch)) return true;
      if (ch == U'@') return chars.find(U'@') == std::u32string::npos;
      if (ch == U'.') {
        // The caret may stand mid-text, so both neighbours count: "a.b" refuses a dot at caret 1
        // and at caret 2.
        bool dotBefore = caret > 0 && chars[caret - 1] == U'.';
        bool dotAfter = caret < chars.size() && chars[caret] == U'.';
        return !dotBefore && !dotAfter;
      }
      static constexpr std::u32string_view kSpecials = U"!#$%&'*+-/=?^_`{|}~";
      return kSpecials.find(ch) != std::u32string_view::npos;
    }
  }
  return false;
}

// Inserts what is accepted of `add` at `caret` (moved past it) without passing `limit`.
void InsertFiltered(InputField::ContentType type, int limit, std::u32string& chars, size_t& caret,
                    const std::u32string& add) {
  for (char32_t ch : add) {
    // Tested per character, so a long paste is cut, not refused, and rejected characters use up no
    // room: an integer field with limit 3 turns "1a2b34" into "123".
    if (limit > 0 && chars.size() >= static_cast<size_t>(limit)) break;
    // The filter sees the text as it grows, so a pasted "a@b@c" becomes "a@bc" in an e-mail field.
    if (!Accepts(type, ch, chars, caret)) continue;
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), ch);
    ++caret;
  }
}

}  // namespace

int InputField::length() const {
  return static_cast<int>(Decode(text).size());
}

int InputField::caretPosition() const {
  return std::clamp(_caret, 0, length());
}

void InputField::SetCaretPosition(int position) {
  _caret = std::clamp(position, 0, length());
}

void InputField::SetText(std::string_view utf8) {
  Replace(utf8, true);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) {
  Replace(utf8, false);
}

void InputField::Replace(std::string_view utf8, bool notify) {
  std::u32string chars;
  size_t end = 0;
  InsertFiltered(contentType, characterLimit, chars, end, Decode(utf8));
  // A caret at 5 drops to 3 when the new text has three code points; a caret at 1 stays.
  Commit(chars, std::min(_caret, static_cast<int>(chars.size())), notify);
}

// Takes the caret as given, so callers must pass one within 0..chars.size().
void InputField::Commit(const std::u32string& chars, int caret, bool notify) {
  std::string next = Encode(chars);
  bool changed = next != text;
  text = std::move(next);
  _caret = caret;
  // Runs even when the text is unchanged, which brings the labels in line after a direct write to
  // text.
  ShowText();
  if (changed && notify) {
    // Handlers get their own copy: one of them may edit the field again.
    std::string value = text;
    // Last on purpose: a handler that edits the field again is not overwritten by the rest of this
    // call.
    onValueChanged.Invoke(value);
  }
}

void InputField::ShowText() {
  if (TextLabel* label = textComponent.Get()) label->text = text;
  if (TextLabel* hint = placeholder.Get()) hint->SetVisible(text.empty());
}

bool InputField::IsInteractable() const {
  return interactable && isActiveAndEnabled() && FadeGroup::AllowsInteraction(gameObject());
}

bool InputField::Focus() {
  if (!IsInteractable()) return false;
  if (_focused) return true;
  // The keyboard feeds one field; whoever had it finishes first.
  for (InputField* other : Engine::Get().FindObjectsOfType<InputField>())
    if (other != this && other->_focused) other->Unfocus();
  // Set after the other fields have ended, so their onEndEdit handlers run before this one counts
  // as focused.
  _focused = true;
  _caret = length();
  return true;
}

void InputField::Unfocus() {
  if (!_focused) return;
  // Cleared before the event, so a handler that calls Unfocus again returns at the guard.
  _focused = false;
  std::string value = text;
  onEndEdit.Invoke(value);
}

void InputField::Submit() {
  if (!_focused) return;
  Unfocus();
  // Read after Unfocus, so onSubmit carries any change an onEndEdit handler made.
  std::string value = text;
  onSubmit.Invoke(value);
}

void InputField::InsertText(std::string_view utf8) {
  if (!_focused) return;
  std::u32string chars = Decode(text);
  size_t caret = static_cast<size_t>(std::clamp(_caret, 0, static_cast<int>(chars.size())));
  InsertFiltered(contentType, characterLimit, chars, caret, Decode(utf8));
  Commit(chars, static_cast<int>(caret), true);
}

void InputField::Backspace() {
  if (!_focused) return;
  std::u32string chars = Decode(text);
  int caret = std::clamp(_caret, 0, static_cast<int>(chars.size()));
  if (caret == 0) return;
  // The caret counts the code points before it: "abc" with caret 2 loses index 1 and becomes "ac"
  // with caret 1.
  chars.erase(static_cast<size_t>(caret - 1), 1);
  Commit(chars, caret - 1, true);
}

void InputField::MoveCaret(int delta) {
  if (!_focused) return;
  long long n = length();
  long long moved = std::clamp<long long>(_caret, 0, n) + delta;  // no overflow at the ends
  _caret = static_cast<int>(std::clamp<long long>(moved, 0, n));
}

}  // namespace engine
