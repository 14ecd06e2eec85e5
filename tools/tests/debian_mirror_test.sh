#!/usr/bin/env bash
# The Debian mirror that the roots are made from, as found in apt sources of several shapes: the archive
# of the machine's release with main, never its security archive or another vendor's, nor a source turned off.
set -euo pipefail
cd "$(dirname "$0")"
source ../roots/mirror.sh
failed=0
while read -r sources release expected; do
    found=$(debian_mirror "apt-sources/$sources" "$release")
    [ "$found" = "${expected#-}" ] || { echo "FAIL $sources: found '$found', expected '${expected#-}'"; failed=1; }
done <<'CASES'
deb822-beside-security-and-vendors bookworm http://deb.debian.org/debian
one-line-mirror                    bookworm http://mirror.lan/debian/
first-disabled                     trixie   http://apt-proxy.lan:3142/debian
options-in-brackets                bookworm https://ftp.example.org/debian
vendors-only                       bookworm -
CASES
exit "$failed"
