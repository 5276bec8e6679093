#!/usr/bin/env python3
"""The emulated x86 test machine.

Where this machine's kernel runs no 32-bit code, Wine cannot start a 32-bit Windows program,
so the Windows side runs inside a whole emulated x86-64 machine instead: QEMU boots Debian's
own kernel (unpacked from its package into the build folder, never installed), whose root file
system is this machine's own `/`, shared read-only over virtio-9p under an overlay, so every
package the set-up installed (Wine, Xvfb, cmake) is there without building an image.

    vm.py run [--timeout S] [--env NAME]... [--share DIR]... -- COMMAND [ARGS...]
        boots the machine, runs COMMAND in the current folder inside it, streams its output
        and exits with its status. What it writes lands in the overlay and is lost, except in
        the folders given with --share, which are this machine's own, mounted writable over
        the same paths (made first when missing)
    vm.py prepare
        fetches the kernel and builds the initramfs (run also does this when needed)

Disks (in QV_VM_DIR, default build/vm): scratch.img, the overlay's writable layer, made anew
for each boot; keep.img, which keeps Wine prefix templates between runs (QV_WINE_TEMPLATES).

Settings: QV_VM_ACCEL (kvm, tcg; default kvm where /dev/kvm opens, falling back to tcg when its
kernel does not start: remembered until this machine boots again), QV_VM_MEMORY (MiB),
QV_VM_CPUS (default: the processors this process may run on), QV_VM_BOOT_TIMEOUT (s),
QV_VM_KERNEL_PACKAGE (default: what linux-image-amd64 depends on), QV_VM_VERBOSE=1 (show the
boot log).

Exit status: the command's own; 3 the machine cannot be set up (no QEMU, no kernel package);
124 the command did not finish in time; 125 the machine failed (did not come up, the guest
kernel crashed, or it stopped without the command's status).
"""
import argparse
import collections
import fcntl
import hashlib
import os
import re
import selectors
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent

# The drivers the initramfs loads, in dependency order: virtio PCI, 9p, overlay, virtio disks
# and ext4.
MODULES = [
    "drivers/virtio/virtio_ring", "drivers/virtio/virtio", "drivers/virtio/virtio_pci_modern_dev",
    "drivers/virtio/virtio_pci_legacy_dev", "drivers/virtio/virtio_pci", "net/9p/9pnet",
    "net/9p/9pnet_virtio", "fs/netfs/netfs", "fs/fscache/fscache", "fs/9p/9p", "fs/overlayfs/overlay",
    "drivers/block/virtio_blk", "lib/crc16", "fs/mbcache", "fs/jbd2/jbd2", "crypto/crc32c_generic",
    "fs/ext4/ext4",
]

# Lines of a guest kernel that has crashed; with panic_on_oops it then panics and, with
# panic=-1 and QEMU's -no-reboot, the machine stops at once.
CRASH = re.compile(r"^\[\s*\d+\.\d+\] .*(Kernel panic|Oops|BUG: |general protection fault|kernel BUG at)")

EXIT_SETUP, EXIT_TIMEOUT, EXIT_MACHINE = 3, 124, 125

# Under KVM the guest kernel reaches the initramfs in a second or two. A /dev/kvm that opens
# can still hang the guest before its first line (as in some nested set-ups); one that shows
# no sign of the initramfs in this time is given up for software emulation.
KVM_START_S = 20


class VmError(Exception):
    def __init__(self, message, status=EXIT_SETUP):
        super().__init__(message)
        self.status = status


def say(message):
    print(f"vm: {message}", file=sys.stderr, flush=True)


def vm_dir():
    return Path(os.environ.get("QV_VM_DIR", ROOT / "build" / "vm")).resolve()


def kernel_package():
    name = os.environ.get("QV_VM_KERNEL_PACKAGE")
    if name:
        return name
    out = subprocess.run(["apt-cache", "depends", "linux-image-amd64"], capture_output=True, text=True).stdout
    found = re.search(r"Depends:\s*(linux-image-[0-9][^\s]*-amd64)", out)
    if not found:
        raise VmError("cannot tell which kernel package linux-image-amd64 depends on "
                      "(run apt-get update, or set QV_VM_KERNEL_PACKAGE)")
    return found.group(1)


