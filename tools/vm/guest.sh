#!/bin/bash
# Second stage of the test machine, run as its init inside the host's root file system: sets up
# the kernel's file systems and devices, mounts the run folder (a writable share of the host)
# and the disk that keeps Wine prefixes between runs, then runs the command that vm.py wrote
# into the run folder and leaves its exit status there before powering off.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
# devtmpfs has none of these (udev would make them); bash's process substitution needs /dev/fd.
ln -sf /proc/self/fd /dev/fd
ln -sf /proc/self/fd/0 /dev/stdin
ln -sf /proc/self/fd/1 /dev/stdout
ln -sf /proc/self/fd/2 /dev/stderr
hostname qvm

power_off() {
  sync
  echo o >/proc/sysrq-trigger
  sleep 60
}
fail() {
  echo "<<qvm:fail>> $*"
  power_off
}

mkdir -p /run/qvm/out /run/qvm/keep
mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288 qvmout /run/qvm/out ||
  fail "could not mount the run folder"
mount -t ext4 -o noatime /dev/vdb /run/qvm/keep || fail "could not mount the disk that keeps the Wine prefixes"
# Folders of the host the command may write to (vm.py --share), over the same paths.
while read -r tag path; do
  [ -n "$tag" ] || continue
  mkdir -p "$path" && mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288 "$tag" "$path" ||
    fail "could not mount the shared folder $path"
done </run/qvm/out/shares

echo "<<qvm:up>>"
# The command, its folder and its environment, as vm.py wrote them.
# Its output goes to a file in the run folder, which vm.py follows: not to the console, where Wine
# would draw with a terminal's escape codes, and not through a pipe, which Wine's own background
# processes (its server, services) would hold open after the command has ended.
(
  cd /run/qvm/out && . ./env.sh && cd "$QVM_CWD" && exec bash /run/qvm/out/command.sh
) </dev/null >/run/qvm/out/output 2>&1
status=$?
echo "$status" >/run/qvm/out/status.tmp && mv /run/qvm/out/status.tmp /run/qvm/out/status
# Wine processes and X servers the command left behind must not hold the keep disk.
pkill -9 -f wineserver 2>/dev/null
umount -l /run/qvm/keep 2>/dev/null
power_off
