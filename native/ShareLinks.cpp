/*
 * Builds share-page addresses by percent-encoding the caller's text or link into the query, and
 * judges by its characters alone whether a link is a web link. The address builders do not call
 * isWebLink, so a caller that needs that check must make it first.
 */
#include "native/ShareLinks.h"

#include <cctype>

namespace {

// Takes an unsigned char because isalnum is undefined for negative values other than EOF, which
// bytes of UTF-8 text can be as plain char.
bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The prefix must be in lower case already, as only the text's side is lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

bool isWebLink(std::string_view link) {
  std::size_t rest;
  if (startsWithIgnoringCase(link, "http://")) {
    rest = 7;
  } else if (startsWithIgnoringCase(link, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (rest >= link.size() || link[rest] == '/') return false;
  for (const char c : link) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::string twitterShareUrl(std::string_view text, std::string_view link) {
  std::string url = "https://twitter.com/intent/tweet?text=" + urlEncode(text);
  // Encoding the whole link keeps its own & and = from being read as further parameters of the
  // share page.
  if (!link.empty()) url += "&url=" + urlEncode(link);
  return url;
}

std::string facebookShareUrl(std::string_view link) {
  if (link.empty()) return std::string();
  return "https://www.facebook.com/sharer/sharer.php?u=" + urlEncode(link);
}

std::string lineShareUrl(std::string_view text, std::string_view link) {
  if (link.empty()) return "https://social-plugins.line.me/lineit/share?text=" + urlEncode(text);
  return "https://social-plugins.line.me/lineit/share?url=" + urlEncode(link);
}
