# Shared by run.sh and test.sh: makes sure the Debian packages the project needs are
# installed. As root it installs what is missing with apt-get; otherwise it prints the
# exact command and stops.

# qt6-translations-l10n: Qt's own texts in Slovak. desktop-file-utils, appstream and
# shared-mime-info check the desktop entry, the AppStream metadata and the MIME type in the
# tests; dpkg-dev and file let CPack find the Debian package's library dependencies, and
# lintian checks the package.
# nlohmann-json3-dev reads and writes every JSON (scenario files, zev-calc's output);
# libcli11-dev parses zev-calc's options; qt6-svg-dev writes the pictures as SVG;
# libvalijson-dev checks the rule files and the published cases against their JSON schemas.
# clang-format and clang-tidy keep the code in one style and free of the bugprone and
# performance findings (scripts/format.sh, scripts/tidy.sh, .ci/run). clang and
# libclang-rt-dev (libFuzzer and the sanitizer runtimes of clang) build the fuzz targets of
# the file readers (tests/fuzz/run.sh).
ZEV_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
              libbenchmark-dev fonts-wine fonts-dejavu-core qt6-translations-l10n
              nlohmann-json3-dev libcli11-dev qt6-svg-dev libvalijson-dev
              desktop-file-utils appstream shared-mime-info dpkg-dev file lintian
              clang-format clang-tidy clang libclang-rt-dev)

zev_missing_packages() {
  local p status
  for p in "${ZEV_PACKAGES[@]}" "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || printf '%s ' "$p"
  done
}

zev_ensure_packages() {
  local missing
  missing=$(zev_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}
