/*
 * Builds and reads a tree of typed values. Arrays and dictionaries both keep their children in
 * elements_; a dictionary adds index_, from key to position, and keys_, in the same order as
 * elements_. Reading with the wrong type, index or key gives a fallback, a null pointer or the
 * shared missing value, so look-ups can be chained without checks. Writing to the wrong type is
 * logged and ignored.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace vorn {

RefPtr<Value> Value::makeNull() {
    return make<Value>();
}

RefPtr<Value> Value::makeInteger(int64_t v) {
    auto value = make<Value>();
    value->type_ = Type::Integer;
    value->integer_ = v;
    return value;
}

RefPtr<Value> Value::makeString(std::string s) {
    auto value = make<Value>();
    value->type_ = Type::String;
    value->string_ = std::move(s);
    return value;
}

RefPtr<Value> Value::makeArray() {
    auto value = make<Value>();
    value->type_ = Type::Array;
    return value;
}

RefPtr<Value> Value::makeDictionary() {
    auto value = make<Value>();
    value->type_ = Type::Dictionary;
    return value;
}

const Value& Value::missing() {
    // Held forever with one reference, so no RefPtr taken of it can ever free it.
    static Value* null = [] {
        auto* v = new Value();
        v->retain();
        return v;
    }();
    return *null;
}

int Value::asInt(int fallback) const {
    if (!isInteger()) return fallback;
    // Saturates instead of wrapping: with a 32-bit int, 3000000000 reads as 2147483647.
    return int(
        std::clamp<int64_t>(integer_, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

size_t Value::size() const {
    return isArray() || isDictionary() ? elements_.size() : 0;
}

const Value& Value::at(size_t index) const {
    if (!isArray() || index >= elements_.size()) return missing();
    return *elements_[index];
}

const Value& Value::get(const std::string& key) const {
    if (!isDictionary()) return missing();
    auto it = index_.find(key);
    return it == index_.end() ? missing() : *elements_[it->second];
}

bool Value::has(const std::string& key) const {
    return isDictionary() && index_.count(key) > 0;
}

// Unlike at(), tells an absent element (null pointer) from a stored null value.
RefPtr<Value> Value::childAt(size_t index) const {
    if (!isArray() || index >= elements_.size()) return nullptr;
    return elements_[index];
}

RefPtr<Value> Value::child(const std::string& key) const {
    if (!isDictionary()) return nullptr;
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : elements_[it->second];
}

std::vector<std::string> Value::keys() const {
    return isDictionary() ? keys_ : std::vector<std::string>();
}

void Value::append(RefPtr<Value> element) {
    if (!isArray()) {
        log("value: append on a value that is not an array ignored");
        return;
    }
    // No null pointer enters elements_, which is why at() and get() dereference without a check.
    elements_.push_back(element ? std::move(element) : makeNull());
}

void Value::set(const std::string& key, RefPtr<Value> element) {
    if (!isDictionary()) {
        log("value: set(\"%s\") on a value that is not a dictionary ignored", key.c_str());
        return;
    }
    if (!element) element = makeNull();
    // The size before the push is the position the new element will take. For a key already there
    // emplace changes nothing, and the element is replaced in place: setting a, b, then a again
    // leaves the keys a, b with a's new value at position 0.
    auto [it, added] = index_.emplace(key, elements_.size());
    if (added) {
        elements_.push_back(std::move(element));
        keys_.push_back(key);
    } else {
        elements_[it->second] = std::move(element);
    }
}

}  // namespace vorn
