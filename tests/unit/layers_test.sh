#!/usr/bin/env bash
# Each layer includes only its own folder and the layers below it,
# platform < ui < feedback < help < stages < app, and nothing above platform/ includes ncurses,
# SDL or CUPS: neither directly nor through any header it reaches, followed header by header.
# The build holds each layer to the same rule (cmake/VelmorLayers.cmake); this check needs no
# build, names the chain of headers that breaks it, and also refuses includes by a relative path
# ("../stages/app.h"), which the compiler would resolve from the including file's own folder.
set -u
root=${1:-.}
layers=(platform ui feedback help stages app)
system_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(n?curses|ncursesw?/|term\.h|SDL|cups/)'
quoted_include='s/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p'

declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# Each file's quoted includes, and whether it includes a system header of the three.
declare -A includes=() system=()
mapfile -t files < <(cd "$root" && find "${layers[@]}" \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
for file in "${files[@]}"; do
  includes[$file]=$(sed -nE "$quoted_include" "$root/$file" | tr '\n' ' ')
  grep -qE "$system_header" "$root/$file" && system[$file]=1
done

status=0
fail() { echo "$1"; status=1; }

# The chain by which `file` reaches `header`: "ui/a.cpp -> ui/b.h -> stages/app.h".
chain() {
  local step=$2 path=$2
  while [ "$step" != "$1" ]; do step=${from[$step]}; path="$step -> $path"; done
  echo "$path"
}

for file in "${files[@]}"; do
  layer=${file%%/*}
  declare -A from=([$file]=$file)
  pending=("$file")
  while [ ${#pending[@]} -gt 0 ]; do
    current=${pending[0]}
    pending=("${pending[@]:1}")
    if [ "$layer" != platform ] && [ -n "${system[$current]:-}" ]; then
      fail "ncurses, SDL or cups above platform/: $(chain "$file" "$current")"
    fi
    for inc in ${includes[$current]:-}; do
      [ -n "${from[$inc]:-}" ] && continue
      from[$inc]=$current
      case $inc in
        ./* | ../*) fail "relative include: $(chain "$file" "$inc")"; continue ;;
      esac
      target=${inc%%/*}
      if [ "$target" = "$inc" ] || [ -z "${rank[$target]:-}" ]; then
        fail "include without its layer folder: $(chain "$file" "$inc")"
      elif [ "${rank[$target]}" -gt "${rank[$layer]}" ]; then
        fail "layer violation: $(chain "$file" "$inc")"
      elif [ -f "$root/$inc" ]; then
        pending+=("$inc")
      fi
    done
  done
  unset from
done

[ $status = 0 ] && echo "layers: every include, followed through its headers, respects the layers"
exit $status