def ensure_kernel(base):
    """Unpacks the kernel package into base/kernel/PACKAGE once; returns that folder."""
    package = kernel_package()
    dest = base / "kernel" / package
    if (dest / ".ready").exists():
        return dest
    say(f"fetching the kernel package {package}")
    with tempfile.TemporaryDirectory(dir=base) as tmp:
        got = subprocess.run(["apt-get", "download", package], cwd=tmp, capture_output=True, text=True)
        debs = list(Path(tmp).glob("*.deb"))
        if got.returncode != 0 or not debs:
            why = (got.stderr.strip().splitlines() or ["no package file"])[-1]
            raise VmError(f"cannot get the kernel package {package}: {why}")
        shutil.rmtree(dest, ignore_errors=True)
        dest.mkdir(parents=True)
        if subprocess.run(["dpkg-deb", "-x", str(debs[0]), str(dest)]).returncode != 0:
            raise VmError(f"cannot unpack the kernel package {package}")
    (dest / ".ready").touch()
    return dest


def kernel_files(kernel):
    images = sorted((kernel / "boot").glob("vmlinuz-*"))
    if not images:
        raise VmError(f"no kernel image in {kernel / 'boot'}")
    release = images[-1].name[len("vmlinuz-"):]
    return images[-1], kernel / "lib" / "modules" / release / "kernel"


def ensure_initrd(base, modules_dir):
    """The initramfs: static busybox, the drivers and the first-stage init; rebuilt whenever
    one of them changes."""
    busybox = shutil.which("busybox")
    if not busybox:
        raise VmError("busybox is missing (package busybox-static)")
    init = HERE / "init"
    stamp = hashlib.sha256()
    for part in [init.read_bytes(), busybox.encode(), str(modules_dir).encode(), " ".join(MODULES).encode()]:
        stamp.update(part)
    initrd = base / f"initrd-{stamp.hexdigest()[:16]}.img"
    if initrd.exists():
        return initrd
    with tempfile.TemporaryDirectory(dir=base) as tmp:
        tree = Path(tmp) / "tree"
        for sub in ["bin", "lib/modules", "proc", "sys", "dev", "lower", "scratch", "newroot"]:
            (tree / sub).mkdir(parents=True)
        shutil.copy(busybox, tree / "bin" / "busybox")
        shutil.copy(init, tree / "init")
        for module in MODULES:
            source = modules_dir / f"{module}.ko"
            if not source.exists():
                raise VmError(f"the kernel package has no module {module}.ko")
            shutil.copy(source, tree / "lib" / "modules" / source.name)
        (tree / "modules").write_text("\n".join(Path(m).name for m in MODULES) + "\n")
        files = subprocess.run(["find", "."], cwd=tree, capture_output=True, check=True).stdout
        archive = subprocess.run([busybox, "cpio", "-o", "-H", "newc"], cwd=tree, input=files,
                                 capture_output=True, check=True).stdout
        for old in base.glob("initrd-*.img"):
            old.unlink()
        initrd.write_bytes(archive)
    return initrd


def make_disk(path, size, fresh):
    """An ext4 image; a sparse file, so its size costs nothing until written."""
    if path.exists() and not fresh:
        return
    path.unlink(missing_ok=True)
    with open(path, "wb") as f:
        f.truncate(size)
    features = ["-O", "^has_journal"] if fresh else []
    subprocess.run(["mkfs.ext4", "-q", "-F", "-E", "lazy_itable_init=1,lazy_journal_init=1", *features, str(path)],
                   check=True)


def prepare():
    base = vm_dir()
    base.mkdir(parents=True, exist_ok=True)
    if not shutil.which("qemu-system-x86_64"):
        raise VmError("qemu-system-x86_64 is missing (package qemu-system-x86)")
    kernel, modules = kernel_files(ensure_kernel(base))
    return base, kernel, ensure_initrd(base, modules)


def host_boot_id():
    try:
        return Path("/proc/sys/kernel/random/boot_id").read_text().strip()
    except OSError:
        return ""


def kvm_hang_mark(base):
    """The file that says KVM hung the guest since this machine last booted."""
    return base / "kvm-hangs"


def accelerators(base):
    wanted = os.environ.get("QV_VM_ACCEL", "")
    if wanted:
        return [wanted]
    try:
        os.close(os.open("/dev/kvm", os.O_RDWR))
    except OSError:
        return ["tcg"]
    mark = kvm_hang_mark(base)
    if mark.exists() and mark.read_text().strip() == host_boot_id():
        say("KVM did not start a machine before (since this machine last booted); using software emulation (tcg)")
        return ["tcg"]
    return ["kvm", "tcg"]  # a /dev/kvm that opens can still hang at boot: fall back


