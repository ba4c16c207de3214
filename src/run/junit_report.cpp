// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/junit_report.h"

#include <cstdio>
#include <optional>

#include "core/utf8.h"

namespace run {

namespace {

// Whether XML 1.0 can carry the character at all: not the C0 controls
// other than tab and the line ends, not U+FFFE or U+FFFF.
bool XmlCarries(char32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return code != 0xFFFE && code != 0xFFFF;
}

// U+FFFD as UTF-8 bytes, appended to the output as it is.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Serves attribute values and element text alike, so both quote marks are escaped too. The input
// is read once, character by character, and an ampersand already in it is escaped like any other:
// &lt; comes out as &amp;lt;.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Utf8Char> next = FirstUtf8Char(text);
    // A byte that starts no character is dropped alone, so the characters
    // after it are kept.
    const std::size_t length = next ? next->length : 1;
    // The test for no character must come first, since next->code may be read only when one was
    // found.
    if (!next || !XmlCarries(next->code)) {
      out += kReplacement;
    } else {
      switch (next->code) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += text.substr(0, length);
      }
    }
    text.remove_prefix(length);
  }
  return out;
}

// Integer arithmetic keeps the decimal point a dot in any locale: 1234 gives 1.234 and 50 gives
// 0.050. The time must not be negative, or the remainder would put its own minus sign after the
// dot.
std::string Seconds(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return text;
}

// A case of no script line (the port that did not open) is named by its
// source alone.
std::string CaseName(const ExpectationResult& result) {
  if (result.line <= 0) return result.source;
  return "line " + std::to_string(result.line) + ": " + result.source;
}

}  // namespace

std::string JUnitReport(std::string_view suite, const std::vector<ExpectationResult>& results,
                        std::int64_t totalMs) {
  using Outcome = ExpectationResult::Outcome;
  int failures = 0;
  int errors = 0;
  int skipped = 0;
  for (const ExpectationResult& result : results) {
    // Each comparison adds 0 or 1. A met case shows only in the tests total, so four results, one
    // of each outcome, give failures 1, errors 1 and skipped 1.
    failures += result.outcome == Outcome::NotMet;
    errors += result.outcome == Outcome::Aborted;
    skipped += result.outcome == Outcome::NotRun;
  }
  // The outer and the inner element share these totals, as the document holds a single suite.
  const std::string counts = " tests=\"" + std::to_string(results.size()) + "\" failures=\"" +
                             std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                             "\" skipped=\"" + std::to_string(skipped) + "\" time=\"" +
                             Seconds(totalMs) + "\"";
  const std::string name = Escaped(suite);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"serival-run\"" + counts + ">\n";
  xml += "  <testsuite name=\"" + name + "\"" + counts + ">\n";
  for (const ExpectationResult& result : results) {
    xml += "    <testcase classname=\"" + name + "\" name=\"" + Escaped(CaseName(result)) +
           "\" time=\"" + Seconds(result.ms) + "\"";
    // The testcase tag is still open here and each outcome ends it. Met closes it at once, and its
    // continue skips the closing tag below the switch, which the other outcomes need.
    switch (result.outcome) {
      case Outcome::Met: xml += "/>\n"; continue;
      case Outcome::NotMet:
        xml += ">\n      <failure message=\"" + Escaped(result.message) + "\">" +
               Escaped(result.details) + "</failure>\n";
        break;
      case Outcome::Aborted:
        xml += ">\n      <error message=\"" + Escaped(result.message) + "\"/>\n";
        if (!result.details.empty()) {
          xml += "      <system-out>" + Escaped(result.details) + "</system-out>\n";
        }
        break;
      case Outcome::NotRun: xml += ">\n      <skipped/>\n"; break;
    }
    xml += "    </testcase>\n";
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

}  // namespace run
