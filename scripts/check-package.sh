#!/usr/bin/env bash
# Checks the Debian package of Velquard:
#   scripts/check-package.sh build/velquard_<version>_amd64.deb
# - lintian reports no error (its warnings are shown, and allowed);
# - the desktop entry, the AppStream metainfo and the MIME type of the game
#   files, as unpacked from the package, pass their validators;
# - the changelog's latest entry is the package's version;
# - the program unpacked from the package starts (offscreen platform) and
#   loads its charts library from the package's tree, not from elsewhere.
# Needs lintian, desktop-file-utils, appstream, shared-mime-info, dpkg-dev
# (scripts/velquard.sh installs them).
set -euo pipefail

deb="$(realpath "${1:?usage: $0 velquard_<version>_<arch>.deb}")"
root="$(realpath "$(mktemp -d)")"
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$root"
}
trap cleanup EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

echo "== lintian $(basename "$deb")"
lintian --fail-on error "$deb" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$root/tree"
tree="$root/tree"
version="$(dpkg-deb -f "$deb" Version)"

echo "== desktop entry, AppStream metainfo"
desktop-file-validate "$tree/usr/share/applications/velquard.desktop" \
    || fail "desktop-file-validate failed"
# The whole tree, so that the metainfo is checked against its desktop entry.
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli validate-tree failed"

echo "== MIME type of the game files"
# A database built from the system's types and the package's: the package's
# type must be accepted and its parent type must exist.
mime="$root/mime"
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$tree/usr/share/mime/packages/velquard.xml" \
    "$mime/packages/"
XDG_DATA_DIRS="$root" update-mime-database "$mime" 2>"$root/mime.log" \
    || { cat "$root/mime.log" >&2; fail "update-mime-database failed"; }
if [ -s "$root/mime.log" ]; then
    cat "$root/mime.log" >&2
    fail "update-mime-database complains about the package's MIME type"
fi
grep -q ':application/x-velquard:\*\.velquard$' "$mime/globs2" \
    || fail "no glob *.velquard for application/x-velquard"
while read -r type parent; do
    [ "$type" = application/x-velquard ] || continue
    grep -qx "$parent" "$mime/types" || fail "parent type $parent is unknown"
done <"$mime/subclasses"

echo "== changelog"
zcat "$tree/usr/share/doc/velquard/changelog.gz" >"$root/changelog"
logged="$(dpkg-parsechangelog -l "$root/changelog" -S Version)"
[ "$logged" = "$version" ] \
    || fail "the changelog's latest entry is $logged, the package is $version (packaging/changelog)"

echo "== the packaged program loads its charts library from the package"
charts="$tree/usr/lib/velquard/libvelquard_charts.so"
log="$root/velquard.log"
QT_QPA_PLATFORM=offscreen "$tree/usr/bin/velquard" >"$log" 2>&1 &
pid=$!
loaded=
for _ in $(seq 1 100); do # 20 s
    if grep -qF " $charts" "/proc/$pid/maps" 2>/dev/null; then
        loaded=yes
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [ -z "$loaded" ]; then
    cat "$log" >&2
    if kill -0 "$pid" 2>/dev/null; then
        grep -F velquard_charts "/proc/$pid/maps" >&2 || true
        fail "the program did not load $charts within 20 s"
    fi
    fail "the program ended before it loaded $charts"
fi
echo "loaded $charts"
echo "package $(basename "$deb") passed its checks"
