#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-style.sh on a scratch copy of two sources and a fuzz harness
# with the project's .clang-format and .clang-tidy: it passes on the copy as
# it is, and fails, naming the file, on an unformatted file, on a misnamed
# function in a compiled source and on one in a harness that no build of the
# compile database holds.
#   check_style_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
script=$source_dir/scripts/check-style.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree=$work/tree
mkdir -p "$tree/src/platform" "$tree/fuzz" "$work/build"
cp "$source_dir/.clang-format" "$source_dir/.clang-tidy" "$tree/"
cp "$source_dir/src/platform/regularfile.h" "$source_dir/src/platform/regularfile.cpp" "$tree/src/platform/"
cat >"$tree/fuzz/open_fuzzer.cpp" <<'EOF'
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regularfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t size)
{
    const size_t limit = 4;
    return size > limit ? 0 : 1;
}
EOF
# The compile command of the real regularfile.cpp, moved to the scratch tree.
python3 - "$build_dir/compile_commands.json" "$source_dir" "$tree" "$work/build" <<'EOF'
import json, os, sys
database, source, tree, build = sys.argv[1:]
original = os.path.join(os.path.realpath(source), "src/platform/regularfile.cpp")
entry = next(e for e in json.load(open(database))
             if os.path.realpath(os.path.join(e["directory"], e["file"])) == original)
moved = {key: value.replace(os.path.realpath(source), tree) if isinstance(value, str) else value
         for key, value in entry.items()}
if "arguments" in moved:
    moved["arguments"] = [a.replace(os.path.realpath(source), tree) for a in moved["arguments"]]
moved["directory"] = build
json.dump([moved], open(os.path.join(build, "compile_commands.json"), "w"), indent=1)
EOF

# Runs the check; $output holds what it said, $status how it ended.
check() {
  set +e
  output=$("$script" "$tree" "$work/build" 2>&1)
  status=$?
  set -e
}
expect_failure() { # what, file
  check
  [ "$status" -ne 0 ] || fail "$1 passed the check"
  grep -q "check-style: $2" <<<"$output" || fail "$1: the message names no $2: $output"
}

check
[ "$status" -eq 0 ] || fail "the clean copy failed the check: $output"

cp "$tree/src/platform/regularfile.cpp" "$work/regularfile.cpp"
sed -i 's/^bool openRegularFile(/bool  openRegularFile(/' "$tree/src/platform/regularfile.cpp"
expect_failure "an unformatted file" "src/platform/regularfile.cpp is not formatted"
grep -q "invalid case style" <<<"$output" && fail "formatting alone was taken for a naming fault: $output"
cp "$work/regularfile.cpp" "$tree/src/platform/regularfile.cpp"

printf '\nvoid Open_Nothing() { }\n' >>"$tree/src/platform/regularfile.cpp"
expect_failure "a misnamed function" "src/platform/regularfile.cpp:[0-9]*: invalid case style for function 'Open_Nothing'"
grep -q "is not formatted" <<<"$output" && fail "the misnamed function was taken for a formatting fault: $output"
cp "$work/regularfile.cpp" "$tree/src/platform/regularfile.cpp"

sed -i 's/const size_t limit = 4;/const size_t Limit_Of_Size = 4;/; s/size > limit/size > Limit_Of_Size/' "$tree/fuzz/open_fuzzer.cpp"
expect_failure "a misnamed variable in a fuzz harness" "fuzz/open_fuzzer.cpp:[0-9]*: invalid case style for variable 'Limit_Of_Size'"
echo "check-style passes a clean copy and fails on formatting, on names and on a fuzz harness's names"
