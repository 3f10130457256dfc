#!/usr/bin/env bash
# Renders the street pictures of tests/data/rendered/ with POV-Ray 3.7 (Debian package povray,
# needed only here: the tests read the checked-in pictures). Each picture is rendered by its own
# single-threaded POV-Ray process, several at a time; one render thread and no jitter give the
# same pixels on every run, which the script checks on one picture by rendering it twice.
#   tools/rendered_scenes/render.sh [BUILD_DIR]   (JOBS=n processes, 4 by default; ONLY=regex
#                                                  renders only the pictures whose name matches)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build-test}" && pwd)"
jobs="${JOBS:-4}"
cmake --build "$build" --target make_rendered_scenes
work="$build/rendered_scenes"
rm -rf "$work"
"$build/tools/make_rendered_scenes" scenes "$work"
cd "$work"
grep -E -- "${ONLY:-.}" list.txt > chosen.txt || { echo "no picture matches ${ONLY:-}"; exit 1; }
xargs -P "$jobs" -L 1 povray < chosen.txt 2> povray.log
"$build/tools/make_rendered_scenes" grey "$work" "$work/grey"
# POV-Ray stamps its PNGs with the render's date: the pictures are compared, not its files. The
# picture checked is a lit one where there is one (radiosity and area lights sample the most).
first="$(grep -E '_(lowsun|materials|lit)\.' chosen.txt | head -n 1 || true)"
[ -n "$first" ] || first="$(head -n 1 chosen.txt)"
out="$(echo "$first" | sed -E 's/.*\+O([^ ]+)\.rgb\.png.*/\1/')"
mkdir -p again
(cd again && eval povray "$(echo "$first" | sed -E 's/\+I/+I..\//')" 2>> ../povray.log)
"$build/tools/make_rendered_scenes" grey "$work/again" "$work/again/grey"
cmp "grey/$out.png" "again/grey/$out.png" || { echo "two renders of $out differ"; exit 1; }
mkdir -p "$root/tests/data/rendered"
cp grey/*.png "$root/tests/data/rendered/"
echo "$(ls grey | wc -l) pictures written to $root/tests/data/rendered"
