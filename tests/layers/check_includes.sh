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
