#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Includes run one way. Every file of a folder, in any of its subfolders,
# includes only its own folder and the folders its library is built on.
#
#   check_includes.sh SRC_DIR FOLDER=DEP,DEP ...
src=$1
shift
status=0
checked=0
for rule in "$@"; do
  folder=${rule%%=*}
  allowed="$folder $(echo "${rule#*=}" | tr ',' ' ')"
  for file in $(find "$src/$folder" -name '*.h' -o -name '*.cpp'); do
    checked=$((checked + 1))
    for included in $(sed -n 's|^#include "\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
      case " $allowed " in
        *" $included "*) ;;
        *)
          echo "${file#"$src"/} includes $included/, which $folder/ may not (it may include: $allowed)"
          status=1
          ;;
      esac
    done
  done
done
# The record of the traffic knows nothing of the window that shows it: it is
# driven and tested without the main window.
for file in "$src"/ui/log/traffic_log.*; do
  [ -e "$file" ] || continue
  if grep -q '^#include "ui/main_window.h"' "$file"; then
    echo "${file#"$src"/} includes ui/main_window.h, which the traffic log may not"
    status=1
  fi
done
if [ ! -e "$src/ui/log/traffic_log.h" ]; then
  echo "ui/log/traffic_log.h is missing: the traffic log's include rule checks nothing"
  status=1
fi
# Every folder of src/ has a rule: a folder without one would go unchecked.
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  case " $* " in
    *" $folder="*) ;;
    *)
      echo "src/$folder/ has no include rule"
      status=1
      ;;
  esac
done
echo "$checked files checked"
exit $status
