#!/usr/bin/env bash
# Makes a minimal Debian root with debootstrap, as the legs' roots start from it, through the proxy that apt on
# this machine goes through, if any. Its text is part of the root's key: changed, the root is made again.
# Usage: tools/roots/make-minimal.sh DIR SUITE MIRROR DEBS (the folder of downloaded packages that the roots share)
set -euo pipefail
root=$1 suite=$2 mirror=$3 debs=$4
http="" https="" proxies=()
eval "$(apt-config shell http Acquire::http::Proxy https Acquire::https::Proxy)"
[ -z "$http" ] || proxies+=("http_proxy=$http")
[ -z "$https" ] || proxies+=("https_proxy=$https")
mkdir -p "$debs"
env "${proxies[@]}" debootstrap --variant=minbase --cache-dir="$debs" "$suite" "$root" "$mirror"
# Services that packages install must not start in a root. A root that a crash leaves half made is made again, so
# dpkg need not wait for each file to reach the disk, nor man-db index every manual page.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo force-unsafe-io > "$root/etc/dpkg/dpkg.cfg.d/kestrel-unsafe-io"
echo 'man-db man-db/auto-update boolean false' | chroot "$root" debconf-set-selections
