// SPDX-License-Identifier: GPL-3.0-or-later
// The JUnit report: counts, one test case per expectation with its outcome,
// and texts escaped so any received byte keeps the document well-formed.
#include <QDomDocument>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/junit_report.h"

namespace {

using Outcome = run::ExpectationResult::Outcome;

// Builds reports with run::JUnitReport from lists of expectation results and reads them back
// through QDomDocument, so the checks see what an XML reader would see and not the raw escapes.
// The tests cover the counts and name of the suite, the element that each outcome puts into its
// test case, and where the message and details go. The run program's tests read the same structure
// from the files it writes.
TEST(JUnitReport, OneCasePerExpectationWithItsOutcome) {
  const std::vector<run::ExpectationResult> results = {
      {.line = 2, .source = "expect OK", .outcome = Outcome::Met, .ms = 12},
      {.line = 4,
       .source = "expect /VER <\"x\">/",
       .outcome = Outcome::NotMet,
       .ms = 2001,
       .message = "не дождались & всё",
       .details = std::string("текст: A\x01Б")},
      {.line = 7, .source = "expecthex 06", .outcome = Outcome::NotRun},
  };
  const std::string xml = run::JUnitReport("check.srv", results, 2345);
  QDomDocument document;
  QString error;
  // Nothing below means anything if the document does not parse, so the test stops here and shows
  // the parser's error with the XML.
  ASSERT_TRUE(document.setContent(QByteArray::fromStdString(xml), &error))
      << error.toStdString() << "\n" << xml;
  const QDomElement suite = document.documentElement().firstChildElement("testsuite");
  EXPECT_EQ(suite.attribute("name"), "check.srv");
  EXPECT_EQ(suite.attribute("tests"), "3");
  // An expectation that was not met counts as a failure and an aborted one as an error, so the two
  // totals stay apart.
  EXPECT_EQ(suite.attribute("failures"), "1");
  EXPECT_EQ(suite.attribute("skipped"), "1");
  EXPECT_EQ(suite.attribute("errors"), "0");
  // Milliseconds are written as seconds with three decimals: 2345 becomes "2.345", and the 12 of
  // the first case "0.012".
  EXPECT_EQ(suite.attribute("time"), "2.345");
  const QDomNodeList cases = suite.elementsByTagName("testcase");
  ASSERT_EQ(cases.size(), 3);
  EXPECT_EQ(cases.at(0).toElement().attribute("name"), "line 2: expect OK");
  EXPECT_EQ(cases.at(0).toElement().attribute("time"), "0.012");
  // A met expectation has no child element at all. ReportCases in the run program's tests reads a
  // case without a child as "met".
  EXPECT_TRUE(cases.at(0).firstChildElement().isNull());
  const QDomElement failure = cases.at(1).firstChildElement("failure");
  EXPECT_EQ(cases.at(1).toElement().attribute("name"), "line 4: expect /VER <\"x\">/");
  EXPECT_EQ(failure.attribute("message"), "не дождались & всё");
  // The details of a failure are its element text. U+0001 is forbidden in XML 1.0 even as a
  // character reference, so it cannot be escaped and arrives as U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(failure.text(), QString::fromUtf8("текст: A\xEF\xBF\xBDБ"));
  EXPECT_FALSE(cases.at(2).firstChildElement("skipped").isNull());
}

TEST(JUnitReport, AnAbortedExpectationIsAnError) {
  const std::string xml = run::JUnitReport(
      "s", {{.line = 1, .source = "expect X", .outcome = Outcome::Aborted, .message = "прервано"}},
      5);
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QByteArray::fromStdString(xml)));
  const QDomElement suite = document.documentElement().firstChildElement("testsuite");
  EXPECT_EQ(suite.attribute("errors"), "1");
  EXPECT_EQ(suite.elementsByTagName("error").at(0).toElement().attribute("message"), "прервано");
}

// A script line or a device's bytes may hold what XML 1.0 forbids (U+FFFF,
// U+FFFE, controls) or what is no UTF-8 at all: the report still parses,
// each such character or byte one U+FFFD, the rest kept.
TEST(JUnitReport, EveryReportParses) {
  const struct {
    // Bytes that are no UTF-8 are replaced one by one. In "\xFF\xC3(" FF can never occur, and C3
    // opens a two-byte character that "(" does not continue, so two U+FFFD come out and the "("
    // stays. The cut-off E2 82 also gives two, while the complete four-byte F0 9F 99 82 passes
    // unchanged.
    std::string text;
    // The text expected after parsing, with U+FFFD already in place.
    QString kept;
  } cases[] = {
      {"expect A\xEF\xBF\xBF"
       "B",
       QString::fromUtf8("expect A\xEF\xBF\xBD"
                         "B")},
      {"expect A\xEF\xBF\xBE"
       "B",
       QString::fromUtf8("expect A\xEF\xBF\xBD"
                         "B")},
      {"expect A\x0B\x1F<B", QString::fromUtf8("expect A\xEF\xBF\xBD\xEF\xBF\xBD<B")},
      {"expect \xFF\xC3(Ж", QString::fromUtf8("expect \xEF\xBF\xBD\xEF\xBF\xBD(Ж")},
      {"expect \xF0\x9F\x99\x82 \xE2\x82",
       QString::fromUtf8("expect \xF0\x9F\x99\x82 \xEF\xBF\xBD\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    // The same text serves as suite name, source, message and details, so attribute values and
    // element text are both put to the test.
    const std::string xml = run::JUnitReport(c.text,
                                             {{.line = 3,
                                               .source = c.text,
                                               .outcome = Outcome::Aborted,
                                               .message = c.text,
                                               .details = c.text}},
                                             1);
    QDomDocument document;
    QString error;
    ASSERT_TRUE(document.setContent(QByteArray::fromStdString(xml), &error))
        << error.toStdString() << "\n"
        << xml;
    const QDomElement testCase = document.elementsByTagName("testcase").at(0).toElement();
    EXPECT_EQ(testCase.attribute("name"), "line 3: " + c.kept);
    // An aborted case carries its message in the error element and its details in system-out. The
    // error has to come first, since ReportCases takes the tag of the first child as the outcome.
    EXPECT_EQ(testCase.firstChildElement("error").attribute("message"), c.kept);
    EXPECT_EQ(testCase.firstChildElement("system-out").text(), c.kept);
  }
}

// What broke a run off is an error with the bytes received last; a case of
// no script line (the port's opening) is named by its text alone.
TEST(JUnitReport, ABrokenRunIsAnErrorWithWhatCameLast) {
  const std::string xml =
      run::JUnitReport("s",
                       {{.line = 0,
                         .source = "открытие порта /dev/ttyUSB9",
                         .outcome = Outcome::Aborted,
                         .message = "Такого устройства нет",
                         .details = "ничего не принято"},
                        {.line = 2, .source = "expect OK", .outcome = Outcome::NotRun}},
                       5);
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QByteArray::fromStdString(xml))) << xml;
  const QDomElement suite = document.documentElement().firstChildElement("testsuite");
  // Only the entry that broke the run off is an error; the expectation never reached counts as
  // skipped, so the totals tell the two apart.
  EXPECT_EQ(suite.attribute("errors"), "1");
  EXPECT_EQ(suite.attribute("skipped"), "1");
  const QDomElement first = suite.elementsByTagName("testcase").at(0).toElement();
  EXPECT_EQ(first.attribute("name"), "открытие порта /dev/ttyUSB9");
  EXPECT_EQ(first.firstChildElement("system-out").text(), "ничего не принято");
}

}  // namespace
