#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the real program measured side by side with three reference
# programs of our own, built with the same Qt: bench/twin/ (the plain-Qt
# twin: the calculator's window written directly in Qt Widgets, generated
# from the form resource, with the program's own application set-up and no
# form library; it draws the same pixels), bench/ref_button.cpp (a window of
# the calculator's client size with one QPushButton "Backspace") and
# bench/ref_bare.cpp (the same window empty); and with xcalc and galculator.
# Every figure also as a ratio to the twin's and to the one-button window's,
# from one run.
#
#   scripts/bench/startup.sh [--rounds N] [--settle MS] [--clicks N] [--bin PATH]
#                            [--variant 'VAR=VALUE ...']... [--also PATH]...
#
# Per program and bus mode, each round (bench/mapwatch.c):
#   mapped       exec → the program's first top-level window mapped.
#   first frame  exec → its first complete frame: the first damage (XDamage)
#                on the window after which a rectangle of it holds no pixel
#                of the root window's colour (which no program draws) and
#                at least 6 dark pixels (red, green and blue each below 0x70):
#                  pelikon     the display's right end inside its frame, client
#                  and twin    (206,8) 38×21: "0," drawn at the display's right edge;
#                  one-button  inside the button: "Backspace" drawn;
#                  bare        no dark pixels asked: the whole window drawn;
#                  xcalc       the right end of its display: "0" drawn;
#                  galculator  the whole window drawn (GTK draws it at once, and
#                              where its display falls depends on the fonts installed).
#   memory       N ms (--settle, 1000) after the map, from /proc/PID/smaps_rollup:
#                RSS, PSS and USS (Private_Clean + Private_Dirty) of the program
#                alone; then a second copy is started beside it, and measured as
#                long after its own map: its USS is what one more window costs
#                once the libraries are shared, as on a desktop.
# Bus modes (scripts/bench/env.sh): with a session bus and the accessibility
# bus running, as on an X11 desktop; and without (a bare X server). An
# untimed warm-up round, then N rounds (11); each runs every program in both
# modes, the programs' order turning by one and the modes' swapping every
# round, so that drifting load hits all alike. Medians, with min..max.
# Each --variant adds a row: pelikon once more, with those variables set;
# each --also, a row for another build of it. The tables end with the
# press-to-repaint rows of scripts/bench/repaint.sh (--clicks N, 200; 0 leaves
# them out). MB are 1024 kB.
#
# Targets, reported and never enforced here: pelikon's mapped and first
# frame <= 1.00 × the twin's in both modes, and the USS of its second copy
# <= 1.00 × the twin's; against the one-button window, mapped and first
# frame <= 1.0 × and the USS of a second copy <= 2.8 MB; press → repaint
# p99 <= 2 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=11
settle=1000
clicks=200
bin=""
variants=()
others=()
usage="usage: $0 [--rounds N] [--settle MS] [--clicks N] [--bin PATH] [--variant 'VAR=VALUE ...']... [--also PATH]..."
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --clicks) clicks=$2; shift 2 ;;
    --bin) bin=$(realpath "$2"); shift 2 ;;
    --variant) variants+=("$2"); shift 2 ;;
    --also) others+=("$(realpath -s "$2")"); shift 2 ;;  # a link keeps its own name in the table
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ "$rounds" -ge 1 ] || { echo "--rounds must be at least 1" >&2; exit 2; }
for c in xcalc galculator dbus-daemon dbus-send; do
  command -v "$c" >/dev/null || { echo "$c is missing (scripts/deps/bench.txt)" >&2; exit 1; }
done

# shellcheck source-path=SCRIPTDIR source=env.sh
source "$root/scripts/bench/env.sh"
bench_build "$bin" ref_twin ref_bare ref_button mapwatch
dir=$BENCH_DIR
bin=$BENCH_BIN
trap bench_env_stop EXIT
trap 'exit 130' INT TERM
bench_env_start

