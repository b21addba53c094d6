#!/usr/bin/env bash
# `make install` puts the launcher where desktops look: the desktop entry that starts Velmor in
# its window, in the Office menu, working in a folder of its own (~/Velmor), and its 256 x 256
# icon, a PNG. Installs under a temporary
# DESTDIR (the data directory is an absolute path, which --prefix would not move).
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
DESTDIR=$prefix cmake --install "$build" >/dev/null
installed=$prefix$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
entry=$installed/share/applications/velmor.desktop
icon=$installed/share/icons/hicolor/256x256/apps/velmor.png
status=0
expect() { grep -qx "$1" "$entry" || { echo "velmor.desktop lacks the line $1"; status=1; }; }
[ -f "$entry" ] || { echo "no $entry"; exit 1; }
expect '\[Desktop Entry\]'
expect 'Type=Application'
expect 'Exec=velmor --window --folder "~/Velmor"'
expect 'Icon=velmor'
expect 'Categories=Office;'
expect 'Terminal=false'
desktop-file-validate "$entry" || { echo "velmor.desktop is not a valid desktop entry"; status=1; }
[ -f "$installed/share/velmor/VGA437.FNT" ] || { echo "the window's font is not installed"; status=1; }
[ -f "$icon" ] || { echo "no $icon"; exit 1; }
# The PNG signature, then the IHDR chunk's width and height.
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "the icon is not a PNG"; status=1; }
[ "$(head -c 24 "$icon" | tail -c 8 | od -An -tx1 | tr -d ' \n')" = 0000010000000100 ] || { echo "the icon is not 256 x 256"; status=1; }
[ $status = 0 ] && echo "launcher: the desktop entry, the icon and the font are installed"
exit $status
