#pragma once
// A tree of dictionaries (keyed by text, in insertion order), arrays, strings, integers and nulls: what
// a parsed level file is. Reading never fails: a wrong type answers the caller's default, and a missing
// element or key answers a shared null value, so lookups chain (level.get("pieces").at(3).asInt()).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace vorn {

class Value : public Ref {
  public:
    enum class Type : uint8_t { Null, Integer, String, Array, Dictionary };

    Value() = default;
    static RefPtr<Value> makeNull();
    static RefPtr<Value> makeInteger(int64_t v);
    static RefPtr<Value> makeString(std::string s);
    static RefPtr<Value> makeArray();
    static RefPtr<Value> makeDictionary();
    // The null that missing elements answer; shared and never modified.
    static const Value& missing();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // An integer outside the range of int answers the nearest int.
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const { return isInteger() ? integer_ : fallback; }
    // Non-zero integers are true.
    bool asBool(bool fallback = false) const { return isInteger() ? integer_ != 0 : fallback; }
    std::string asString(const std::string& fallback = {}) const { return isString() ? string_ : fallback; }

    // Elements of an array or entries of a dictionary; 0 for anything else.
    size_t size() const;
    const Value& at(size_t index) const;
    const Value& get(const std::string& key) const;
    bool has(const std::string& key) const;
    // The same element as a reference another owner can keep (null when missing).
    RefPtr<Value> childAt(size_t index) const;
    RefPtr<Value> child(const std::string& key) const;
    // Dictionary keys in insertion order.
    std::vector<std::string> keys() const;

    // ---- building (arrays and dictionaries only; other types log and ignore) ----
    void append(RefPtr<Value> element);
    // Setting a key again replaces its value in place.
    void set(const std::string& key, RefPtr<Value> element);

  private:
    Type type_ = Type::Null;
    int64_t integer_ = 0;
    std::string string_;
    std::vector<RefPtr<Value>> elements_;
    std::vector<std::string> keys_;  // parallel to elements_ for dictionaries
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace vorn