def processors():
    """The guest's processors: as many as this process may run on (taskset, cgroups), which
    may be fewer than the machine has; more would only take turns on them."""
    if "QV_VM_CPUS" in os.environ:
        return os.environ["QV_VM_CPUS"]
    try:
        return str(len(os.sched_getaffinity(0)))
    except AttributeError:
        return str(os.cpu_count() or 2)


def memory_mib():
    if "QV_VM_MEMORY" in os.environ:
        return int(os.environ["QV_VM_MEMORY"])
    total = int(re.search(r"MemTotal:\s+(\d+)", Path("/proc/meminfo").read_text()).group(1)) // 1024
    return max(2048, min(12288, total // 2))


def write_run_folder(run, command, cwd, pass_env, shares):
    names = set(pass_env) | {n for n in os.environ if n.startswith("QV_") or n in ("CI",)}
    env = {n: os.environ[n] for n in sorted(names) if n in os.environ}
    env.update(QVM_CWD=str(cwd), QV_EMULATED="1", QV_WINE_TEMPLATES="/run/qvm/keep/templates",
               HOME=os.environ.get("HOME", "/root"), LANG="C.UTF-8", TERM="dumb")
    (run / "env.sh").write_text("".join(f"export {n}={shlex.quote(v)}\n" for n, v in env.items()))
    (run / "command.sh").write_text(shlex.join(command) + "\n")
    # Folders the command may write to: mounted over the same paths, each by its own tag.
    (run / "shares").write_text("".join(f"qvshare{i} {path}\n" for i, path in enumerate(shares)))


def qemu_command(accel, kernel, initrd, base, run, shares):
    cpu = "host" if accel == "kvm" else "max,-smap,-smep"  # SMAP makes 7.2's TCG oops on 32-bit iret
    tcg = ",thread=multi" if accel == "tcg" else ""
    append = ("console=ttyS0 quiet loglevel=3 panic=-1 panic_on_oops=1 sysrq_always_enabled "
              f"qvm_guest={HERE / 'guest.sh'}")
    return [
        "qemu-system-x86_64", "-accel", accel + tcg, "-cpu", cpu,
        "-smp", processors(), "-m", str(memory_mib()),
        "-nodefaults", "-no-user-config", "-display", "none", "-serial", "stdio", "-monitor", "none",
        "-no-reboot", "-kernel", str(kernel), "-initrd", str(initrd), "-append", append,
        "-fsdev", "local,id=root,path=/,security_model=none,readonly=on,multidevs=remap",
        "-device", "virtio-9p-pci,fsdev=root,mount_tag=hostroot",
        "-fsdev", f"local,id=out,path={run},security_model=none",
        "-device", "virtio-9p-pci,fsdev=out,mount_tag=qvmout",
        "-drive", f"file={base / 'scratch.img'},format=raw,if=virtio,cache=unsafe",
        "-drive", f"file={base / 'keep.img'},format=raw,if=virtio,cache=unsafe",
    ] + [arg for i, path in enumerate(shares) for arg in (
        "-fsdev", f"local,id=share{i},path={path},security_model=none",
        "-device", f"virtio-9p-pci,fsdev=share{i},mount_tag=qvshare{i}")]


class Follower:
    """Copies what the guest appends to a file of the run folder to standard output."""

    def __init__(self, path):
        self.path, self.offset = path, 0

    def drain(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        if data:
            self.offset += len(data)
            sys.stdout.buffer.write(data)
            sys.stdout.flush()


NOT_STARTED = "not started"


def boot(accel, kernel, initrd, base, run, shares, boot_timeout, timeout, verbose, start_timeout=None):
    """Runs one machine to its end; returns its exit status, None when it did not come up, or
    NOT_STARTED when its initramfs did not start within start_timeout seconds."""
    make_disk(base / "scratch.img", 64 << 30, fresh=True)
    make_disk(base / "keep.img", 64 << 30, fresh=False)
    for name in ("status", "output"):
        (run / name).unlink(missing_ok=True)
    qemu = subprocess.Popen(qemu_command(accel, kernel, initrd, base, run, shares), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    sel = selectors.DefaultSelector()
    sel.register(qemu.stdout, selectors.EVENT_READ)
    output = Follower(run / "output")
    start = time.monotonic()
    up_at = started_at = None
    # The console's last lines (the guest kernel's messages), shown when the machine fails.
    console, crash, failure, pending = collections.deque(maxlen=30), None, None, b""

    def show_console():
        if console:
            print("\n".join(console), file=sys.stderr)

    try:
        while True:
            output.drain()
            deadline = start + boot_timeout if up_at is None else up_at + timeout
            if start_timeout is not None and started_at is None and time.monotonic() > start + start_timeout:
                say(f"the machine's kernel did not reach its initramfs in {start_timeout} s ({accel})")
                show_console()
                return NOT_STARTED
            if time.monotonic() > deadline:
                if up_at is None:
                    say(f"the machine did not come up in {boot_timeout} s ({accel})")
                    show_console()
                    return None
                say(f"the command did not finish in {timeout} s; the machine is stopped")
                return EXIT_TIMEOUT
            if not sel.select(timeout=0.25):
                continue
            chunk = os.read(qemu.stdout.fileno(), 65536)
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                # The console carries the guest kernel's messages and the stages' markers.
                line = raw.decode("utf-8", "replace").rstrip("\r")
                if CRASH.search(line) and crash is None:
                    crash = line.strip()
                if line.startswith("<<qvm:init>>"):
                    started_at = time.monotonic()
                elif line.startswith("<<qvm:up>>"):
                    up_at = time.monotonic()
                    say(f"the machine came up in {up_at - start:.0f} s ({accel})")
                elif line.startswith("<<qvm:fail>>"):
                    failure = line[len("<<qvm:fail>>"):].strip()
                else:
                    console.append(line)
                    if verbose:
                        print(line, file=sys.stderr, flush=True)
        qemu.wait()
    finally:
        if qemu.poll() is None:
            qemu.kill()
            qemu.wait()
        output.drain()
    status_file = run / "status"
    if crash:
        say(f"the guest kernel crashed: {crash}")
        show_console()
        return EXIT_MACHINE
    if failure:
        say(f"the machine failed to start: {failure}")
        return EXIT_MACHINE
    if not status_file.exists():
        say(f"the machine stopped (QEMU status {qemu.returncode}) without the command's exit status")
        show_console()
        return EXIT_MACHINE
    return int(status_file.read_text().strip() or EXIT_MACHINE)


def run(args):
    base, kernel, initrd = prepare()
    with open(base / "machine.lock", "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            say(f"another machine uses {base}; waiting for it")
            fcntl.flock(lock, fcntl.LOCK_EX)
        run_folder = base / "run"
        shutil.rmtree(run_folder, ignore_errors=True)
        run_folder.mkdir()
        shares = [Path(d).resolve() for d in args.share]
        for folder in shares:
            folder.mkdir(parents=True, exist_ok=True)
        write_run_folder(run_folder, args.command, Path.cwd(), args.env, shares)
        boot_timeout = int(os.environ.get("QV_VM_BOOT_TIMEOUT", "300"))
        verbose = os.environ.get("QV_VM_VERBOSE") == "1"
        for accel in accelerators(base):
            # A KVM that may yet fall back is given KVM_START_S to reach the initramfs.
            trial = accel == "kvm" and "QV_VM_ACCEL" not in os.environ and boot_timeout > KVM_START_S
            status = boot(accel, kernel, initrd, base, run_folder, shares, boot_timeout, args.timeout, verbose,
                          start_timeout=KVM_START_S if trial else None)
            if status == NOT_STARTED:
                kvm_hang_mark(base).write_text(host_boot_id() + "\n")
                continue
            if status is not None:
                return status
        return EXIT_MACHINE


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="action", required=True)
    sub.add_parser("prepare")
    runner = sub.add_parser("run")
    runner.add_argument("--timeout", type=int, default=3600, help="seconds the command may take")
    runner.add_argument("--env", action="append", default=[], help="pass this variable in as well")
    runner.add_argument("--share", action="append", default=[], metavar="DIR",
                        help="a folder of this machine the command may write to (else its writes are lost)")
    runner.add_argument("command", nargs="+")
    args = parser.parse_args()
    try:
        if args.action == "prepare":
            prepare()
            return 0
        return run(args)
    except VmError as e:
        say(str(e))
        return e.status
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit(main())
