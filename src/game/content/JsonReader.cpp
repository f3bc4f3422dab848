/*
 * Wraps a node of a parsed JSON document together with its file name and path, so that a failed
 * read can say exactly where it went wrong. Field, OptionalField and Items derive child readers
 * whose paths grow on the way down, and the typed reads end the chain with a plain value. The
 * integer reads share AsInt and the float reads share AsNumber: both return nothing for a wrong
 * type, leaving the wording to the caller, but throw by themselves when the number does not fit.
 */
#include "game/content/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

JsonReader::JsonReader(const std::string& file, const tw::Json& root) : file_(&file), node_(&root), path_("$") {}

// A child copies the parent's file pointer, not a link to the parent, so it may outlive the reader
// it came from.
JsonReader::JsonReader(const JsonReader& parent, const tw::Json& node, std::string path)
    : file_(parent.file_), node_(&node), path_(std::move(path)) {}

void JsonReader::Fail(const std::string& problem) const { throw ContentError(*file_, path_, problem); }

std::string JsonReader::ChildPath(std::string_view key) const {
    // The root's "$" is dropped from longer paths: "levels" at the top, then "levels[0].bounds"
    // further down.
    return path_ == "$" ? std::string(key) : path_ + "." + std::string(key);
}

void JsonReader::RequireObject() const {
    if (!node_->is_object()) {
        Fail("must be an object");
    }
}

std::optional<JsonReader> JsonReader::OptionalField(std::string_view key) const {
    RequireObject();
    auto it = node_->find(key);
    if (it == node_->end()) {
        return std::nullopt;
    }
    // A key whose value is null still counts as present; the typed read that follows rejects it.
    return JsonReader(*this, *it, ChildPath(key));
}

JsonReader JsonReader::Field(std::string_view key) const {
    if (auto field = OptionalField(key)) {
        return *field;
    }
    // A missing key has no node, so this temporary borrows the object's own node merely to carry
    // the child's path into the error.
    JsonReader(*this, *node_, ChildPath(key)).Fail("is missing");
}

std::vector<JsonReader> JsonReader::Items(std::size_t minimum) const {
    // The array test is needed beside the size, because an object also has a size: its number of
    // members.
    if (!node_->is_array() || node_->size() < minimum) {
        if (minimum == 0) {
            Fail("must be a list");
        }
        Fail("must be a list with at least " + std::to_string(minimum) + (minimum == 1 ? " entry" : " entries"));
    }
    std::vector<JsonReader> items;
    items.reserve(node_->size());
    for (std::size_t i = 0; i < node_->size(); ++i) {
        items.push_back(JsonReader(*this, (*node_)[i], path_ + "[" + std::to_string(i) + "]"));
    }
    return items;
}

std::string JsonReader::Text() const {
    if (!node_->is_string()) {
        Fail("must be a text");
    }
    return node_->get<std::string>();
}

std::string JsonReader::NonEmptyText() const {
    // The type is tested first because get_ref on a non-string throws the library's own error,
    // which lacks the file and path.
    if (!node_->is_string() || node_->get_ref<const std::string&>().empty()) {
        Fail("must be a non-empty text");
    }
    return node_->get<std::string>();
}

tw::Sprite JsonReader::Picture() const {
    if (!node_->is_string() || node_->get_ref<const std::string&>().empty()) {
        Fail("must be a picture name");
    }
    return tw::Sprite{node_->get<std::string>()};
}

bool JsonReader::Flag() const {
    if (!node_->is_boolean()) {
        Fail("must be true or false");
    }
    return node_->get<bool>();
}

std::optional<int> JsonReader::AsInt() const {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // The library reports unsigned numbers as integers too, so this case must come first:
    // 18446744073709551615 read as int64 would become -1 and pass the range check below.
    if (node_->is_number_unsigned()) {
        auto value = node_->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            Fail("must be a 32-bit integer");
        }
        return static_cast<int>(value);
    }
    if (node_->is_number_integer()) {
        auto value = node_->get<std::int64_t>();
        if (value < low || value > high) {
            Fail("must be a 32-bit integer");
        }
        return static_cast<int>(value);
    }
    // A number written as 3.0 is stored as floating point and also ends here, so it is refused as
    // an integer.
    return std::nullopt;
}

int JsonReader::Int() const {
    auto value = AsInt();
    if (!value) {
        Fail("must be an integer");
    }
    return *value;
}

int JsonReader::IntAtLeast(int minimum) const {
    auto value = AsInt();
    if (!value || *value < minimum) {
        Fail("must be an integer of at least " + std::to_string(minimum));
    }
    return *value;
}

int JsonReader::IntGreaterThan(int bound) const {
    auto value = AsInt();
    if (!value || *value <= bound) {
        Fail("must be an integer greater than " + std::to_string(bound));
    }
    return *value;
}

std::optional<float> JsonReader::AsNumber() const {
    if (!node_->is_number()) {
        return std::nullopt;
    }
    double value = node_->get<double>();
    // Checked while still a double, since casting a value beyond float's range is undefined; 1e39
    // is a finite double but exceeds FLT_MAX.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        Fail("must be a number within the 32-bit float range");
    }
    return static_cast<float>(value);
}

float JsonReader::Number() const {
    auto value = AsNumber();
    if (!value) Fail("must be a number");
    return *value;
}

float JsonReader::NumberInRange(float minimum, float maximum) const {
    auto value = AsNumber();
    // Compares after rounding to float, so 0.05 in a file meets a minimum of 0.05f; as a double it
    // would fall just below it.
    if (!value || !(*value >= minimum && *value <= maximum)) {
        Fail("must be a number from " + FormatBound(minimum) + " to " + FormatBound(maximum));
    }
    return *value;
}

tw::Vec3 JsonReader::Vector() const {
    // Items(3) only sets a lower limit, so a fourth entry has to be refused here.
    if (!node_->is_array() || node_->size() != 3) Fail("must be a list of three numbers");
    std::vector<JsonReader> items = Items(3);
    return {items[0].Number(), items[1].Number(), items[2].Number()};
}

float JsonReader::NumberAtLeast(float minimum) const {
    auto value = AsNumber();
    if (!value || !(*value >= minimum)) {
        Fail("must be a number of at least " + FormatBound(minimum));
    }
    return *value;
}

float JsonReader::NumberGreaterThan(float bound) const {
    auto value = AsNumber();
    if (!value || !(*value > bound)) {
        Fail("must be a number greater than " + FormatBound(bound));
    }
    return *value;
}

std::string FormatBound(double value) {
    std::ostringstream out;
    // The stream's default six significant digits print 0.05f as "0.05", hiding the digits that
    // widening to double exposes.
    out << value;
    return out.str();
}

tw::Json ParseContentFile(const tw::Assets& assets, const std::string& file) {
    std::optional<std::string> text = assets.ReadText(file);
    if (!text) throw ContentError(file, "$", "file is missing");
    try {
        return tw::Json::parse(*text);
    } catch (const tw::Json::exception& error) {
        // Syntax errors and numbers out of a double's range ("1e999") alike;
        // the library's "[json.exception.…] " tag says nothing to an author.
        std::string what = error.what();
        // rfind at position 0 is a prefix test, so only a message that starts with the tag is cut,
        // up to and including "] ".
        if (auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) {
            what.erase(0, tag + 2);
        }
        throw ContentError(file, "$", what);
    }
}
