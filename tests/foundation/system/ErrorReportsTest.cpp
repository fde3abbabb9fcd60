// Error answers of the JavaScript side: recognition, the report text, and
// the box it is shown in.
#include "foundation/system/ErrorReports.h"

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using nlohmann::json;

TEST(ErrorReportsTest, RecognisesErrorObjects) {
  EXPECT_TRUE(HasBrenikError(json::parse(R"({"brenikError": true})")));
  EXPECT_TRUE(HasBrenikError(json::parse(R"({"brenikError": 2})")));
  EXPECT_TRUE(HasBrenikError(json::parse(R"({"brenikError": -1, "message": "m"})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"({"brenikError": false})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"({"brenikError": 0})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"({"brenikError": "true"})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"({"brenikError": 1.5})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"({"message": "m"})")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"([{"brenikError": true}])")));
  EXPECT_FALSE(HasBrenikError(json::parse(R"("brenikError")")));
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
