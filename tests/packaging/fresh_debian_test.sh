#!/usr/bin/env bash
# The package on a fresh Debian 12, tried as piuparts tries one. mmdebstrap makes a minimal system
# (--variant=apt) from the Debian mirror this machine's apt uses; in it, as a hook of mmdebstrap:
#   1. apt-get satisfies the package's Depends, and nothing else;
#   2. the system's files are listed, and apt-get installs the package, which must pull nothing more;
#   3. a user runs corvane-host --version, info, and publishes a Font Awesome and a Material Icons menu;
#   4. apt-get purge removes the package, and the system's files must be those of step 2 again: every file
#      the package installed is gone, and nothing of ours is left outside the user's home.
# The system is thrown away afterwards.
#   fresh_debian_test.sh PACKAGE.deb
# Exits with 77 (skipped) when mmdebstrap is missing, when it cannot run here or when the mirror cannot
# be reached.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
log() { printf '   fresh Debian: %s\n' "$*" >&2; }

# The files of the system below ROOT, one "type path" a line, leaving out what the system changes on
# its own: the mounted file systems, temporary files, apt's and dpkg's logs, caches and backups, and the
# user's home.
system_files() { # root
    (cd "$1" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
        -o -path ./home/tester -o -path ./var/log -o -path ./var/cache/apt -o -path ./var/lib/apt \
        -o -path './var/cache/debconf/*-old' -o -path './var/lib/dpkg/*-old' \) -prune -o -printf '%y %p\n' |
        LC_ALL=C sort)
}

installed_packages() { # root
    chroot "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}

# Runs inside mmdebstrap's customize hook, with the new system at $1.
in_system() {
    local root=$1 work=$FRESH_DEBIAN_WORK deb=$FRESH_DEBIAN_PACKAGE
    local apt=(chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o APT::Install-Recommends=false)
    cp "$deb" "$root/tmp/package.deb"
    chroot "$root" useradd --create-home --shell /bin/sh tester

    installed_packages "$root" >"$work/packages.fresh"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    "${apt[@]}" satisfy "$depends" >"$work/satisfy.log" 2>&1 || { cat "$work/satisfy.log"; fail "apt-get satisfy"; }
    installed_packages "$root" >"$work/packages.depends"
    comm -13 "$work/packages.fresh" "$work/packages.depends" >"$work/packages.pulled"

    system_files "$root" >"$work/files.before"
    "${apt[@]}" install /tmp/package.deb >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }
    installed_packages "$root" >"$work/packages.installed"
    local added
    added=$(comm -13 "$work/packages.depends" "$work/packages.installed" | paste -sd' ')
    [ "$added" = corvane-menu ] || fail "installing the package pulled more than its Depends name: $added"

    # As a user, in the user's home, with the environment a login gives.
    chroot "$root" runuser -l tester -c '
        set -e
        corvane-host --version
        corvane-host info
        corvane-host publish awesome
        echo "{\"iconFontName\": \"Material Icons\"}" | corvane-host --project-json - publish material
    ' >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "corvane-host in the fresh system"; }
    local module library
    module=$(chroot "$root" dpkg -L corvane-menu | grep '/CorvaneMenu\.uvtx$')
    library=/usr/share/corvane-menu/fontlibrary
    grep -qx "corvane-host $FRESH_DEBIAN_VERSION" "$work/run.log" || fail "--version: $(cat "$work/run.log")"
    grep -qxF "module: $module" "$work/run.log" || fail "info names another module: $(cat "$work/run.log")"
    grep -qxF "font library folder: $library/" "$work/run.log" || fail "info: $(cat "$work/run.log")"
    cmp "$root/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf" \
        "$root/home/tester/awesome/font-awesome/fonts/fontawesome-webfont.ttf" || fail "the Font Awesome font was not published"
    cmp "$root$library/Material Icons/MaterialIcons-Regular.ttf" \
        "$root/home/tester/material/fonts/Material Icons/MaterialIcons-Regular.ttf" ||
        fail "the Material Icons font was not published"

    chroot "$root" dpkg -L corvane-menu >"$work/package.files"
    "${apt[@]}" purge corvane-menu >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
    system_files "$root" >"$work/files.after"
    if ! diff "$work/files.before" "$work/files.after" >"$work/files.diff"; then
        cat "$work/files.diff" >&2
        fail "the system's files after the purge differ from those before the install (< gone, > left)"
    fi
    local path
    while IFS= read -r path; do
        [ -d "$root$path" ] || [ ! -e "$root$path" ] || fail "the purge left $path"
    done <"$work/package.files"
    echo "$(wc -l <"$work/packages.pulled") packages pulled for the Depends, $(wc -l <"$work/package.files") paths" \
        "installed and purged, $(wc -l <"$work/files.before") system files compared" >"$work/summary"
}

if [ "${1:-}" = --in-system ]; then
    in_system "$2"
    exit 0
fi

deb=$(realpath "$1")
[ -f "$deb" ] || fail "no package $1"
command -v mmdebstrap >/dev/null || { echo "mmdebstrap is missing (./dev setup installs it): skipped"; exit 77; }
if [ "$(id -u)" -ne 0 ] && ! unshare --user --map-root-user true 2>/dev/null; then
    echo "mmdebstrap can run here neither as root nor in a user namespace: skipped"
    exit 77
fi

# The Debian 12 suites of the mirror this machine's apt uses, as sources.list lines.
mapfile -t mirrors < <(apt-cache policy | awk '
    $1 ~ /^[0-9]+$/ && $2 ~ /^[a-z]+:\/\// { uri = $2; split($3, where, "/"); next }
    $1 == "release" && uri != "" {
        if ($2 ~ /(^|,)o=Debian(,|$)/ && $2 ~ /(^|,)n=bookworm(-[a-z]+)?(,|$)/ && where[2] == "main")
            print "deb " uri " " where[1] " main"
        uri = ""
    }' | sort -u)
[ ${#mirrors[@]} -gt 0 ] || { echo "apt has no Debian 12 mirror here: skipped"; exit 77; }
for line in "${mirrors[@]}"; do
    read -r _ uri suite _ <<<"$line"
    if ! python3 - "$uri/dists/$suite/InRelease" 2>/dev/null <<'EOF'; then
import sys, urllib.request
urllib.request.urlopen(urllib.request.Request(sys.argv[1], method="HEAD"), timeout=15)
EOF
        echo "the Debian mirror $uri cannot be reached: skipped"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-fresh-debian-XXXXXX")
trap 'rm -rf "$work"' EXIT
export FRESH_DEBIAN_WORK=$work FRESH_DEBIAN_PACKAGE=$deb
FRESH_DEBIAN_VERSION=$(dpkg-deb -f "$deb" Version)
export FRESH_DEBIAN_VERSION
hook="bash $(printf '%q' "$(realpath "$0")") --in-system \"\$1\""
start=$SECONDS
if ! TMPDIR=$work mmdebstrap --variant=apt --format=null --quiet --customize-hook="$hook" bookworm /dev/null \
    "${mirrors[@]}" 2>"$work/mmdebstrap.log"; then
    cat "$work/mmdebstrap.log" >&2
    fail "mmdebstrap, or a check in the new system"
fi
[ -f "$work/summary" ] || fail "the checks in the new system did not run"
echo "fresh Debian 12 from ${mirrors[0]#deb }: $(cat "$work/summary"), in $((SECONDS - start)) s"
