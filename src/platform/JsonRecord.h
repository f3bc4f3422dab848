#pragma once
// Reading downloaded JSON documents into records. The parse refuses nesting
// deeper than 64 levels (checked in one pass before anything is built); a RecordReader fills a record's fields by key name, ignores
// unknown keys, keeps the defaults of absent ones and refuses a value of the
// wrong type. Documents are only ever read in place: never copied whole or
// serialised again (both recurse). Failures throw JsonRecordError.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace tw {

class JsonRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kJsonMaxDepth = 64;

// Parses a downloaded document; syntax errors, bad UTF-8 and nesting
// deeper than `maxDepth` throw JsonRecordError.
// The deepest nesting of arrays and objects in `text`, counted in one pass
// outside strings; it stops counting once past `limit`.
inline int JsonNesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

inline Json ParseJsonDocument(std::string_view text, int maxDepth = kJsonMaxDepth) {
    // The depth is checked before parsing, in one pass: a parser callback
    // that checks it as it goes makes the parse quadratic in the rows.
    if (JsonNesting(text, maxDepth) > maxDepth) {
        throw JsonRecordError("document nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonRecordError(std::string("not a JSON document: ") + e.what());
    }
}

template <class R>
class RecordReader {
public:
    RecordReader& Text(std::string key, std::string R::*field) {
        fields_.push_back({std::move(key), [field](const Json& v, R& r, const std::string& at) {
                               if (!v.is_string()) Wrong(at, "text");
                               r.*field = v.get_ref<const std::string&>();
                           }});
        return *this;
    }
    RecordReader& Int(std::string key, int R::*field) {
        fields_.push_back({std::move(key), [field](const Json& v, R& r, const std::string& at) {
                               if (!v.is_number_integer()) Wrong(at, "a whole number");
                               const bool fits = v.is_number_unsigned()
                                                     ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                     : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                           v.get<std::int64_t>() <= std::numeric_limits<int>::max();
                               if (!fits) Wrong(at, "a 32-bit whole number");
                               r.*field = static_cast<int>(v.get<std::int64_t>());
                           }});
        return *this;
    }
    RecordReader& Flag(std::string key, bool R::*field) {
        fields_.push_back({std::move(key), [field](const Json& v, R& r, const std::string& at) {
                               if (!v.is_boolean()) Wrong(at, "true or false");
                               r.*field = v.get<bool>();
                           }});
        return *this;
    }
    // A list of records, each read by `rows`.
    template <class E>
    RecordReader& List(std::string key, std::vector<E> R::*field, RecordReader<E> rows) {
        fields_.push_back({std::move(key), [field, rows = std::move(rows)](const Json& v, R& r, const std::string& at) {
                               if (!v.is_array()) Wrong(at, "a list");
                               std::vector<E> out;
                               out.reserve(v.size());
                               for (std::size_t i = 0; i < v.size(); ++i) {
                                   E row{};
                                   rows.Fill(v[i], row, at + "[" + std::to_string(i) + "]");
                                   out.push_back(std::move(row));
                               }
                               r.*field = std::move(out);
                           }});
        return *this;
    }

    // Fills `record` from the object `json`; `at` names it in errors.
    void Fill(const Json& json, R& record, const std::string& at = "$") const {
        if (!json.is_object()) Wrong(at, "an object");
        for (const auto& f : fields_) {
            auto it = json.find(f.key);
            if (it != json.end()) f.read(*it, record, at + "." + f.key);
        }
    }
    R Read(const Json& json) const {
        R record{};
        Fill(json, record);
        return record;
    }

private:
    [[noreturn]] static void Wrong(const std::string& at, const char* want) {
        throw JsonRecordError(at + ": must be " + want);
    }
    struct Field {
        std::string key;
        std::function<void(const Json&, R&, const std::string&)> read;
    };
    std::vector<Field> fields_;
};

}  // namespace tw
