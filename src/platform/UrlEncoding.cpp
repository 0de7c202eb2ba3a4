/*
 * Escapes text byte by byte for use in links and joins two escaped parts into a mailto: link.
 */
#include "platform/UrlEncoding.h"

namespace platform {

std::string PercentEncode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up still give table indexes of 0 to 15: 0xE9 becomes
    // "%E9".
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || keep.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string MailtoLink(std::string_view recipient, std::string_view subject) {
  return "mailto:" + PercentEncode(recipient, "@") + "?subject=" + PercentEncode(subject);
}

}  // namespace platform
