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

# Nor may they through a platform header: follow the platform headers that the layers above
# include, and the platform headers those include in turn.
declare -A seen=()
pending=$(for layer in "${layers[@]:1}"; do
  [ -d "$root/$layer" ] && grep -rhoE '#include "platform/[^"]+\.h"' "$root/$layer" --include='*.h' --include='*.cpp'
done | sed -E 's/.*"(.*)"/\1/' | sort -u)
while [ -n "$pending" ]; do
  next=""
  for header in $pending; do
    [ -n "${seen[$header]:-}" ] && continue
    seen[$header]=1
    [ -f "$root/$header" ] || continue
    if grep -nE '#include <(ncurses|curses|SDL|cups)' "$root/$header"; then
      echo "$header brings ncurses, SDL or cups above platform/"; status=1
    fi
    next+=" $(grep -oE '#include "platform/[^"]+\.h"' "$root/$header" | sed -E 's/.*"(.*)"/\1/')"
  done
  pending=$next
done

[ $status = 0 ] && echo "layers: every include respects the layers"
exit $status
