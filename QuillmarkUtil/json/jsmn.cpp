// Non-strict jsmn tokenizer: splits a JSON text into tokens without copying or
// allocating. Unquoted keys, values and literals are accepted as primitives.
// Tokens refer to the text by offsets; a parser carries its state between
// calls, so one parser and one token array serve one text at a time.
#include "QuillmarkUtil/json/jsonMap.h"

JsmnParser jsmnStaticParser = {0, 0, -1};
JsmnToken jsmnStaticTokens[JSMN_STATIC_TOKEN_COUNT];

namespace {

JsmnToken* takeToken(JsmnParser* parser, JsmnToken* tokens, unsigned int tokenCount) {
    if (parser->nextToken >= tokenCount) return nullptr;
    JsmnToken* token = &tokens[parser->nextToken++];
    token->start = token->end = -1;
    token->size = 0;
    token->type = 0;
    return token;
}

void fillToken(JsmnToken* token, int32_t type, int32_t start, int32_t end) {
    token->type = type;
    token->start = start;
    token->end = end;
    token->size = 0;
}

int parsePrimitive(JsmnParser* parser, const char* text, size_t length, JsmnToken* tokens,
                   unsigned int tokenCount) {
    const uint32_t start = parser->pos;
    for (; parser->pos < length && text[parser->pos] != '\0'; parser->pos++) {
        const unsigned char c = static_cast<unsigned char>(text[parser->pos]);
        if (c == ':' || c == '\t' || c == '\r' || c == '\n' || c == ' ' || c == ',' || c == ']' ||
            c == '}')
            break;
        if (c < 0x20 || c > 0x7E) {
            parser->pos = start;
            return JSMN_ERROR_INVAL;
        }
    }
    JsmnToken* token = takeToken(parser, tokens, tokenCount);
    if (token == nullptr) {
        parser->pos = start;
        return JSMN_ERROR_NOMEM;
    }
    fillToken(token, JSMN_PRIMITIVE, static_cast<int32_t>(start), static_cast<int32_t>(parser->pos));
    parser->pos--;  // the terminator is read again by the main loop
    return 0;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int parseString(JsmnParser* parser, const char* text, size_t length, JsmnToken* tokens,
                unsigned int tokenCount) {
    const uint32_t start = parser->pos;
    parser->pos++;
    for (; parser->pos < length && text[parser->pos] != '\0'; parser->pos++) {
        const char c = text[parser->pos];
        if (c == '"') {
            JsmnToken* token = takeToken(parser, tokens, tokenCount);
            if (token == nullptr) {
                parser->pos = start;
                return JSMN_ERROR_NOMEM;
            }
            fillToken(token, JSMN_STRING, static_cast<int32_t>(start + 1),
                      static_cast<int32_t>(parser->pos));
            return 0;
        }
        if (c == '\\' && parser->pos + 1 < length) {
            parser->pos++;
            switch (text[parser->pos]) {
            case '"': case '/': case '\\': case 'b': case 'f': case 'r': case 'n': case 't':
                break;
            case 'u':
                parser->pos++;
                for (int i = 0; i < 4 && parser->pos < length && text[parser->pos] != '\0'; i++) {
                    if (!isHexDigit(text[parser->pos])) {
                        parser->pos = start;
                        return JSMN_ERROR_INVAL;
                    }
                    parser->pos++;
                }
                parser->pos--;
                break;
            default:
                parser->pos = start;
                return JSMN_ERROR_INVAL;
            }
        }
    }
    parser->pos = start;
    return JSMN_ERROR_PART;
}

bool isOpen(const JsmnToken& token) { return token.start != -1 && token.end == -1; }

int parseTokens(JsmnParser* parser, const char* text, size_t length, JsmnToken* tokens,
                unsigned int tokenCount) {
    for (; parser->pos < length && text[parser->pos] != '\0'; parser->pos++) {
        const char c = text[parser->pos];
        switch (c) {
        case '{':
        case '[': {
            JsmnToken* token = takeToken(parser, tokens, tokenCount);
            if (token == nullptr) return JSMN_ERROR_NOMEM;
            if (parser->parentToken != -1) tokens[parser->parentToken].size++;
            token->type = c == '{' ? JSMN_OBJECT : JSMN_ARRAY;
            token->start = static_cast<int32_t>(parser->pos);
            parser->parentToken = static_cast<int32_t>(parser->nextToken) - 1;
            break;
        }
        case '}':
        case ']': {
            const int32_t type = c == '}' ? JSMN_OBJECT : JSMN_ARRAY;
            int32_t i = static_cast<int32_t>(parser->nextToken) - 1;
            for (; i >= 0; i--) {
                if (isOpen(tokens[i])) {
                    if (tokens[i].type != type) return JSMN_ERROR_INVAL;
                    parser->parentToken = -1;
                    tokens[i].end = static_cast<int32_t>(parser->pos) + 1;
                    break;
                }
            }
            if (i == -1) return JSMN_ERROR_INVAL;
            for (; i >= 0; i--) {
                if (isOpen(tokens[i])) {
                    parser->parentToken = i;
                    break;
                }
            }
            break;
        }
        case '"': {
            const int result = parseString(parser, text, length, tokens, tokenCount);
            if (result < 0) return result;
            if (parser->parentToken != -1) tokens[parser->parentToken].size++;
            break;
        }
        case '\t': case '\r': case '\n': case ' ':
            break;
        case ':':
            parser->parentToken = static_cast<int32_t>(parser->nextToken) - 1;
            break;
        case ',':
            if (parser->parentToken != -1 && tokens[parser->parentToken].type != JSMN_ARRAY &&
                tokens[parser->parentToken].type != JSMN_OBJECT) {
                for (int32_t i = static_cast<int32_t>(parser->nextToken) - 1; i >= 0; i--) {
                    if ((tokens[i].type == JSMN_ARRAY || tokens[i].type == JSMN_OBJECT) &&
                        isOpen(tokens[i])) {
                        parser->parentToken = i;
                        break;
                    }
                }
            }
            break;
        default: {
            const int result = parsePrimitive(parser, text, length, tokens, tokenCount);
            if (result < 0) return result;
            if (parser->parentToken != -1) tokens[parser->parentToken].size++;
            break;
        }
        }
    }
    for (int32_t i = static_cast<int32_t>(parser->nextToken) - 1; i >= 0; i--) {
        if (isOpen(tokens[i])) return JSMN_ERROR_PART;
    }
    return static_cast<int>(parser->nextToken);
}

}  // namespace

void jsmnInit(JsmnParser* outputParser) {
    outputParser->pos = 0;
    outputParser->nextToken = 0;
    outputParser->parentToken = -1;
}

int jsmnParse(JsmnParser* inputParser, const char* inputText, size_t inputLength,
              JsmnToken* outputTokens) {
    return parseTokens(inputParser, inputText, inputLength, outputTokens, JSMN_TOKEN_COUNT);
}

int jsmnParseStatic(const char* inputText, size_t inputLength) {
    return parseTokens(&jsmnStaticParser, inputText, inputLength, jsmnStaticTokens,
                       JSMN_STATIC_TOKEN_COUNT);
}
