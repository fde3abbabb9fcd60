#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config python3 ccache clang lld
  # the fuzzer's AddressSanitizer runtime for clang
  libclang-rt-14-dev
  # test and benchmark frameworks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # libraries the program links
  libpugixml-dev nlohmann-json3-dev zlib1g-dev libsqlite3-dev libicu-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core
  libssl-dev unixodbc-dev libcurl4-openssl-dev
  # programs the program starts: PHP for the generated application's ciphers,
  # Node.js for the embedded server and the LESS compiler
  php-cli nodejs
  # the tests' TLS server: a certificate made for the occasion and s_server
  openssl
  # the yardstick of the HTML parser's benchmark, and real pages for it to read
  libgumbo-dev postgresql-doc-15
  # the locale sources, for the tests that number formats ignore a decimal comma
  locales
  # the database servers the tests start on loopback, their client libraries,
  # the ODBC drivers and PHP's database extensions for the bridge scripts
  mariadb-server libmariadb-dev postgresql libpq-dev
  odbc-mariadb odbc-postgresql libsqliteodbc php-mysql php-pgsql
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The LESS compiler the Bootstrap themes are compiled with, from the npm
# registry at one version, into Node.js's global modules.
less_version=4.9.1
less_missing() {
  ! grep -qs "\"version\": \"$less_version\"" "$(npm root -g 2>/dev/null || echo /usr/lib/node_modules)/less/package.json"
}

# npm comes with some builds of Node.js and as a package of its own with
# Debian's, which conflicts with the others: it is only added when missing.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ] && ! less_missing; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing; run this script as root: ${missing[*]} less@$less_version" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
if less_missing; then
  npm install -g --no-fund --no-audit "less@$less_version"
fi
