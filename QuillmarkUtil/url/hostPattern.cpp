// Host pattern spelling and the allow-list expression (see hostPattern.h).
#include "QuillmarkUtil/url/hostPattern.h"

std::string hostPatternSpelling(const std::string& inputPattern) {
    std::string spelling;
    for (char c : inputPattern) {
        if (c == '*')
            spelling += "\\S*";
        else if (c == '.')
            spelling += "\\.";
        else
            spelling += c;
    }
    return spelling;
}

std::string allowListExpression(const std::vector<std::string>& inputSpellings) {
    std::string expression;
    for (const std::string& spelling : inputSpellings) {
        expression += "(" + spelling;
        if (expression.back() == '/') expression.pop_back();
        expression += "\\/?)|";
    }
    if (!expression.empty() && expression.back() == '|') expression.pop_back();
    return expression;
}
