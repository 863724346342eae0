#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the C++ sources of src/, tests/, bench/, fuzz/ and data/ against the
# root .clang-format (formatting) and the root .clang-tidy (names in Qt's
# casing), and fails with one short line per file and fault.
#   scripts/check-style.sh [SOURCE_DIR [BUILD_DIR]]
# SOURCE_DIR is this checkout unless given; BUILD_DIR (SOURCE_DIR/build unless
# given) must be configured with CMAKE_EXPORT_COMPILE_COMMANDS=ON and built,
# so that clang-tidy sees every translation unit as the compiler does. Files
# that no build of BUILD_DIR compiles (the fuzz harnesses, which only the
# clang fuzz build makes) are checked with the flags of the project's source
# that sees the most include folders.
set -euo pipefail

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
build=$(cd "${2:-$root/build}" && pwd)
database=$build/compile_commands.json
if [ ! -f "$database" ]; then
  echo "check-style: $database is missing (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)" >&2
  exit 2
fi
for tool in clang-format clang-tidy run-clang-tidy python3; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool is not installed (scripts/deps.sh)" >&2; exit 2; }
done

cd "$root"
folders=()
for folder in src tests bench fuzz data; do
  [ -d "$folder" ] && folders+=("$folder")
done
mapfile -t sources < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
jobs=$(nproc)
failed=0

# Formatting: every file as clang-format would write it.
mapfile -t unformatted < <(printf '%s\0' "${sources[@]}" \
  | xargs -0 -P "$jobs" -n 8 sh -c 'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _ \
  | LC_ALL=C sort)
for file in "${unformatted[@]}"; do
  echo "check-style: $file is not formatted (clang-format -i $file)"
  failed=1
done

# Names: the project's translation units of the compile database, then the
# sources it does not hold. Headers are checked through the units that
# include them (.clang-tidy's HeaderFilterRegex).
report=$(mktemp)
trap 'rm -f "$report"' EXIT
mapfile -t outside < <(python3 - "$database" "$root" "${sources[@]}" <<'EOF'
import json, os, sys
database, root, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
known = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(database))}
for source in sources:
    if source.endswith(".cpp") and os.path.realpath(os.path.join(root, source)) not in known:
        print(source)
EOF
)
run-clang-tidy -quiet -p "$build" -j "$jobs" "^$root/($(IFS='|'; echo "${folders[*]}"))/" >"$report" 2>&1 || true
if [ ${#outside[@]} -gt 0 ]; then
  # clang-tidy would guess their flags from a file of a similar name, which
  # may be one that sees fewer of the project's libraries; they get the flags
  # of the project's source that sees the most include folders instead.
  outside_database=$(mktemp -d)
  trap 'rm -f "$report"; rm -rf "$outside_database"' EXIT
  python3 - "$database" "$root" "$outside_database/compile_commands.json" "${outside[@]}" <<'EOF'
import json, os, sys
database, root, written, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
entries = [e for e in json.load(open(database))
           if os.path.realpath(os.path.join(e["directory"], e["file"])).startswith(root + os.sep)
           and "_autogen" not in e["file"]]
widest = max(entries, key=lambda e: e["command"].count(" -I") + e["command"].count(" -isystem"))
out = []
for f in files:
    command = widest["command"].replace(widest["file"], os.path.join(root, f))
    out.append({"directory": widest["directory"], "command": command, "file": os.path.join(root, f)})
json.dump(out, open(written, "w"))
EOF
  for file in "${outside[@]}"; do
    clang-tidy --quiet -p "$outside_database" "$file" >>"$report" 2>&1 || true
  done
fi
# One line per fault: the file relative to the checkout, the line and what
# is wrong, without colours and without clang-tidy's check name.
mapfile -t faults < <(sed 's/\x1b\[[0-9;]*m//g' "$report" \
  | grep -E '^[^ ]+:[0-9]+:[0-9]+: error: ' \
  | sed -E "s|^($root/)?([^:]+):([0-9]+):[0-9]+: error: (.*) \[[^]]*\]\$|\2:\3: \4|" \
  | LC_ALL=C sort -u)
for fault in "${faults[@]}"; do
  echo "check-style: $fault"
  failed=1
done

if [ "$failed" -ne 0 ]; then
  echo "check-style: failed: ${#unformatted[@]} unformatted files, ${#faults[@]} faults of names or compilation" >&2
fi
exit "$failed"
