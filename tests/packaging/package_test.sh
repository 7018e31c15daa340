#!/usr/bin/env bash
# The Debian package as a user meets it: made by cpack from this build, unpacked with dpkg-deb -x into a
# temporary folder (nothing is installed on the machine) and run from there with an empty home and a
# minimal environment. lintian must accept it: no error, no warning, and each information tag left
# overridden with its reason. Then cmake --install must lay out the same tree.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION BINDIR MODULE_DIR DATA_DIR MANDIR PREFIX CONFIG HARDENED
# A build that is not one for the package (see below) skips, saying why.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") version=$3
bindir=$4 moduledir=$5 datadir=$6 mandir=$7 prefix=$8 config=$9 hardened=${10}

# The package installs below /usr, and the build compiles in where the module and the font library lie
# relative to the program and which places the README and the manual page name: only a build for /usr
# makes a package whose files and words agree (with /usr/local the module would land in
# usr/lib/corvane-menu, outside the multiarch folder). Its programs are fortified as Debian's are, which
# needs the optimiser and the hardening flags.
skip() {
    echo "packaging.deb skipped: $*; ./dev package-test makes and checks the package from a build of its own"
    exit 77
}
[ "$prefix" = /usr ] ||
    skip "this build installs below $prefix, the package below /usr (configure with -DCMAKE_INSTALL_PREFIX=/usr)"
case $config in
    Release | RelWithDebInfo | MinSizeRel) ;;
    *) skip "this build is not optimised (build type '${config:-none}'), so nothing in it is fortified (configure with -DCMAKE_BUILD_TYPE=RelWithDebInfo)" ;;
esac
[ "$hardened" = ON ] || skip "this build has no hardening flags (CORVANE_HARDEN is off)"

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian man readelf strings; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (./dev setup installs it)"; exit 77; }
done
mkdir -p "$build/test-tmp"
work=$(realpath "$(mktemp -d "$build/test-tmp/package-XXXXXX")")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/usage.sh"

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/cpack/corvane-menu_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$work/cpack")"

# Every file at its place, the plug-in not executable.
listing=$(dpkg-deb -c "$deb")
expected=(
    "usr/$bindir/corvane-host"
    "usr/$moduledir/CorvaneMenu.uvtx"
    "usr/$datadir/fontlibrary/Material Icons/MaterialIcons-Regular.ttf"
    "usr/$datadir/fontlibrary/Material Icons/MaterialIcons-Regular.svg"
    "usr/$datadir/fontlibrary/Material Icons/MaterialIcons-Regular.ijmap"
    "usr/$datadir/fontlibrary/Material Icons/codepoints"
    "usr/$mandir/man1/corvane-host.1.gz"
    "usr/share/bash-completion/completions/corvane-host"
    "usr/share/doc/corvane-menu/README.md"
    "usr/share/doc/corvane-menu/menu-description.md"
    "usr/share/doc/corvane-menu/project-file.md"
    "usr/share/doc/corvane-menu/copyright"
    "usr/share/doc/corvane-menu/changelog.gz"
    "usr/share/lintian/overrides/corvane-menu"
)
[ ! -f "$build/CorvaneMenu.pdf" ] || expected+=("usr/$moduledir/CorvaneMenu.pdf")
for path in "${expected[@]}"; do
    grep -qF -- " ./$path" <<<"$listing" || fail "the package lacks /$path"
done
grep -F -- " ./usr/$moduledir/CorvaneMenu.uvtx" <<<"$listing" | grep -q '^-rw-r--r-- ' ||
    fail "the module's mode is not 644"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-font-awesome libqt6widgets6 libfreetype6 libpng16-16; do
    grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# Debian's own checker, pedantic, with every information tag shown: nothing may be left but overrides, and
# each override says why the finding is a deliberate choice.
lintian --pedantic --display-info --fail-on error,warning,info "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian has findings"; }
awk '/^#/ { reason = 1; next } NF { if (!reason) { print; bad = 1 } reason = 0 } END { exit bad }' \
    "$source/packaging/lintian-overrides" >"$work/unexplained" || fail "overrides without a reason: $(cat "$work/unexplained")"

dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
host=$root/$bindir/corvane-host
module=$root/$moduledir/CorvaneMenu.uvtx
library=$root/$datadir/fontlibrary

# Stripped, without the compiler's stamps, and nothing in them names the source or build tree.
for binary in "$host" "$module"; do
    ! readelf -S -W "$binary" | grep -qE ' \.(symtab|debug_[a-z]+|comment) ' || fail "$binary is not stripped"
    if strings -a "$binary" | grep -F -e "$source" -e "$build" >"$work/paths"; then
        fail "$binary names the tree it was built in: $(head -3 "$work/paths")"
    fi
done

mkdir "$work/home"
run() { (cd "$work" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$host" "$@"); }

version_text=$(run --version)
grep -qx "corvane-host $version" <<<"$version_text" || fail "--version: $version_text"
grep -q "interface version 11$" <<<"$version_text" || fail "--version: $version_text"

info=$(run info)
grep -qxF "module: $module" <<<"$info" || fail "info names another module: $info"
grep -qxF "font library folder: $library/" <<<"$info" || fail "info names another font library: $info"

echo '{"iconFontName": "Material Icons"}' | run --project-json - publish site >/dev/null
cmp "$library/Material Icons/MaterialIcons-Regular.ttf" "$work/site/fonts/Material Icons/MaterialIcons-Regular.ttf" ||
    fail "publishing did not copy the Material Icons font"
grep -qF 'url("fonts/Material%20Icons/MaterialIcons-Regular.ttf")' "$work/site/index.html" ||
    fail "the page does not load the copied font"

# The README and the manual page name the installed places of the package's files, each of which the
# package holds, and the README shows no picture.
docs=$root/share/doc/corvane-menu
named=$(cat "$docs/README.md" <(gzip -dc "$root/$mandir/man1/corvane-host.1.gz") |
    grep -oE '/usr/[A-Za-z0-9_.+/-]*corvane[A-Za-z0-9_.+/-]*' | sed 's/[.,]$//' | sort -u)
for path in $named; do
    [ -e "$work/root$path" ] || fail "the README or the manual page names $path, which the package does not hold"
done
for path in "/usr/$bindir/corvane-host" "/usr/$moduledir/CorvaneMenu.uvtx" "/usr/$datadir/fontlibrary/"; do
    grep -qxF "$path" <<<"$named" || fail "the README and the manual page do not name $path"
done
! grep -q '!\[' "$docs/README.md" || fail "the README shows a picture"

# The manual page names every command and option as an entry of its own.
page=$(env -i HOME="$work/home" PATH=/usr/bin:/bin MANWIDTH=100 man -l "$root/$mandir/man1/corvane-host.1.gz")
grep -q '^NAME' <<<"$page" || fail "man -l shows no page: $page"
help=$(run --help)
for entry in $(usage_commands <<<"$help") $(usage_options <<<"$help"); do
    grep -qE -- "^ {7}$entry( |$)" <<<"$page" || fail "the manual page has no entry for $entry"
done

# cmake --install lays out the same tree: byte for byte once stripped, the same files and modes without.
cmake --install "$build" --prefix "$work/stripped" --strip >/dev/null
diff -r "$root" "$work/stripped" || fail "cmake --install --strip differs from the package"
cmake --install "$build" --prefix "$work/plain" >/dev/null
tree() { (cd "$1" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }
diff <(tree "$root") <(tree "$work/plain") || fail "cmake --install lays out another tree than the package"
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes, module $(stat -c %s "$module") bytes stripped"
