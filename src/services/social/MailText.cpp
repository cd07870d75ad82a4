/*
 * Builds mailto addresses, percent-encoding subject and body byte by byte so that a '&' or line
 * break inside them cannot end a field early.
 */
#include "services/social/MailText.h"

namespace glyphora {

namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string EscapeMailText(std::string_view utf8) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        if (IsUnreserved(c)) {
            escaped += c;
            continue;
        }
        // Plain char may be signed, and a byte from 0x80 up would then give a negative index. The
        // two UTF-8 bytes 0xC3 0xA9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        escaped += '%';
        escaped += HEX[byte >> 4];
        escaped += HEX[byte & 0x0F];
    }
    return escaped;
}

std::string MailtoAddress(std::string_view address, std::string_view subject,
                          std::optional<std::string_view> body) {
    std::string mail = "mailto:";
    mail.append(address).append("?subject=").append(EscapeMailText(subject));
    // A present but empty body still adds "&body="; only nullopt leaves it out.
    if (body) {
        mail.append("&body=").append(EscapeMailText(*body));
    }
    return mail;
}

}  // namespace glyphora
