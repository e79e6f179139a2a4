// The form of a page origin the allow-list accepts, and the host read from it.
// Both walk the text once by hand: an origin comes straight from a web page,
// and no expression engine may run on it.
#pragma once
#include <string>

// Origins longer than this are no origin of a page.
const size_t maxOriginLength = 512;

// True when the whole text is: "http" or "https" (any letter case), "://",
// a host name of dot-separated labels (1 to 63 letters, digits and inner
// hyphens; a dotted IPv4 address is one of these), an optional "/", then an
// optional ":" with one or more digits; and at most maxOriginLength long.
bool isOrigin(const char* inputOrigin);

// The host of an origin that passed isOrigin: a leading "http://" or
// "https://" (lower case only) removed and everything from the first ":" cut
// off. It ends with "/" when the origin had one; an origin with a scheme in
// capitals gives the scheme word.
std::string hostOfOrigin(const char* inputOrigin);
