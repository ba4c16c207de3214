// SPDX-License-Identifier: GPL-3.0-or-later
// A serival-run script as a user may hand it over: any bytes at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "run/junit_report.h"
#include "run/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const run::Script script = run::ParseScript(text);
  if (script.error) {
    FUZZ_CHECK(!script.error->why.empty());
    FUZZ_CHECK(script.error->line >= 0);
  }

  int lastLine = 0;
  std::string sources;
  std::vector<run::ExpectationResult> results;
  for (const run::Step& step : script.steps) {
    FUZZ_CHECK(step.line > lastLine);
    lastLine = step.line;
    FUZZ_CHECK(step.source.find('\n') == std::string::npos);
    FUZZ_CHECK(!step.ms || (*step.ms >= 0 && *step.ms <= run::kMaxStepMs));
    switch (step.kind) {
      case run::StepKind::Send:
      case run::StepKind::Expect:
      case run::StepKind::ExpectRegex: FUZZ_CHECK(!step.text.empty()); break;
      case run::StepKind::SendHex: FUZZ_CHECK(run::ParseHexBytes(step.text).has_value()); break;
      case run::StepKind::ExpectHex: FUZZ_CHECK(!step.bytes.empty()); break;
      case run::StepKind::Wait: FUZZ_CHECK(step.ms.has_value()); break;
      case run::StepKind::Break: FUZZ_CHECK(!step.ms || *step.ms > 0); break;
      default: break;
    }
    sources += step.source + "\n";
    if (step.IsExpectation()) results.push_back({.line = step.line, .source = step.source});
  }

  // The steps' own lines, read again, give the same steps.
  if (!script.error) {
    const run::Script again = run::ParseScript(sources);
    FUZZ_CHECK(!again.error);
    FUZZ_CHECK(again.steps.size() == script.steps.size());
    for (std::size_t i = 0; i < again.steps.size(); ++i) {
      run::Step step = again.steps[i];
      step.line = script.steps[i].line;
      FUZZ_CHECK(step == script.steps[i]);
    }
  }

  // The report of every expectation names each by its line without breaking
  // the document: no raw markup from the script gets in.
  const std::string xml = run::JUnitReport("fuzz", results, 0);
  FUZZ_CHECK(xml.ends_with("</testsuites>\n"));
  return 0;
}
