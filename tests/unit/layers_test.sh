#!/usr/bin/env bash
# Each layer includes only its own folder and the layers below it,
# platform < ui < feedback < help < stages < app, and nothing above platform/ reaches ncurses,
# SDL or CUPS: neither directly nor through any header it reaches, followed header by header.
# Each of the three libraries comes in through one header of platform/ (platform/curses.h,
# platform/sdl.h, platform/cups.h), which every source includes instead of the library's own,
# so a library's header included anywhere else in the tree (the tools and tests too) is refused.
# The check needs no build, names the chain of headers that breaks the rule, and also refuses
# includes by a relative path ("../stages/run/app.h"), which the compiler would resolve from the
# including file's own folder and so get round the layers' include roots.
set -u
root=${1:-.}
layers=(platform ui feedback help stages app)
others=(tools tests bench)
quoted_include='s/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p'
any_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# Each library: the names its headers are included by, and the one header that includes them.
libraries=(ncurses SDL CUPS)
declare -A library_headers=(
  [ncurses]='(n?curses[a-z_]*|ncursesw?/[^>"]*|cursslk|term|term_entry|termcap|tic|unctrl|panel|menu|form|etip?|nc_tparm)(\.h)?[>"]'
  [SDL]='SDL[^>"]*[>"]'
  [CUPS]='cups/[^>"]*[>"]'
)
declare -A home=([ncurses]=platform/curses.h [SDL]=platform/sdl.h [CUPS]=platform/cups.h)

declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
fail() { echo "$1"; status=1; }

mapfile -t files < <(cd "$root" && find "${layers[@]}" \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
mapfile -t other_files < <(cd "$root" && find "${others[@]}" -name node_modules -prune -o \
  \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null | sort)

# Each file's quoted includes, and whether it is one of the libraries' homes, which are where the
# layers meet the libraries.
declare -A includes=() system=()
for file in "${files[@]}"; do
  includes[$file]=$(sed -nE "$quoted_include" "$root/$file" | tr '\n' ' ')
done
for library in "${libraries[@]}"; do system[${home[$library]}]=$library; done

# A library's header included anywhere but its home (or in another library's home).
for file in "${files[@]}" "${other_files[@]}"; do
  for library in "${libraries[@]}"; do
    [ "$file" = "${home[$library]}" ] && continue
    line=$(grep -nE "${any_include}${library_headers[$library]}" "$root/$file" | head -1)
    if [ -n "$line" ]; then
      fail "$library included directly: $file:${line%%:*} (only ${home[$library]} includes it)"
      system[$file]=$library
    fi
  done
done

# The chain by which `file` reaches `header`: "ui/a.cpp -> ui/b.h -> stages/run/app.h".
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
      fail "${system[$current]} above platform/: $(chain "$file" "$current")"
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

[ $status = 0 ] && echo "layers: every include, followed through its headers, respects the layers," \
  "and ncurses, SDL and CUPS come in through platform/ alone"
exit $status