# Each program: its row's name, command, variables, and the rectangle its
# first complete frame is seen in (mapwatch --client/--text, as above).
names=() cmds=() envs=() probes=()
add() { names+=("$1"); cmds+=("$2"); envs+=("$3"); probes+=("$4"); }
pelikon_probe="--client 222 --text 206,8,38,21"
add pelikon "$bin" "" "$pelikon_probe"
for v in "${variants[@]}"; do add "pelikon $v" "$bin" "$v" "$pelikon_probe"; done
for o in "${others[@]}"; do add "${o##*/}" "$o" "" "$pelikon_probe"; done
twin=${#names[@]}
add "plain-Qt twin" "$dir/bench/twin/ref_twin" "" "$pelikon_probe"
button=${#names[@]}
add "Qt window, one button" "$dir/bench/ref_button" "" "--client 222 --text 58,55,56,21"
add "Qt window, bare" "$dir/bench/ref_bare" "" "--client 222"
add "xcalc (Xt/Athena)" xcalc "" "--text 196,8,20,20"
add "galculator (GTK 3)" galculator "" ""
modes=(bus nobus)

run_one() {  # mode index file
  # shellcheck disable=SC2086 # the variables and the probe are lists of words
  in_mode "$1" timeout 120 env ${envs[$2]} "$dir/bench/mapwatch" --settle "$settle" --copies 2 ${probes[$2]} \
      "${cmds[$2]}" >>"$3" 2>>"$BENCH_WORK/programs.log" ||
    bench_fail "startup.sh: ${names[$2]} ($1) could not be measured"
}

round() {  # number, or "warm-up"
  local r=$1 n=${#names[@]} k i m order
  [ "$r" = warm-up ] && r=0
  order=("${modes[@]}")
  [ $((r % 2)) -eq 1 ] && order=("${modes[1]}" "${modes[0]}")
  for ((k = 0; k < n; k++)); do
    i=$(((k + r) % n))
    for m in "${order[@]}"; do
      if [ "$1" = warm-up ]; then run_one "$m" "$i" /dev/null; else run_one "$m" "$i" "$BENCH_WORK/$m.$i"; fi
    done
  done
}

round warm-up
for ((r = 1; r <= rounds; r++)); do round "$r"; done

# Column c of a program's results: "MEDIAN MIN MAX".
stats() {
  cut -d' ' -f"$3" "$BENCH_WORK/$1.$2" | sort -g |
    awk '{ a[NR] = $1 } END { printf "%s %s %s\n", (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[1], a[NR] }'
}

# Each program's medians: mapped, first frame, RSS, PSS, USS, USS of the
# second copy (mapwatch's columns 1-5 and 8); and the ranges of the times.
declare -A med range
for m in "${modes[@]}"; do
  for i in "${!names[@]}"; do
    row=""
    for c in 1 2 3 4 5 8; do
      read -r median lo hi <<<"$(stats "$m" "$i" "$c")"
      row+="$median "
      [ "$c" -le 2 ] && range[$m.$i.$c]="$lo..$hi"
    done
    med[$m.$i]=$row
  done
done
bus_label() { if [ "$1" = bus ]; then echo yes; else echo no; fi; }

echo "Start-up on Xvfb, $rounds rounds (median, min..max); memory ${settle} ms after the map"
echo
echo "| program | session bus | mapped ms | min..max | first frame ms | min..max | RSS MB | PSS MB | USS MB | USS of a 2nd copy MB |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for m in "${modes[@]}"; do
  for i in "${!names[@]}"; do
    read -r map frame rss pss uss uss2 <<<"${med[$m.$i]}"
    awk -v n="${names[$i]}" -v b="$(bus_label "$m")" -v rm="${range[$m.$i.1]}" -v rf="${range[$m.$i.2]}" \
        -v map="$map" -v frame="$frame" -v rss="$rss" -v pss="$pss" -v uss="$uss" -v uss2="$uss2" 'BEGIN {
      split(rm, a, /\.\./); split(rf, f, /\.\./)
      printf "| %s | %s | %.1f | %.1f..%.1f | %.1f | %.1f..%.1f | %.1f | %.1f | %.2f | %.2f |\n",
        n, b, map, a[1], a[2], frame, f[1], f[2], rss / 1024, pss / 1024, uss / 1024, uss2 / 1024 }'
  done
done
echo
echo "The same medians as ratios: to the plain-Qt twin's / to the one-button window's"
echo
echo "| program | session bus | mapped | first frame | RSS | PSS | USS | USS of a 2nd copy |"
echo "|---|---|---|---|---|---|---|---|"
for m in "${modes[@]}"; do
  for i in "${!names[@]}"; do
    awk -v n="${names[$i]}" -v b="$(bus_label "$m")" -v x="${med[$m.$i]}" -v t="${med[$m.$twin]}" \
        -v r="${med[$m.$button]}" 'BEGIN {
      split(x, v, " "); split(t, tv, " "); split(r, rv, " ")
      printf "| %s | %s |", n, b
      for (k = 1; k <= 6; k++) printf " %.2f / %.2f |", v[k] / tv[k], v[k] / rv[k]
      printf "\n" }'
  done
done
echo

# The targets: pelikon's row against the twin's, and against the one-button window's.
for m in "${modes[@]}"; do
  awk -v b="$(if [ "$m" = bus ]; then echo with; else echo without; fi)" -v x="${med[$m.0]}" -v t="${med[$m.$twin]}" \
      -v r="${med[$m.$button]}" 'BEGIN {
    split(x, v, " "); split(t, tv, " "); split(r, rv, " ")
    verdict = "met"; missed = "MISSED"
    printf "pelikon %s a session bus: mapped %.2f ×, first frame %.2f × the twin (target <= 1.00): %s, %s; ",
      b, v[1] / tv[1], v[2] / tv[2], (v[1] <= tv[1] ? verdict : missed), (v[2] <= tv[2] ? verdict : missed)
    printf "USS of a second copy %.2f × the twin (target <= 1.00): %s\n", v[6] / tv[6],
      (v[6] <= tv[6] ? verdict : missed)
    printf "pelikon %s a session bus: mapped %.2f ×, first frame %.2f × the one-button window (target <= 1.0): %s, %s; ",
      b, v[1] / rv[1], v[2] / rv[2], (v[1] <= rv[1] ? verdict : missed), (v[2] <= rv[2] ? verdict : missed)
    printf "USS of a second copy %.2f MB (target <= 2.8): %s\n", v[6] / 1024, (v[6] / 1024 <= 2.8 ? verdict : missed) }'
done

if [ "$clicks" -gt 0 ]; then
  bench_env_stop  # the press benchmark brings surroundings of its own
  echo
  "$root/scripts/bench/repaint.sh" --clicks "$clicks" --bin "$bin"
fi
