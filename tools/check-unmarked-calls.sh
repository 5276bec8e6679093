#!/usr/bin/env bash
# Every answer of the system that the plug-in drops or handles passes a marker of
# frame/SystemCalls.h (QV_IGNORED, QV_IGNORED_HR, QV_IGNORED_CODE, QV_IGNORED_VALUE, QV_CHECKED,
# QV_CHECKED_HR). Lists every call of a function the plug-in's objects import with no marker
# around it, in the sources of frame/, windows/, monitors/, desktop/, files/ and text/ (their
# headers too), leaving out comments and texts, and the functions whose answer says nothing of
# success (kNoFailure below: a query whose answer is the value asked for, a call that answers
# nothing). Calls still waiting for their marker are listed in tools/unmarked-calls.pending,
# one line per file and function with their count; the check fails on a call that is neither
# marked nor listed there, and on a listed one that is gone (so the list only shrinks).
#   check-unmarked-calls.sh NM BUILD_DIR SOURCE_DIR
set -euo pipefail
nm=$1 build=$2 source=$3
exec python3 - "$nm" "$build" "$source" <<'PY'
import collections, os, re, subprocess, sys

nm, build, source = sys.argv[1:4]
folders = ["frame", "windows", "monitors", "desktop", "files", "text"]

# Answers that say nothing of success: the value asked for (a state, a handle found or none, a
# length, a code page), or nothing at all.
kNoFailure = {
    "CallNextHookEx", "DefWindowProcA", "GetACP", "GetActiveWindow", "GetAncestor", "GetClipboardViewer",
    "GetCurrentThreadId", "GetCurrentProcessId", "GetDesktopWindow", "GetForegroundWindow", "GetKeyboardLayout",
    "GetLastError", "GetSysColor", "GetSystemInfo", "GetSystemMetrics", "GetTickCount", "GetWindowTextLengthA",
    "GetWindowThreadProcessId", "IsDBCSLeadByte", "IsIconic", "IsWindow", "IsWindowEnabled", "IsWindowVisible",
    "IsZoomed", "SetLastError", "ShowCursor", "Sleep", "SleepConditionVariableSRW", "SubmitThreadpoolWork",
    "WaitForThreadpoolWorkCallbacks", "WakeConditionVariable", "WakeAllConditionVariable", "WindowFromPoint",
    "FindWindowA", "InitializeThreadpoolEnvironment", "DestroyThreadpoolEnvironment", "SetThreadpoolCallbackPool",
    "CloseThreadpool", "CloseThreadpoolWork", "AcquireSRWLockExclusive", "ReleaseSRWLockExclusive",
    "InitializeSRWLock", "InitializeConditionVariable", "GetModuleHandleA", "SetThreadpoolThreadMaximum",
}

# The 32-bit build's symbols carry one more leading underscore; there GetWindowLongPtrA and its
# kind are macros for the functions without "Ptr", as the sources call them.
x86 = "i686" in os.path.basename(nm)
names = set()
for folder in folders:
    for root, _, files in os.walk(os.path.join(build, folder)):
        for f in files:
            if f.endswith(".obj"):
                out = subprocess.run([nm, "-u", os.path.join(root, f)], capture_output=True, text=True, check=True).stdout
                for m in re.finditer(r"__imp_([A-Za-z0-9_]+?)(?:@\d+)?$", out, re.M):
                    name = m.group(1)[1:] if x86 and m.group(1).startswith("_") else m.group(1)
                    names.add(name)
                    for plain, ptr in (("GetWindowLongA", "GetWindowLongPtrA"), ("SetWindowLongA", "SetWindowLongPtrA"),
                                       ("GetClassLongA", "GetClassLongPtrA"), ("SetClassLongA", "SetClassLongPtrA")):
                        if x86 and name == plain: names.add(ptr)
if not names:
    sys.exit("no imports found under %s: build the Windows side first" % build)
checked = sorted(names - kNoFailure, key=len, reverse=True)
call = re.compile(r"(?<![\w.>:])(?:::)?(" + "|".join(map(re.escape, checked)) + r")\s*\(")
marker = re.compile(r"\bQV_(?:IGNORED|IGNORED_HR|IGNORED_CODE|IGNORED_VALUE|CHECKED|CHECKED_HR|CHECKED_COUNT|CHECKED_LOOKUP)\s*\(")

def blank(text):
    """The text with comments and string and character literals blanked, lines kept."""
    def prefixed(i):
        # L'x', u'x', U'x', u8'x': a character literal; 1'000: a digit separator.
        for prefix in ("u8", "L", "u", "U"):
            start = i - len(prefix)
            if start >= 0 and text[start:i] == prefix and not (start and (text[start - 1].isalnum() or text[start - 1] == "_")):
                return True
        return False
    out, i, n = list(text), 0, len(text)
    def clear(a, b):
        for k in range(a, b):
            if out[k] != "\n": out[k] = " "
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i); j = n if j < 0 else j; clear(i, j); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2); j = n if j < 0 else j + 2; clear(i, j); i = j
        elif text[i] == '"' or (text[i] == "'" and not (i and text[i - 1].isalnum() and not prefixed(i))):
            quote, j = text[i], i + 1
            while j < n and text[j] != quote: j += 2 if text[j] == "\\" else 1
            clear(i + 1, min(j, n)); i = j + 1
        else:
            i += 1
    return "".join(out)

def marked(text):
    spans = []
    for m in marker.finditer(text):
        depth, j = 0, m.end() - 1
        while j < len(text):
            depth += {"(": 1, ")": -1}.get(text[j], 0)
            if depth == 0: break
            j += 1
        spans.append((m.end(), j))
    return spans

found = collections.Counter()
listing = []
for folder in folders:
    for f in sorted(os.listdir(os.path.join(source, folder))):
        if not f.endswith((".cpp", ".h")): continue
        path = folder + "/" + f
        text = blank(open(os.path.join(source, path), encoding="utf-8", errors="replace").read())
        spans = marked(text)
        for m in call.finditer(text):
            if any(a <= m.start(1) < b for a, b in spans): continue
            listing.append("%s:%d: %s" % (path, text.count("\n", 0, m.start(1)) + 1, m.group(1)))
            found[(path, m.group(1))] += 1

pending = collections.Counter()
pending_file = os.path.join(source, "tools", "unmarked-calls.pending")
for line in open(pending_file, encoding="utf-8"):
    words = line.split("#")[0].split()
    if len(words) == 3: pending[(words[0], words[1])] = int(words[2])

for entry in listing: print(entry)
bad = 0
for key in sorted(set(found) | set(pending)):
    if found[key] > pending[key]:
        print("%s: %s called without a marker (%d, %d listed as pending)" % (key[0], key[1], found[key], pending[key]))
        bad = 1
    elif found[key] < pending[key]:
        print("%s: %s listed as pending %d times, %d left: shorten tools/unmarked-calls.pending" % (key[0], key[1], pending[key], found[key]))
        bad = 1
print("%d calls without a marker, %d of them pending; %d imported functions checked" % (len(listing), sum(pending.values()), len(checked)))
sys.exit(bad)
PY
