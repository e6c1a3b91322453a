#include "engine/base/Json.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
