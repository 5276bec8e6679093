#!/usr/bin/env bash
# check_pe.sh OBJDUMP WIDTH DEF_FILE PLUGIN HOST
# What can be checked of the built Windows files without running them:
#  - both are x86 images of the build's width (32: the product; 64: the test build);
#  - the plug-in exports exactly the entry points of its .def file, under the same names and
#    ordinals, and nothing else;
#  - neither needs a DLL of the compiler's runtime (libstdc++, libgcc, winpthread, ...): the
#    host's users have Windows and the plug-in's file, nothing else;
#  - the plug-in's image names Windows 7 (6.1) as the oldest system it runs on, and it asks the
#    system for no version: it has no branch for an older one.
set -uo pipefail
objdump=$1 width=$2 def=$3 plugin=$4 host=$5
format=pei-i386
[ "$width" = 64 ] && format=pei-x86-64
bad=0
fail() { echo "FAIL: $*"; bad=1; }

plugin_headers=
for image in "$plugin" "$host"; do
  headers=$("$objdump" -p "$image") || { fail "$image: not readable as a PE image"; continue; }
  [ "$image" = "$plugin" ] && plugin_headers=$headers
  grep -q "file format $format\$" <<<"$headers" || fail "$image: not a $width-bit x86 image"
  runtime=$(grep -oiE 'DLL Name: lib[^ ]*' <<<"$headers" | sed 's/DLL Name: //')
  [ -z "$runtime" ] || fail "$image needs the compiler's runtime DLLs: $(tr '\n' ' ' <<<"$runtime")"
done

for field in MajorOSystemVersion:6 MinorOSystemVersion:1 MajorSubsystemVersion:6 MinorSubsystemVersion:1; do
  grep -qE "^${field%%:*}[[:space:]]+${field#*:}\$" <<<"$plugin_headers" ||
    fail "$plugin: ${field%%:*} is not ${field#*:} (Windows 7 is the oldest system it runs on)"
done
asked=$(grep -oE '\b(GetVersion|GetVersionExA|GetVersionExW|VerifyVersionInfoA|VerifyVersionInfoW)$' <<<"$plugin_headers")
[ -z "$asked" ] || fail "$plugin asks the system for its version: $(tr '\n' ' ' <<<"$asked")"

# "  name = name@N @ordinal" in the .def file; "[ordinal - base] name" in objdump's export table.
want=$(sed -nE 's/^[[:space:]]+([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*=.*@([0-9]+)[[:space:]]*$/\2 \1/p' "$def" | sort)
base=$(sed -nE 's/^Ordinal Base[[:space:]]+([0-9]+).*/\1/p' <<<"$plugin_headers")
have=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$plugin_headers" |
       sed -nE 's/^[[:space:]]*\[[[:space:]]*([0-9]+)\][[:space:]]+([^ ]+)$/\1 \2/p' |
       while read -r index name; do echo "$((index + ${base:-1})) $name"; done | sort)
[ -n "$want" ] || fail "no entry points read from $def"
if [ "$want" != "$have" ]; then
  fail "the plug-in's exports differ from $def"
  diff <(echo "$want") <(echo "$have") | sed 's/^/  /'
fi

[ "$bad" -eq 0 ] && echo "$(wc -l <<<"$want") entry points exported as declared; $width-bit images with no runtime DLLs; Windows 7 and later"
exit "$bad"
