#!/bin/sh
# The desktop files in data/: the desktop entry and the AppStream metadata pass their
# validators, the metadata's newest release is the project version, and the entry, the
# metadata, the MIME type and the icons agree on their names.
# Usage: validate_metadata.sh DATA-FOLDER VERSION
data=$1
version=$2
. "$(dirname "$0")/../support/checks.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

desktop=$data/sk.zev.Zev.desktop
metainfo=$data/sk.zev.Zev.metainfo.xml
mime=$data/sk.zev.Zev.mime.xml

# desktop-file-validate prints its errors and hints; any output is a finding.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net $metainfo"

newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release in $metainfo is '$newest', the project version is '$version'"

grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metadata does not name the project's licence GPL-3.0-or-later"
grep -qx 'Icon=sk.zev.Zev' "$desktop" || fail "the desktop entry's icon is not sk.zev.Zev"
for icon in sk.zev.Zev.svg 48/sk.zev.Zev.png 256/sk.zev.Zev.png; do
    [ -s "$data/icons/$icon" ] || fail "icon $icon is missing"
done
grep -q '<launchable type="desktop-id">sk.zev.Zev.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch sk.zev.Zev.desktop"
grep -qx 'MimeType=application/x-zev-scenario;' "$desktop" ||
    fail "the desktop entry does not open application/x-zev-scenario"
grep -q '<mime-type type="application/x-zev-scenario">' "$mime" ||
    fail "$mime does not define application/x-zev-scenario"
grep -q '<glob pattern="\*\.zev"/>' "$mime" || fail "$mime does not claim *.zev"

finish
echo "desktop entry and AppStream metadata are valid"
