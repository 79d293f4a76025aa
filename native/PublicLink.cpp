/*
 * Decides from the text of a link alone whether it leads to a public host; no name is looked up.
 * The link is cut down to its authority, then to host and port, and the host is judged either as a
 * bracketed IPv6 address or as a name, which may turn out to be an IPv4 address. Both address
 * kinds end in range checks, and IPv6 forms that carry an IPv4 address are passed on to the IPv4
 * check. Whatever cannot be parsed counts as not public, so a new host form stays refused until it
 * is handled here.
 */
#include "native/PublicLink.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "native/ShareLinks.h"

namespace {

using Ipv4 = std::array<std::uint8_t, 4>;
using Ipv6 = std::array<std::uint8_t, 16>;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that isHexDigit accepted; others would give a meaningless number.
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Changes ASCII letters only and ignores the locale; other bytes stay as they are.
std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never empty. The parts are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A browser reads a host whose last label is a number (decimal, or 0x and hex digits) as an
// IPv4 address, in whichever of its old forms it is written.
bool isNumberLabel(std::string_view label) {
  // Only a small x is known, so the label must already be in lower case. "0x" with no digits after
  // it also counts as a number.
  if (label.size() >= 2 && label[0] == '0' && label[1] == 'x') {
    for (char c : label.substr(2)) {
      if (!isHexDigit(c)) return false;
    }
    return true;
  }
  if (label.empty()) return false;
  for (char c : label) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Four decimal labels of 0-255 without leading zeros; anything else is no plain dotted quad.
std::optional<Ipv4> plainDottedQuad(std::string_view text) {
  const std::vector<std::string_view> labels = split(text, '.');
  if (labels.size() != 4) return std::nullopt;
  Ipv4 address{};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view label = labels[i];
    // A leading zero is refused because browsers read such a label as octal: "010" would mean 8,
    // not 10. Three digits at most also keep the value at 999 or below.
    if (label.empty() || label.size() > 3 || (label.size() > 1 && label[0] == '0')) {
      return std::nullopt;
    }
    int value = 0;
    for (char c : label) {
      if (!isDigit(c)) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    address[i] = static_cast<std::uint8_t>(value);
  }
  return address;
}

bool isPublicIpv4(const Ipv4& a) {
  if (a[0] == 0 || a[0] == 10 || a[0] == 127) return false;  // this network, private, loopback
  if (a[0] == 100 && (a[1] & 0xC0) == 64) return false;      // shared address space (CGNAT)
  if (a[0] == 169 && a[1] == 254) return false;              // link local
  if (a[0] == 172 && (a[1] & 0xF0) == 16) return false;      // private
  if (a[0] == 192 && a[1] == 168) return false;              // private
  return a[0] < 224;                                         // multicast, reserved, broadcast
}

// Groups of up to four hex digits, one "::" at most, an IPv4 tail in the last 32 bits.
std::optional<Ipv6> parseIpv6(std::string_view text) {
  std::vector<std::uint8_t> head, tail;
  bool compressed = false;
  const std::size_t gap = text.find("::");
  std::string_view before = text, after;
  if (gap != std::string_view::npos) {
    compressed = true;
    before = text.substr(0, gap);
    after = text.substr(gap + 2);
    if (after.find("::") != std::string_view::npos) return std::nullopt;
  }
  // Appends the bytes of each group, high byte first: "1a2" is 418 and becomes 0x01 and 0xA2. An
  // IPv4 tail may stand only at the end of the whole address, so the part before a "::" is parsed
  // without that permission.
  auto parseGroups = [](std::string_view part, bool mayEndInIpv4, std::vector<std::uint8_t>& out) {
    if (part.empty()) return true;
    const std::vector<std::string_view> groups = split(part, ':');
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const std::string_view group = groups[i];
      if (mayEndInIpv4 && i + 1 == groups.size() && group.find('.') != std::string_view::npos) {
        const std::optional<Ipv4> v4 = plainDottedQuad(group);
        if (!v4) return false;
        out.insert(out.end(), v4->begin(), v4->end());
        return true;
      }
      if (group.empty() || group.size() > 4) return false;
      int value = 0;
      for (char c : group) {
        if (!isHexDigit(c)) return false;
        value = value * 16 + hexValue(c);
      }
      out.push_back(static_cast<std::uint8_t>(value >> 8));
      out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    return true;
  };
  if (!parseGroups(before, !compressed, head) || !parseGroups(after, true, tail)) {
    return std::nullopt;
  }
  const std::size_t given = head.size() + tail.size();
  // A "::" must stand for at least one group, hence 14 bytes at most beside it; without one all 16
  // must be given. This check also keeps the copies below inside the array. For "fe80::1" the head
  // and tail have two bytes each, and the twelve between them stay zero.
  if (compressed ? given > 14 : given != 16) return std::nullopt;
  Ipv6 address{};
  std::copy(head.begin(), head.end(), address.begin());
  std::copy(tail.begin(), tail.end(), address.end() - static_cast<std::ptrdiff_t>(tail.size()));
  return address;
}

bool isPublicIpv6(const Ipv6& a) {
  auto zeros = [&a](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (a[i] != 0) return false;
    }
    return true;
  };
  const Ipv4 last = {a[12], a[13], a[14], a[15]};
  // IPv4-compatible (with :: and ::1 among them), IPv4-mapped and NAT64 addresses reach an
  // IPv4 host: that host decides.
  if (zeros(0, 12)) return isPublicIpv4(last);
  if (zeros(0, 10) && a[10] == 0xFF && a[11] == 0xFF) return isPublicIpv4(last);
  if (a[0] == 0x00 && a[1] == 0x64 && a[2] == 0xFF && a[3] == 0x9B && zeros(4, 12)) {
    return isPublicIpv4(last);
  }
  if ((a[0] & 0xFE) == 0xFC) return false;                  // unique local
  if (a[0] == 0xFE && (a[1] & 0x80) == 0x80) return false;  // link local and site local
  return a[0] != 0xFF;                                      // multicast
}

// Expects lower case without a trailing dot. A name whose last label is a number must be a plain
// dotted quad: "127.1" has only two labels and is refused, although a browser would read it as an
// address.
bool isPublicName(const std::string& host) {
  if (host == "localhost" || endsWith(host, ".localhost") || endsWith(host, ".local")) {
    return false;
  }
  const std::vector<std::string_view> labels = split(host, '.');
  for (std::string_view label : labels) {
    if (label.empty() || label.size() > 63) return false;
    for (char c : label) {
      const bool letter = (c >= 'a' && c <= 'z') || isDigit(c) || c == '-';
      if (!letter) return false;
    }
  }
  if (!isNumberLabel(labels.back())) return true;
  const std::optional<Ipv4> address = plainDottedQuad(host);
  return address && isPublicIpv4(*address);
}

bool isValidPort(std::string_view port) {
  if (port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}

}  // namespace

bool isPublicWebLink(std::string_view link) {
  if (!isWebLink(link)) return false;
  // Relies on the check above: without a "://" the sum would wrap around to a position inside the
  // link.
  const std::size_t start = link.find("://") + 3;
  // Browsers end the authority at a backslash as well as at / ? #.
  std::string_view authority = link.substr(start);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  // The host is what follows the last "@"; what comes before is user information.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  // Browsers decode percent escapes in a host, so the name judged here would not be the one they
  // visit. Escapes in the user information do no harm, as that part is already cut off.
  if (authority.find('%') != std::string_view::npos) return false;

  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && (after.front() != ':' || !isValidPort(after.substr(1)))) return false;
    // The count leaves out both brackets: in "[::1]" the closing one is at 4, so three characters
    // are taken.
    const std::optional<Ipv6> address = parseIpv6(authority.substr(1, close - 1));
    return address && isPublicIpv6(*address);
  }

  std::string_view host = authority;
  // The first colon starts the port, so an IPv6 address without brackets fails here, its further
  // colons not being digits.
  if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    if (!isValidPort(authority.substr(colon + 1))) return false;
    host = authority.substr(0, colon);
  }
  // One trailing dot names the same host ("localhost." is localhost).
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  if (host.empty()) return false;
  return isPublicName(lowerCase(host));
}

// The link comes back unchanged, not in a normalized form; empty text means it was refused.
std::string publicLinkOrNothing(std::string_view link) {
  return isPublicWebLink(link) ? std::string(link) : std::string();
}
