#!/usr/bin/env bash
# Runs .ci/run on a clean clone of this repository's HEAD inside a fresh
# Debian 12 root made by debootstrap (minbase): proof that CI needs nothing
# the project does not install itself. Run as root; prints the time taken.
#
#   tools/ci_in_bare_root.sh WORK_DIR [PRISTINE_ROOT_TARBALL]
#
# The root gets a private /dev (a tmpfs with a few device nodes, and a new
# devpts instance), never the machine's own, so nothing written inside can
# reach the machine's devices.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$1
tarball=${2:-}
root=$work/root
mkdir -p "$work"

cleanup() {
  for m in dev/pts dev/shm dev proc sys; do
    mountpoint -q "$root/$m" && umount -l "$root/$m" || true
  done
}
trap cleanup EXIT

rm -rf "$root"
if [ -n "$tarball" ] && [ -f "$tarball" ]; then
  mkdir -p "$root" && tar -C "$root" -xzf "$tarball"
else
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The machine's network is no part of the project: where it reaches the
# registries through a proxy with certificate authorities of its own, the
# root trusts them as the machine does (ca-certificates picks them up).
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi

mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev"
mknod -m 666 "$root/dev/null" c 1 3
mknod -m 666 "$root/dev/zero" c 1 5
mknod -m 666 "$root/dev/full" c 1 7
mknod -m 666 "$root/dev/random" c 1 8
mknod -m 666 "$root/dev/urandom" c 1 9
mknod -m 666 "$root/dev/tty" c 5 0
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"

git clone --quiet "$repo" "$root/root/felbonto"
start=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/felbonto && .ci/run' </dev/null || status=$?
echo "ci/run in a bare root: status $status, $(( $(date +%s) - start )) s"
exit "$status"
