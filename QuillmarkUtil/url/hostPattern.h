// Host patterns of the allow-list as regular expressions: the spelling a
// pattern is stored in and the one expression a list of them makes.
#pragma once
#include <string>
#include <vector>

// "*" becomes \S* (any run of non-blanks) and "." becomes \. (a literal dot);
// every other character is kept, so "?", "+", "|", brackets and parentheses
// keep their meaning in the expression.
std::string hostPatternSpelling(const std::string& inputPattern);

// One group per stored pattern, each without its one trailing "/" and
// followed by \/? (the host may end with "/"), joined by "|":
// (e1\/?)|(e2\/?)|...
std::string allowListExpression(const std::vector<std::string>& inputSpellings);
