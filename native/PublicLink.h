#pragma once
// Whether a link may go out with a share post: only a page anyone on the internet can open.
// A loopback or private-network link in a post would lead every reader to their own machine
// or network (and tell them something about ours), so such links are left out.

#include <string>
#include <string_view>

// True for an http or https link (see isWebLink) whose host is a public name or a public IP
// address. Not public: localhost, *.localhost and *.local names (a trailing dot changes
// nothing); IPv4 literals in 0/8, 10/8, 100.64/10, 127/8, 169.254/16, 172.16/12, 192.168/16 and
// 224/3; bracketed IPv6 literals that are unspecified, loopback, unique local (fc00::/7), link
// or site local (fe80::/10, fec0::/10), multicast, or carry one of those IPv4 addresses
// (::/96, ::ffff:0:0/96, 64:ff9b::/96). A host written as a number in any other form than a
// plain dotted quad (127.1, 0x7f000001, 2130706433, 0177.0.0.1) is read the way browsers
// would read it, as an address, and refused rather than judged. Hosts with percent signs,
// non-ASCII letters (give the xn-- form), empty labels or a bad port are refused too. The
// check reads the text alone: no name is looked up.
bool isPublicWebLink(std::string_view link);

// The link itself when it is public, else empty.
std::string publicLinkOrNothing(std::string_view link);
