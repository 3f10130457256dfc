#!/usr/bin/env bash
# Renders the street pictures of tests/data/rendered/ with POV-Ray 3.7 (Debian package povray,
# needed only here: the tests read the checked-in pictures). Each picture is rendered by its own
# single-threaded POV-Ray process, several at a time; one render thread and no jitter give the
# same bytes on every run, which the script checks on the first picture by rendering it twice.
#   tools/rendered_scenes/render.sh [BUILD_DIR]   (JOBS=n processes, 4 by default; ONLY=regex
#                                                  renders only the pictures whose name matches)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-test}"
jobs="${JOBS:-4}"
cmake --build "$build" --target make_rendered_scenes
work="$build/rendered_scenes"
rm -rf "$work"
"$build/tools/make_rendered_scenes" scenes "$work"
cd "$work"
grep -E -- "${ONLY:-.}" list.txt > chosen.txt || { echo "no picture matches ${ONLY:-}"; exit 1; }
xargs -P "$jobs" -L 1 povray < chosen.txt 2> povray.log
first="$(head -n 1 chosen.txt)"
out="$(echo "$first" | sed -E 's/.*\+O([^ ]+).*/\1/')"
mkdir -p again
(cd again && eval povray "$(echo "$first" | sed -E 's/\+I/+I..\//')" 2>> ../povray.log)
cmp "$out" "again/$out" || { echo "two renders of $out differ"; exit 1; }
"$build/tools/make_rendered_scenes" grey "$work" "$root/tests/data/rendered"
