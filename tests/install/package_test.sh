#!/bin/sh
# Builds the Debian package of a built build folder with CPack, unpacks it into a scratch
# root with dpkg -x and checks what a user gets: lintian finds no error, the package's
# dependencies, every installed file, the changelog and the copyright file, zev-calc's
# figures, zev's version without a display and zev starting (offscreen) and quitting.
# Usage: package_test.sh BUILD-FOLDER VERSION SCRATCH-FOLDER
build=$1
version=$2
scratch=$3
. "$(dirname "$0")/../support/checks.sh"
need cpack cmake
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need file file
need update-mime-database shared-mime-info
need lintian lintian

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$scratch/deb/zev_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls -l "$scratch/deb"; echo "FAIL: no $deb"; exit 1; }

# Debian's package checker: no error (its warnings and notes are printed, not failed on).
lintian "$deb" >"$scratch/lintian.log" 2>&1
status=$?
cat "$scratch/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^E:' "$scratch/lintian.log"; then
    fail "lintian finds errors in the package (status $status)"
fi

# The control data: the version, and dependencies from dpkg-shlibdeps plus the fonts.
[ "$(dpkg-deb -f "$deb" Package)" = zev ] || fail "the package is not called zev"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
long=$(dpkg-deb -f "$deb" Description | sed 's/^ //' | awk 'length > 80')
[ -z "$long" ] || fail "description lines over 80 characters: $long"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 fonts-wine; do
    case ", $depends," in
    *", $dependency "* | *", $dependency,"*) ;;
    *) fail "the package does not depend on $dependency: $depends" ;;
    esac
done

dpkg -x "$deb" "$scratch/root"
usr=$scratch/root/usr
for installed in bin/zev bin/zev-calc; do
    [ -x "$usr/$installed" ] || fail "$installed is not installed"
done
for installed in share/applications/sk.zev.Zev.desktop share/metainfo/sk.zev.Zev.metainfo.xml \
    share/mime/packages/sk.zev.Zev.xml share/icons/hicolor/scalable/apps/sk.zev.Zev.svg \
    share/icons/hicolor/48x48/apps/sk.zev.Zev.png share/icons/hicolor/256x256/apps/sk.zev.Zev.png; do
    [ -s "$usr/$installed" ] || fail "$installed is not installed"
done
for page in zev zev-calc; do
    gzip -t "$usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "man page $page.1.gz is missing or broken"
    gzip -dc "$usr/share/man/man1/$page.1.gz" 2>/dev/null | grep '^\.TH ' | grep -qF "\"zev $version\"" ||
        fail "man page $page.1 does not carry version $version"
done

# The changelog of a native package, whose newest entry is this version, and the copyright
# file in the machine-readable format.
doc=$usr/share/doc/zev
if gzip -dc "$doc/changelog.gz" >"$scratch/changelog" 2>/dev/null; then
    newest=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>&1)
    [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', not $version"
else
    fail "usr/share/doc/zev/changelog.gz is missing or broken"
fi
head -n 1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "usr/share/doc/zev/copyright is missing or not in the machine-readable format"
# The program's own files are under the GNU GPL, version 3 or later.
sed -n '/^Files: \*$/,/^$/p' "$doc/copyright" 2>/dev/null | grep -qx 'License: GPL-3+' ||
    fail "usr/share/doc/zev/copyright does not license the program's files under GPL-3+"

# The MIME type as the desktop's database reads it.
mkdir -p "$scratch/mime/packages"
cp "$usr/share/mime/packages/sk.zev.Zev.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 || fail "update-mime-database: $(cat "$scratch/mime.log")"
grep -q 'application/x-zev-scenario:\*\.zev' "$scratch/mime/globs2" 2>/dev/null ||
    fail "the MIME database does not map *.zev to application/x-zev-scenario"

# The installed programs.
if "$usr/bin/zev-calc" --format json >"$scratch/calc.json" 2>"$scratch/calc.err"; then
    grep -q '"EmployeeWorkIncome":\[190793\.60' "$scratch/calc.json" ||
        fail "zev-calc --format json does not start the employee's incomes with 190793.60: $(head -c 300 "$scratch/calc.json")"
else
    fail "zev-calc --format json failed: $(cat "$scratch/calc.err")"
fi

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/zev" --version 2>&1)
[ "$(printf '%s\n' "$out" | head -n 1)" = "zev $version" ] &&
    printf '%s\n' "$out" | grep -qF 'License GPLv3+: GNU GPL version 3 or later' ||
    fail "zev --version without a display prints '$out'"

# Started offscreen, zev quits after start-up; it complains on standard error when a font or
# Qt's Slovak catalogue it needs is missing.
if QT_QPA_PLATFORM=offscreen ZEV_QUIT_AFTER_START=1 timeout 60 "$usr/bin/zev" >"$scratch/zev.out" 2>"$scratch/zev.err"; then
    if grep -qi 'missing' "$scratch/zev.err"; then
        fail "zev misses something at start-up: $(cat "$scratch/zev.err")"
    fi
else
    fail "zev did not start and quit: $(cat "$scratch/zev.err")"
fi

finish
echo "$deb installs a working zev and zev-calc"
