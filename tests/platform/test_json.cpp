/*
 * Checks that JSON text either parses into a readable document or gives an empty result with
 * exactly one log line naming its source.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include "support/data_log_capture.h"

namespace engine {
namespace {

TEST(ParseJson, ReadsAValidDocument) {
  const auto document = ParseJson(R"({"pictures": [{"name": "cat", "index": 3}]})");
  ASSERT_TRUE(document);
  EXPECT_EQ((*document)["pictures"][0]["index"].get<int>(), 3);
}

TEST(ParseJson, BrokenDocumentsAnswerNothingWithOneLine) {
  for (std::string_view text : {"", "{", "{\"a\": }", "[1, 2,]", "<html></html>", "{\"a\": 1} trailing"}) {
    SCOPED_TRACE(text);
    // A fresh capture for each text keeps earlier failures out of the count.
    tests::LogCapture log;
    EXPECT_FALSE(ParseJson(text, "catalogue"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("catalogue"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
