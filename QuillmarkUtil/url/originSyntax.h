// The form of a page origin the allow-list accepts, and the host read from it.
// Both run expressions on BoundedExpression, so a hostile origin of any
// length costs a bounded time; one that hits a bound throws std::runtime_error.
#pragma once
#include <string>

// True when the whole text matches, letter case ignored: "http" or "https",
// "://", a dotted IPv4 address or a host name of dot-separated labels (1 to
// 63 letters, digits and inner hyphens), an optional "/", then an optional
// ":" with digits.
bool isOrigin(const std::string& inputOrigin);

// The host of an origin that passed isOrigin: every "http://" or "https://"
// (lower case only) removed, then everything from the first ":" on. It ends
// with "/" when the origin had one; an origin with a scheme in capitals gives
// the scheme word.
std::string hostOfOrigin(const std::string& inputOrigin);
