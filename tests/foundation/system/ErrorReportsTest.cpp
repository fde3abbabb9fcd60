// Error answers of the JavaScript side: recognition, the report text, and
// the box it is shown in.
#include "foundation/system/ErrorReports.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using nlohmann::json;

// The member counts as a boolean or an integer; every other type, and any
// value that is not an object, is no error report.
TEST(ErrorReportsTest, RecognisesErrorObjects) {
  struct Case {
    const char* json;
    bool expected;
  };
  const Case cases[] = {
      {R"({"brenikError": true})", true},
      {R"({"brenikError": 1})", true},
      {R"({"brenikError": 2})", true},
      {R"({"brenikError": -1, "message": "m"})", true},
      {R"({"brenikError": 18446744073709551615})", true},  // unsigned, beyond the signed range
      {R"({"title": "T", "brenikError": 1, "message": "m"})", true},
      {R"({"brenikError": false})", false},
      {R"({"brenikError": 0})", false},
      {R"({"brenikError": -0})", false},
      {R"({"brenikError": "true"})", false},
      {R"({"brenikError": "1"})", false},
      {R"({"brenikError": ""})", false},
      {R"({"brenikError": 1.5})", false},
      {R"({"brenikError": 1.0})", false},
      {R"({"brenikError": null})", false},
      {R"({"brenikError": {}})", false},
      {R"({"brenikError": [true]})", false},
      {R"({"message": "m"})", false},
      {R"({"BrenikError": true})", false},
      {R"({})", false},
      {R"([{"brenikError": true}])", false},
      {R"([])", false},
      {R"("brenikError")", false},
      {R"(1)", false},
      {R"(true)", false},
      {R"(null)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasBrenikError(json::parse(c.json)), c.expected) << c.json;
}

TEST(ErrorReportsTest, ReportTexts) {
  CString message, title = u"Default";
  ASSERT_TRUE(FormatErrorReport(json::parse(R"({"brenikError": true, "title": "T", "message": "M"})"), message, title));
  EXPECT_EQ(title, u"T");
  EXPECT_EQ(message, u"M");

  ASSERT_TRUE(FormatErrorReport(
      json::parse(R"({"message": "Failed", "source": ["a", "", "b"], "stack": "at x\nat y", "notes": "Try again."})"),
      message, title));
  EXPECT_EQ(title, u"");  // no title of its own: empty, whatever came before
  EXPECT_EQ(message, u"Failed\r\n\r\nError from:\r\n- a\r\n- b\r\n\r\nstack:\r\nat x\nat y\r\n\r\nTry again.");

  ASSERT_TRUE(FormatErrorReport(json::parse(R"({"message": 42, "title": {"k": "v\"q"}})"), message, title));
  EXPECT_EQ(message, u"42");
  EXPECT_EQ(title, u"{\"k\":\"v\"q\"}");

  title = u"kept";
  ASSERT_TRUE(FormatErrorReport(json::parse(R"("plain answer")"), message, title));
  EXPECT_EQ(message, u"plain answer");
  EXPECT_EQ(title, u"kept");

  message = u"unchanged";
  for (const char* other : {"42", "[1,2]", "true", "null"}) {
    EXPECT_FALSE(FormatErrorReport(json::parse(other), message, title)) << other;
    EXPECT_EQ(message, u"unchanged");
    EXPECT_EQ(title, u"kept");
  }
}

TEST(ErrorReportsTest, ShownInABoxUnlessTheThreadIsBusy) {
  platform::ScriptedMessageBoxDriver boxes;
  std::vector<std::string> events;
  SetErrorReportHooks({[] { return false; }, [&] { events.push_back("progress closed"); }});

  ShowErrorReport(json::parse(R"({"brenikError": true, "message": "Broken"})"), u"Page designer");
  ShowErrorReport(json::parse("42"), u"Page designer");
  ShowErrorReport(json::parse(R"("text answer")"), u"Page designer");
  ASSERT_EQ(boxes.CallCount(), 3u);
  auto calls = boxes.Calls();
  EXPECT_EQ(calls[0].caption, u"");  // the object has no title
  EXPECT_EQ(calls[0].text, u"Broken");
  EXPECT_EQ(calls[1].caption, u"Page designer");
  EXPECT_EQ(calls[1].text, u"42");
  EXPECT_EQ(calls[2].caption, u"Page designer");
  EXPECT_EQ(calls[2].text, u"text answer");
  EXPECT_EQ(events.size(), 3u);

  SetErrorReportHooks({[] { return true; }, [&] { events.push_back("progress closed"); }});
  ShowErrorReport(json::parse(R"({"message": "not now"})"), u"T");
  EXPECT_EQ(boxes.CallCount(), 3u);
  EXPECT_EQ(events.size(), 3u);
  SetErrorReportHooks({});
}

}  // namespace
