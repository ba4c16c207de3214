#!/bin/sh
# Includes run one way. Each folder's logic (its plain files and its qt_*
# seam implementations) includes only its own folder and the folders its
# library is built on; the window layer (ui/ and every folder's
# *_handlers.cpp) may include any folder.
#
#   check_includes.sh SRC_DIR FOLDER=DEP,DEP ...
src=$1
shift
status=0
for rule in "$@"; do
  folder=${rule%%=*}
  allowed="$folder $(echo "${rule#*=}" | tr ',' ' ')"
  for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
    [ -f "$file" ] || continue
    case $file in *_handlers.cpp) continue ;; esac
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
exit $status
