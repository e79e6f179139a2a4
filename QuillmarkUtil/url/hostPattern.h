// Host patterns of the allow-list: their stored spelling and their matching.
//
// A pattern is stored spelled as "*" -> \S* and "." -> \. with every other
// character as it is. The spelling can be read back without ambiguity: a "*"
// or "." of the stored text is always the end of one of those two spellings.
// Matching reads it back as plain wildcards: "*" any run of characters,
// every other character itself, letter case ignored; no character of a
// pattern has any other meaning.
#pragma once
#include <string>

std::string hostPatternSpelling(const std::string& inputPattern);

// True when the whole host matches the stored pattern. One "/" at the end of
// the pattern is dropped, and the host may carry one "/" at its end beyond
// what the pattern asks for. Time linear in host and pattern length.
// The host has passed the origin check, so it holds no blanks and "*" may take
// any of its characters.
bool hostPatternMatches(const std::string& inputSpelling, const std::string& inputHost);
