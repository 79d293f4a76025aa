#pragma once
// The web pages the desktop opens for sharing, and the one rule about links it opens at all:
// http and https only, so a text from outside can never make it run a file or a scheme
// handler.

#include <string>
#include <string_view>

// Percent-encoding of everything but the unreserved characters (letters, digits, - . _ ~),
// byte by byte, so UTF-8 text arrives as UTF-8.
std::string urlEncode(std::string_view text);

// True for a link whose scheme is http or https (in any letter case) and that has a host
// part and no control characters or spaces.
bool isWebLink(std::string_view link);

// The services' share pages. An empty link is a post of the text alone: the link parameter
// is left out. Facebook's page shares links only, so without one there is no page (empty).
// LINE's page takes the link when there is one, else the text.
std::string twitterShareUrl(std::string_view text, std::string_view link);
std::string facebookShareUrl(std::string_view link);
std::string lineShareUrl(std::string_view text, std::string_view link);
