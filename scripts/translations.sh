#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation of the window's texts, translations/serival_en.ts.
#
#   translations.sh LUPDATE update   collects every marked text of src/ into
#                                    the file (new texts come in unfinished)
#   translations.sh LUPDATE check    fails, naming them, while a marked text
#                                    has no finished translation, the file
#                                    holds a text the code no longer has, or a
#                                    translation drops or adds a %1-style part
#
# Texts are marked with tr(), QT_TRANSLATE_NOOP() and, in code without Qt,
# TR_NOOP() (src/core/translatable.h).
set -eu
lupdate=$1
mode=$2
root=$(cd "$(dirname "$0")/.." && pwd)
ts=$root/translations/serival_en.ts

collect() {
  "$lupdate" -silent -locations none -no-obsolete -no-ui-lines \
    -source-language ru -target-language en \
    -tr-function-alias QT_TRANSLATE_NOOP+=TR_NOOP \
    -extensions cpp,h -I "$root/src" "$root/src" -ts "$1"
}

case $mode in
  update)
    collect "$ts"
    ;;
  check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cp "$ts" "$scratch/serival_en.ts"
    collect "$scratch/serival_en.ts"
    python3 - "$ts" "$scratch/serival_en.ts" <<'PY'
import re, sys
import xml.etree.ElementTree as ET

def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            found[key] = message.find("translation")
    return found

kept = messages(sys.argv[1])
current = messages(sys.argv[2])
problems = []
for key, translation in current.items():
    context, source, _ = key
    where = f"[{context}] {source!r}"
    if key not in kept:
        problems.append(f"not in the .ts file: {where}")
        continue
    text = translation.text or ""
    if translation.get("type") in ("unfinished", "vanished", "obsolete") or not text:
        problems.append(f"no finished translation: {where}")
        continue
    parts = lambda s: sorted(set(re.findall(r"%[1-9]", s)))
    if parts(source) != parts(text):
        problems.append(f"the translation's %-parts differ: {where} -> {text!r}")
for key in kept:
    if key not in current:
        problems.append(f"the code no longer has: [{key[0]}] {key[1]!r}")
for problem in problems:
    print(problem)
if problems:
    print(f"{len(problems)} problem(s); run the build target update_translations, "
          "then translate in translations/serival_en.ts (Qt Linguist opens it)")
    sys.exit(1)
print(f"{len(current)} texts, all translated")
PY
    ;;
  *)
    echo "usage: $0 LUPDATE update|check" >&2
    exit 2
    ;;
esac
