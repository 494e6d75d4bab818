#!/usr/bin/env bash
# The inspection of 100 mixed documents against the zone-8 report of the same
# files, and against exiftool -j (one process for all files), in one run. Each
# side runs as one command over the same copies; CPU time is user + system of
# the command and its children, best of the rounds.
#
#   bench/inspect_bench.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-5}"
cli="$build/app/tessaly-cli"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
command -v exiftool >/dev/null || { echo "exiftool is missing (scripts/deps installs it)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/config"
sources=("$root"/tests/data/inspect/*.{docx,xlsx,pptx,odt,ods,odp} "$root"/tests/data/pdf/{plain,features,revised}.pdf
  "$root"/tests/data/picture/{camera,plain,south-west}.jpg "$root"/tests/data/picture/{plain,text}.png
  "$root"/tests/data/legacy/{review.doc,notes.xls} "$root"/tests/data/office/sample.{doc,xls,docx,xlsx})
i=0
while [ "$i" -lt 100 ]; do
  for source in "${sources[@]}"; do
    [ "$i" -lt 100 ] || break
    name="$(basename "$source")"
    cp "$source" "$work/files/$i-$name"
    i=$((i + 1))
  done
done
files=("$work"/files/*)

# CPU seconds (user + system, children included) of one command.
# The children's times accrue to the shell that waits for them: this one.
cpu_of() {
  local self=$BASHPID before after
  before="$(awk '{print $16 + $17}' "/proc/$self/stat")"
  "$@" >/dev/null 2>&1 || true
  after="$(awk '{print $16 + $17}' "/proc/$self/stat")"
  echo $((after - before))
}

best() { printf '%s\n' "$@" | sort -n | head -1; }

# The text form writes each file's zone-8 report too; the JSON form only the
# findings (the report's properties among them).
report=() text=() inspection=() exif=()
for _ in $(seq "$rounds"); do
  report+=("$(cpu_of "$cli" --config "$work/config" --zone 8 -- "${files[@]}")")
  text+=("$(cpu_of "$cli" --config "$work/config" --inspect -- "${files[@]}")")
  inspection+=("$(cpu_of "$cli" --config "$work/config" --inspect --json -- "${files[@]}")")
  exif+=("$(cpu_of exiftool -j -- "${files[@]}")")
done
tick="$(getconf CLK_TCK)"
r="$(best "${report[@]}")" t="$(best "${text[@]}")"
n="$(best "${inspection[@]}")" e="$(best "${exif[@]}")"
ms() { echo $(($1 * 1000 / tick)); }
echo "100 mixed documents, CPU time, best of $rounds rounds"
echo "  zone-8 report:        $(ms "$r") ms"
echo "  --inspect:            $(ms "$t") ms"
echo "  --inspect --json:     $(ms "$n") ms"
echo "  exiftool -j:          $(ms "$e") ms"
awk -v n="$n" -v t="$t" -v r="$r" -v e="$e" 'BEGIN {
  if (r == 0 || n == 0) { print "a measurement was zero: too coarse, raise the rounds" > "/dev/stderr"; exit 1 }
  printf "  --inspect / report:   %.3fx (goal <= 1.30x)\n", t / r
  printf "  --json / report:      %.3fx\n", n / r
  printf "  exiftool / inspect:   %.2fx (goal >= 2x)\n", e / n
}'
