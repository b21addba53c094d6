#!/usr/bin/env bash
# Each layer includes only its own folder and the layers below it:
# platform < ui < feedback < help < stages < app. Nothing above platform/ includes ncurses or SDL.
set -u
root=${1:-.}
layers=(platform ui feedback help stages app)
status=0
for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  allowed=("${layers[@]:0:$((i + 1))}")
  [ -d "$root/$layer" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    ok=0
    for a in "${allowed[@]}"; do [ "$inc" = "$a" ] && ok=1; done
    if [ $ok = 0 ]; then echo "layer violation: $line"; status=1; fi
  done < <(grep -rnE '#include "[a-z_]+/' "$root/$layer" --include='*.h' --include='*.cpp' | sed "s|^$root/||")
  if [ "$layer" != platform ]; then
    if grep -rnE '#include <(ncurses|curses|SDL|cups)' "$root/$layer" --include='*.h' --include='*.cpp'; then
      echo "only platform/ may include ncurses, SDL or cups"; status=1
    fi
  fi
done
[ $status = 0 ] && echo "layers: every include respects the layers"
exit $status
