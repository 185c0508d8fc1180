#!/bin/bash
# The install tree and the Debian package. Usage: install_test.sh BUILD_DIR
# A cmake --install into a temporary prefix holds the binary, its data, the desktop entry, the
# icons and the metainfo; the installed binary runs from another folder on its installed data; the
# package builds and names the runtime packages the game needs.
set -u
BUILD="$1"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

P="$WORK/prefix"
cmake --install "$BUILD" --prefix "$P" >/dev/null || fail "cmake --install"
for f in bin/tumbrix2 share/tumbrix2/boxers.json share/applications/org.tumbrix.Tumbrix2.desktop \
         share/metainfo/org.tumbrix.Tumbrix2.metainfo.xml; do
    [ -s "$P/$f" ] || fail "missing $f"
done
for s in 48 64 128 256 512; do
    icon="$P/share/icons/hicolor/${s}x${s}/apps/tumbrix2.png"
    [ -s "$icon" ] || { fail "missing ${s}px icon"; continue; }
    # PNG width and height sit at bytes 16..23 of the header.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "0 0 $((s / 256)) $((s % 256)) 0 0 $((s / 256)) $((s % 256))" ] || fail "${s}px icon is $dims"
done
grep -q '^Exec=tumbrix2$' "$P/share/applications/org.tumbrix.Tumbrix2.desktop" || fail "desktop entry Exec"
grep -q '^Categories=Game;ActionGame;$' "$P/share/applications/org.tumbrix.Tumbrix2.desktop" || fail "desktop entry Categories"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$P/share/metainfo/org.tumbrix.Tumbrix2.metainfo.xml" >/dev/null || fail "appstreamcli validate"
fi

# The installed game finds its own data, from anywhere, not the source tree's nor the current folder's.
out=$(cd / && env -u TUMBRIX_TEST_DATA "$P/bin/tumbrix2" --headless --seconds 1 --data-dir "$WORK/d" --verbose 2>&1)
rc=$?
[ "$rc" = 0 ] || fail "installed binary exit $rc: $(tail -3 <<<"$out")"
[[ "$out" == *"boxers from $P/share/tumbrix2/boxers.json"* ]] || fail "installed binary did not read its installed data"

# The package: a .deb that depends on the runtime libraries, the font and the voices.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    (cd "$BUILD" && cpack -G DEB -B "$WORK/pkg" >/dev/null 2>&1) || fail "cpack"
    deb=$(ls "$WORK"/pkg/tumbrix2_*.deb 2>/dev/null | head -1)
    if [ -n "$deb" ]; then
        deps=$(dpkg-deb -f "$deb" Depends)
        for d in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbox2d2 libfmt9 \
                 libfontconfig1 fonts-dejavu-core; do
            [[ "$deps" == *"$d"* ]] || fail "package does not depend on $d: $deps"
        done
        files=$(dpkg-deb -c "$deb")
        for f in ./usr/bin/tumbrix2 ./usr/share/tumbrix2/boxers.json ./usr/share/applications/org.tumbrix.Tumbrix2.desktop \
                 ./usr/share/icons/hicolor/512x512/apps/tumbrix2.png; do
            [[ "$files" == *"$f"* ]] || fail "package lacks $f"
        done
    else
        fail "no .deb written"
    fi
fi

[ "$FAILS" = 0 ] && echo "install tree and package as expected"
exit $((FAILS > 0))
