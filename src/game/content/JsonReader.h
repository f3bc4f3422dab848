#pragma once
// A position inside a parsed content file. Every typed read either returns
// the value or throws ContentError naming the file, the JSON path and the
// requirement, so the loaders state rules instead of re-checking types.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Enums.h"
#include "platform/Assets.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

class JsonReader {
public:
    // The document root; its path is "$". The file name and the document
    // must outlive every reader made from this one.
    JsonReader(const std::string& file, const tw::Json& root);

    const std::string& path() const { return path_; }
    const tw::Json& json() const { return *node_; }

    // A field of this object; a missing field fails at the field's path.
    JsonReader Field(std::string_view key) const;
    std::optional<JsonReader> OptionalField(std::string_view key) const;
    // The entries of this list, at least `minimum` of them.
    std::vector<JsonReader> Items(std::size_t minimum = 0) const;

    std::string Text() const;
    std::string NonEmptyText() const;
    tw::Sprite Picture() const;
    bool Flag() const;
    int Int() const;
    int IntAtLeast(int minimum) const;
    int IntGreaterThan(int bound) const;
    float Number() const;
    float NumberAtLeast(float minimum) const;
    float NumberInRange(float minimum, float maximum) const;
    // A list of three numbers.
    tw::Vec3 Vector() const;
    float NumberGreaterThan(float bound) const;

    template <class E>
    E Enum() const {
        if (node_->is_string()) {
            if (auto value = FromString<E>(node_->get_ref<const std::string&>())) {
                return *value;
            }
        }
        Fail("must be one of " + EnumNameList<E>());
    }

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    JsonReader(const JsonReader& parent, const tw::Json& node, std::string path);
    std::string ChildPath(std::string_view key) const;
    void RequireObject() const;
    std::optional<int> AsInt() const;
    std::optional<float> AsNumber() const;

    const std::string* file_;
    const tw::Json* node_;
    std::string path_;
};

// Reads and parses one content file; a missing file or a syntax error is a
// ContentError at "$".
tw::Json ParseContentFile(const tw::Assets& assets, const std::string& file);

// A bound in a message: "0", "1", "0.5".
std::string FormatBound(double value);
