#include "engine/base/Json.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/base/Log.h"

namespace vorn {
namespace {

int64_t truncated(double d) {
    // Toward zero, and saturated: a double beyond the int64 range would be undefined to convert.
    constexpr double kMax = 9223372036854774784.0;  // the largest double below 2^63
    if (std::isnan(d)) return 0;
    if (d >= kMax) return std::numeric_limits<int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::trunc(d));
}

// Null for a kind the tree does not hold; the caller skips it.
RefPtr<Value> convert(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        auto dict = Value::makeDictionary();
        for (const cJSON* c = item->child; c; c = c->next) {
            RefPtr<Value> v = convert(c);
            if (v)
                dict->set(c->string ? c->string : "", v);
            else
                log("json: skipped the value of key \"%s\" (kind %d)", c->string ? c->string : "",
                    c->type & 0xff);
        }
        return dict;
    }
    if (cJSON_IsArray(item)) {
        auto array = Value::makeArray();
        int index = 0;
        for (const cJSON* c = item->child; c; c = c->next, ++index) {
            RefPtr<Value> v = convert(c);
            if (v)
                array->append(v);
            else
                log("json: skipped array element %d (kind %d)", index, c->type & 0xff);
        }
        return array;
    }
    if (cJSON_IsString(item)) return Value::makeString(item->valuestring ? item->valuestring : "");
    if (cJSON_IsNumber(item)) return Value::makeInteger(truncated(item->valuedouble));
    if (cJSON_IsTrue(item)) return Value::makeInteger(1);
    if (cJSON_IsFalse(item)) return Value::makeInteger(0);
    if (cJSON_IsNull(item)) return Value::makeNull();
    return nullptr;
}

// Reads strict JSON straight into the tree, in one pass over the text. It takes a part of what cJSON
// takes and builds from it the tree that converting cJSON's would give: the same Value calls in the
// same order, numbers read by strtod from the same characters, so a text it accepts reads exactly as
// before. Whatever it does not take (escapes other than the short ones, control bytes in strings, a
// leading zero, a point without digits after it, a byte-order mark, deep nesting, bad JSON) it hands
// back, and cJSON reads that text or says where it is wrong, as it always has.
class DirectReader {
  public:
    explicit DirectReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    // The tree, or null when the text is left to cJSON.
    RefPtr<Value> read() {
        skipSpace();
        RefPtr<Value> value = readValue(0);
        skipSpace();
        return value && p_ == end_ ? value : nullptr;
    }

  private:
    // Well inside cJSON's own nesting limit (1000), so that no text it refuses for depth is taken here.
    static constexpr int kMaxDepth = 512;
    // Longer numbers, which no level holds, are left to cJSON: it has read them differently from one
    // of its versions to the next.
    static constexpr long kMaxNumberLength = 63;
    // Digits whose integer is exact in a double, so that reading them as an integer is what strtod and
    // truncation give.
    static constexpr long kExactDigits = 15;

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool takeWord(std::string_view word) {
        if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    RefPtr<Value> readValue(int depth) {
        if (p_ == end_) return nullptr;
        switch (*p_) {
            case '{':
                return depth < kMaxDepth ? readObject(depth + 1) : nullptr;
            case '[':
                return depth < kMaxDepth ? readArray(depth + 1) : nullptr;
            case '"': {
                std::string s;
                return readString(s) ? Value::makeString(std::move(s)) : nullptr;
            }
            case 't':
                return takeWord("true") ? Value::makeInteger(1) : nullptr;
            case 'f':
                return takeWord("false") ? Value::makeInteger(0) : nullptr;
            case 'n':
                return takeWord("null") ? Value::makeNull() : nullptr;
            default:
                return readNumber();
        }
    }

    RefPtr<Value> readArray(int depth) {
        ++p_;
        auto array = Value::makeArray();
        skipSpace();
        if (take(']')) return array;
        for (;;) {
            RefPtr<Value> element = readValue(depth);
            if (!element) return nullptr;
            array->append(std::move(element));
            skipSpace();
            if (take(']')) return array;
            if (!take(',')) return nullptr;
            skipSpace();
        }
    }

    RefPtr<Value> readObject(int depth) {
        ++p_;
        auto dict = Value::makeDictionary();
        skipSpace();
        if (take('}')) return dict;
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !readString(key)) return nullptr;
            skipSpace();
            if (!take(':')) return nullptr;
            skipSpace();
            RefPtr<Value> element = readValue(depth);
            if (!element) return nullptr;
            dict->set(key, std::move(element));
            skipSpace();
            if (take('}')) return dict;
            if (!take(',')) return nullptr;
            skipSpace();
        }
    }

    bool readString(std::string& out) {
        ++p_;
        out.clear();
        for (;;) {
            const char* run = p_;
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
            out.append(run, p_);
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
            if (*p_++ == '"') return true;
            if (p_ == end_) return false;
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;  // \u escapes and anything unknown
            }
        }
    }

    RefPtr<Value> readNumber() {
        const char* start = p_;
        take('-');
        const char* digits = p_;
        if (take('0')) {
            if (p_ < end_ && isDigit(*p_)) return nullptr;
        } else if (!skipDigits()) {
            return nullptr;
        }
        const long integerDigits = long(p_ - digits);
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!skipDigits()) return nullptr;
        }
        if (take('e') || take('E')) {
            whole = false;
            if (!take('+')) take('-');
            if (!skipDigits()) return nullptr;
        }
        const long length = long(p_ - start);
        if (length > kMaxNumberLength) return nullptr;
        if (whole && integerDigits <= kExactDigits) {
            int64_t n = 0;
            for (const char* d = digits; d < p_; ++d) n = n * 10 + (*d - '0');
            return Value::makeInteger(*start == '-' ? -n : n);
        }
        char buffer[kMaxNumberLength + 1];
        std::memcpy(buffer, start, size_t(length));
        buffer[length] = '\0';
        return Value::makeInteger(truncated(std::strtod(buffer, nullptr)));
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    bool skipDigits() {
        const char* from = p_;
        while (p_ < end_ && isDigit(*p_)) ++p_;
        return p_ > from;
    }

    const char* p_;
    const char* end_;
};

std::string describeError(const std::string& text, const char* where) {
    if (!where || where < text.data() || where > text.data() + text.size()) return "not valid JSON";
    size_t offset = size_t(where - text.data());
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    if (offset >= text.size())
        return "not valid JSON: the text ends early (line " + std::to_string(line) + ")";
    // The excerpt stays on the error's line and shows no control bytes, so the message is one line.
    std::string excerpt = text.substr(offset, std::min(text.find('\n', offset), offset + 16) - offset);
    for (char& c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
           " near \"" + excerpt + "\"";
}

}  // namespace

RefPtr<Value> Json::parse(const std::string& text, std::string* error) {
    if (RefPtr<Value> value = DirectReader(text).read()) return value;
    const char* end = nullptr;
    // The length counts the string's terminator: that is where cJSON checks for trailing text.
    cJSON* root = cJSON_ParseWithLengthOpts(text.c_str(), text.size() + 1, &end, true);
    if (root && end != text.data() + text.size()) {
        cJSON_Delete(root);
        root = nullptr;  // a NUL inside the text hid what follows it
    }
    if (!root) {
        if (error) *error = describeError(text, end);
        return nullptr;
    }
    RefPtr<Value> value = convert(root);
    cJSON_Delete(root);
    if (!value) {
        if (error) *error = "the text holds no value this reader keeps";
        return nullptr;
    }
    return value;
}

}  // namespace vorn
