#!/usr/bin/env bash
# The clean copy against its peers, each pair in the same run, wall time,
# best of the rounds:
#   (a) 40 mixed files (docx, xlsx, pdf, jpeg) by one tessaly-cli --clean call
#       against one mat2 call on copies of the same files (goal <= 0.05x);
#   (b) a 50 MB JPEG against cp (goal <= 2x);
#   (c) a 500-page PDF against qpdf in.pdf out.pdf (goal <= 1.5x).
# Every side writes its copies into a fresh folder each round, from inputs
# copied there just before, so both read them from the same warm cache. Ours
# is the user's own command: the copy is inspected again and made durable
# before it takes its name, and the journal records it (a journal of the
# run's own, not the user's). The signed PDF among the mixed files is cleaned
# with --force, as mat2 rewrites it without asking. A part whose copies were
# not all made is reported as such, and the script ends with 1.
#
#   bench/clean_bench.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-3}"
cli="$build/app/tessaly-cli"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
for peer in mat2 qpdf exiftool convert; do
  command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/deps installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/sources" "$work/state" "$work/cache"
export XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
failed=0

now_ns() { date +%s%N; }
best() { printf '%s\n' "$@" | sort -n | head -1; }
ms() { echo $(($1 / 1000000)); }

# Copies the given files into a fresh folder: <folder>/<n>-<name>.
fill() { # <folder> <count> <file...>
  local folder="$1" count="$2" i=0
  shift 2
  mkdir -p "$folder"
  while [ "$i" -lt "$count" ]; do
    for source in "$@"; do
      [ "$i" -lt "$count" ] || break
      cp "$source" "$folder/$i-$(basename "$source")"
      i=$((i + 1))
    done
  done
}

# Nanoseconds one command takes; its status in $status.
timed() {
  local start end
  start="$(now_ns)"
  status=0
  "$@" >/dev/null 2>"$work/last-stderr" || status=$?
  end="$(now_ns)"
  elapsed=$((end - start))
}

# How many files of the folder end in the clean suffix.
clean_copies() { find "$1" -name '*_clean.*' | wc -l; }

ratio() { # <label> <ours> <peer> <goal>
  awk -v o="$2" -v p="$3" -v g="$4" -v l="$1" 'BEGIN {
    if (p == 0) { print "  " l ": the peer took no measurable time" > "/dev/stderr"; exit 1 }
    printf "  %s: %.3fx (goal <= %sx)%s\n", l, o / p, g, (o / p <= g ? "" : "  MISSED")
  }'
}

cli_clean() { "$cli" --config "$work/config" --clean --force -- "$@"; }

# Says why tessaly-cli made fewer copies than asked, once per part; that
# part's time is then no measure of a clean copy.
complete=1
check_made() { # <part> <made> <asked>
  [ "$2" -eq "$3" ] && return
  [ "$complete" -eq 0 ] || echo "  $1: tessaly-cli made $2 of $3 clean copies (exit status $status): $(head -n 1 "$work/last-stderr")"
  complete=0
  failed=1
}
report_ratio() { # <label> <ours> <peer> <goal>
  if [ "$complete" -eq 1 ]; then
    ratio "$@"
  else
    echo "  $1: no ratio, the copies were not all made"
  fi
  complete=1
}

echo "clean copy benchmarks, wall time, best of $rounds rounds"
echo "load:$(uptime | sed 's/.*load average//')"

# (a) 40 mixed files against mat2.
mixed=("$root"/tests/data/inspect/{carrying,plain}.docx "$root"/tests/data/office/sample.docx
  "$root"/tests/data/inspect/carrying.xlsx "$root"/tests/data/office/sample.xlsx
  "$root"/tests/data/pdf/{plain,features,revised}.pdf
  "$root"/tests/data/picture/{camera,plain,south-west}.jpg)
ours=() theirs=()
for r in $(seq "$rounds"); do
  fill "$work/a-ours-$r" 40 "${mixed[@]}"
  fill "$work/a-mat2-$r" 40 "${mixed[@]}"
  timed cli_clean "$work/a-ours-$r"/*
  ours+=("$elapsed")
  made="$(clean_copies "$work/a-ours-$r")"
  check_made "40 mixed files" "$made" 40
  timed mat2 -- "$work/a-mat2-$r"/*
  theirs+=("$elapsed")
done
o="$(best "${ours[@]}")" p="$(best "${theirs[@]}")"
echo "(a) 40 mixed files (docx, xlsx, pdf, jpeg)"
echo "  tessaly-cli --clean:  $(ms "$o") ms"
echo "  mat2:                 $(ms "$p") ms"
report_ratio "ours / mat2" "$o" "$p" 0.05

# (b) a 50 MB JPEG against cp: noise keeps the compressed size up; the
# metadata is what the copy drops.
big_jpeg="$work/sources/large.jpg"
convert -size 4600x3800 'xc:rgb(128,100,90)' +noise Random -quality 100 -sampling-factor 1x1 "$big_jpeg"
exiftool -q -overwrite_original -Artist='Hanako Sato' -GPSLatitude=35.68 -GPSLatitudeRef=N \
  -GPSLongitude=139.69 -GPSLongitudeRef=E -XMP:CreatorTool='Bench Camera' "$big_jpeg"
ours=() theirs=()
for r in $(seq "$rounds"); do
  mkdir -p "$work/b-ours-$r" "$work/b-cp-$r"
  cp "$big_jpeg" "$work/b-ours-$r/large.jpg"
  timed cli_clean "$work/b-ours-$r/large.jpg"
  ours+=("$elapsed")
  made="$(clean_copies "$work/b-ours-$r")"
  check_made "large JPEG" "$made" 1
  timed cp "$big_jpeg" "$work/b-cp-$r/large.jpg"
  theirs+=("$elapsed")
  rm -rf "$work/b-ours-$r" "$work/b-cp-$r"
done
o="$(best "${ours[@]}")" p="$(best "${theirs[@]}")"
echo "(b) a $(($(stat -c %s "$big_jpeg") / 1000000)) MB JPEG"
echo "  tessaly-cli --clean:  $(ms "$o") ms"
echo "  cp:                   $(ms "$p") ms"
report_ratio "ours / cp" "$o" "$p" 2

# (c) a 500-page PDF against qpdf's plain rewrite.
big_pdf="$work/sources/pages.pdf"
pages=()
for _ in $(seq 500); do pages+=("$root/tests/data/pdf/plain.pdf" 1); done
qpdf --empty --pages "${pages[@]}" -- "$big_pdf"
ours=() theirs=()
for r in $(seq "$rounds"); do
  mkdir -p "$work/c-ours-$r" "$work/c-qpdf-$r"
  cp "$big_pdf" "$work/c-ours-$r/pages.pdf"
  timed cli_clean "$work/c-ours-$r/pages.pdf"
  ours+=("$elapsed")
  made="$(clean_copies "$work/c-ours-$r")"
  check_made "500-page PDF" "$made" 1
  timed qpdf "$big_pdf" "$work/c-qpdf-$r/pages.pdf"
  theirs+=("$elapsed")
done
o="$(best "${ours[@]}")" p="$(best "${theirs[@]}")"
echo "(c) a $(qpdf --show-npages "$big_pdf")-page PDF"
echo "  tessaly-cli --clean:  $(ms "$o") ms"
echo "  qpdf in.pdf out.pdf:  $(ms "$p") ms"
report_ratio "ours / qpdf" "$o" "$p" 1.5

exit "$failed"
