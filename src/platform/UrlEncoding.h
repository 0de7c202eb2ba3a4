// Percent-encoding for the parts of links the platform builds (the mailto: link of the desktop
// host activity).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") and outside
// `keep` becomes "%" and two upper-case hex digits; a space becomes "%20".
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// "mailto:" with the recipient and the subject encoded, so that neither can add another
// recipient or header field. The recipient keeps its "@".
std::string MailtoLink(std::string_view recipient, std::string_view subject);

}  // namespace platform
