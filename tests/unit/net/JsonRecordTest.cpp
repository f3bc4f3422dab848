// Downloaded documents: fields by key name, defaults for absent keys, wrong
// types refused, and a nesting limit that holds before anything deep is
// built.
#include <gtest/gtest.h>

#include "platform/JsonRecord.h"

namespace tw {
namespace {

// The defaults differ from what the first test's document supplies, so a field left alone by the
// reader shows up: an empty object reads back as 7, "default" and false.
struct Row {
    int version = 7;
    std::string appId = "default";
    bool on = false;
};
struct Doc {
    std::vector<Row> rows;
};

// Parsing and field mapping are separate stages. Broken text stops in ParseJsonDocument, while a
// well-formed value of the wrong type stops in doc.Read, and callers see JsonRecordError for both.
Doc Read(const std::string& text) {
    RecordReader<Row> row;
    row.Int("version", &Row::version).Text("appId", &Row::appId).Flag("on", &Row::on);
    RecordReader<Doc> doc;
    doc.List("rows", &Doc::rows, row);
    const Json json = ParseJsonDocument(text);
    return doc.Read(json);
}

TEST(JsonRecordTest, FieldsByNameDefaultsAndUnknownKeys) {
    const Doc d = Read(R"({"rows": [{"appId": "a", "version": 3, "on": true, "extra": [1, {"x": 2}]}, {}],
                          "other": "ignored"})");
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].version, 3);
    EXPECT_EQ(d.rows[0].appId, "a");
    EXPECT_TRUE(d.rows[0].on);
    EXPECT_EQ(d.rows[1].version, 7);
    EXPECT_EQ(d.rows[1].appId, "default");
    EXPECT_TRUE(Read("{}").rows.empty());
}

TEST(JsonRecordTest, WrongTypesAndBadDocumentsAreRefused) {
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, and -2147483649 is one below the
    // smallest 32-bit int. A null is refused as a wrong type, not treated as an absent key.
    const char* bad[] = {
        R"({"rows": [{"version": "3"}]})",
        R"({"rows": [{"version": 3.5}]})",
        R"({"rows": [{"version": 4294967296}]})",
        R"({"rows": [{"version": -2147483649}]})",
        R"({"rows": [{"appId": 5}]})",
        R"({"rows": [{"appId": null}]})",
        R"({"rows": [{"on": "true"}]})",
        R"({"rows": {"appId": "a"}})",
        R"({"rows": ["a"]})",
        R"([])",
        R"("text")",
        R"({"rows": [)",
        "",
        "{\"rows\": [{\"appId\": \"\xff\xfe\"}]}",
        "{\"rows\": []} trailing",
    };
    for (const char* text : bad) EXPECT_THROW(Read(text), JsonRecordError) << text;
}

TEST(JsonRecordTest, NestingLimit) {
    // Builds balanced arrays, so nested(3) is [[[]]] and only the depth can be at fault.
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    EXPECT_NO_THROW(ParseJsonDocument(nested(64)));
    EXPECT_THROW(ParseJsonDocument(nested(65)), JsonRecordError);
    EXPECT_THROW(ParseJsonDocument(nested(1'000'000)), JsonRecordError);
    std::string objects;
    // Objects count towards the limit as arrays do: this opens 100 of them around a single 1.
    for (int i = 0; i < 100; ++i) objects += "{\"a\":";
    objects += "1" + std::string(100, '}');
    EXPECT_THROW(ParseJsonDocument(objects), JsonRecordError);
    // Brackets inside texts (escaped quotes too) are not nesting.
    const std::string inText = "{\"a\": \"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}";
    EXPECT_NO_THROW(ParseJsonDocument(inText));
    // Many shallow rows are fine, however many.
    std::string rows = "[";
    // The first row has no leading comma. Depth stays at two throughout, so the limit measures
    // depth and not the number of brackets.
    for (int i = 0; i < 100'000; ++i) rows += i ? ",{}" : "{}";
    EXPECT_EQ(ParseJsonDocument(rows + "]").size(), 100'000u);
}

}  // namespace
}  // namespace tw
