// Origin form check and host extraction (see originSyntax.h).
#include "QuillmarkUtil/url/originSyntax.h"

#include "QuillmarkUtil/url/boundedExpression.h"

namespace {

// An IPv4 address is tried first; digits are label characters as well, so a
// dotted text of numbers above 255 still passes as a host name.
const char originExpression[] =
    R"(^https?:\/\/(((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)(\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)){3})|)"
    R"((([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\-]{0,61}[a-zA-Z0-9])(\.([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\-]{0,61}[a-zA-Z0-9]))*))\/?(:\d+)?$)";

}  // namespace

bool isOrigin(const std::string& inputOrigin) {
    return BoundedExpression(originExpression, BoundedExpression::ignoreCase | BoundedExpression::groupsOnly)
        .matchesWhole(inputOrigin);
}

std::string hostOfOrigin(const std::string& inputOrigin) {
    const std::string withoutScheme =
        BoundedExpression(R"(https?:\/\/)", BoundedExpression::caseSensitive).replaceAll(inputOrigin, "");
    return BoundedExpression(":.*", BoundedExpression::caseSensitive).replaceAll(withoutScheme, "");
}
