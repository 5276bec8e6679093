#!/usr/bin/env bash
# vm_test.sh CASE: one check of the emulated x86 machine's runner (tools/vm/vm.py), in the
# machine folder QV_VM_DIR. Each case runs the runner as a user would and checks its exit
# status, what it said, and that it ended well within its time-out.
set -uo pipefail
vm=$(dirname "$0")/../../tools/vm/vm.py
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# expect STATUS TEXT LIMIT_S -- RUNNER_ARGS...: the runner ends with STATUS within LIMIT_S
# seconds and its output holds TEXT.
expect() {
  local status=$1 text=$2 limit=$3 started=$SECONDS got
  shift 4
  timeout $((limit + 60)) python3 "$vm" "$@" >"$out" 2>&1
  got=$?
  cat "$out"
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: the runner ended with $got, not $status"
    exit 1
  fi
  if ! grep -qF -- "$text" "$out"; then
    echo "FAIL: the runner did not say \"$text\""
    exit 1
  fi
  if [ $((SECONDS - started)) -gt "$limit" ]; then
    echo "FAIL: the runner took $((SECONDS - started)) s, more than $limit s"
    exit 1
  fi
  echo "ok: status $got in $((SECONDS - started)) s"
}

case $1 in
  runs_32bit)
    # A 32-bit x86 program runs inside, its output is streamed and its exit status comes back;
    # what it writes reaches this machine in a shared folder only.
    shared=$(mktemp -d) lost=$(mktemp -u)
    expect 7 "ld.so (Debian GLIBC" 300 -- run --share "$shared" -- \
      sh -c "/lib/ld-linux.so.2 --version | head -1; echo kept >$shared/file; echo lost >$lost; exit 7"
    [ "$(cat "$shared/file" 2>/dev/null)" = kept ] || { echo "FAIL: the shared folder did not get the file"; exit 1; }
    [ ! -e "$lost" ] || { echo "FAIL: a write outside the shared folders reached this machine"; exit 1; }
    rm -rf "$shared"
    ;;
  missing_kernel)
    QV_VM_KERNEL_PACKAGE=linux-image-0.0.0-0-qvnone-amd64 \
      expect 3 "cannot get the kernel package linux-image-0.0.0-0-qvnone-amd64" 120 -- run -- true
    ;;
  kernel_crash)
    # The guest kernel panics as on an oops (panic_on_oops): the machine stops at once.
    expect 125 "the guest kernel crashed" 300 -- run -- sh -c 'echo c >/proc/sysrq-trigger; sleep 600'
    ;;
  command_hangs)
    expect 124 "the command did not finish in 5 s" 300 -- run --timeout 5 -- sleep 600
    ;;
  no_boot)
    # A machine that does not come up in its boot time-out is stopped.
    QV_VM_BOOT_TIMEOUT=2 expect 125 "the machine did not come up in 2 s" 120 -- run -- true
    ;;
  *)
    echo "unknown case $1"
    exit 2
    ;;
esac
