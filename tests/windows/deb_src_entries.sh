#!/usr/bin/env bash
# scripts/library-deps (run as scripts/windows-deps) fetches the libraries' sources
# through deb-src twins of the system's deb entries: for apt sources files of both formats, the entries
# it makes keep the URIs, suites, components and key of the system's release, and
# leave out everything else.
#   deb_src_entries.sh WINDOWS_DEPS_SCRIPT
set -euo pipefail
script=$1
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME INPUT EXPECTED: the entries made of a file named NAME holding INPUT.
check() {
  local name=$1 input=$2 expected=$3
  printf '%s' "$input" >"$work/$name"
  "$script" --deb-src "$work/$name" >"$work/made"
  if ! diff -u <(printf '%s' "$expected") "$work/made" >"$work/diff"; then
    echo "FAILED: $name"
    cat "$work/diff"
    failures=$((failures + 1))
  fi
}

check sources.list "\
# deb http://deb.debian.org/debian $release main
deb http://deb.debian.org/debian $release main contrib
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $release-security main
deb [ signed-by=/etc/apt/keyrings/mirror.gpg ] http://mirror.example/debian $release-updates main
deb-src http://deb.debian.org/debian $release main
deb https://packages.cloud.google.com/apt cloud-sdk-$release main
deb http://deb.debian.org/debian sid main
" "\
deb-src http://deb.debian.org/debian $release main contrib
deb-src [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $release-security main
deb-src [ signed-by=/etc/apt/keyrings/mirror.gpg ] http://mirror.example/debian $release-updates main
"

# A key written into the entry stays with it; other releases' suites are dropped.
check debian.sources "\
Types: deb
# snapshot of the day
URIs: http://deb.debian.org/debian
Suites: $release $release-updates stable
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOVNm
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: $release-security
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
" "\
Types: deb-src
Suites: $release $release-updates
URIs: http://deb.debian.org/debian
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NlOVNm
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb-src
Suites: $release-security
URIs: http://deb.debian.org/debian-security
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

"

# Nothing of: a disabled entry, sources alone, another vendor's repository.
check others.sources "\
Types: deb
URIs: http://deb.debian.org/debian
Suites: $release
Components: main
Enabled: no

Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $release
Components: main

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main
Signed-By: /usr/share/keyrings/nodesource.gpg
" ""

[ "$failures" -eq 0 ] || exit 1
echo "deb-src entries: 3 sources files, as expected"
