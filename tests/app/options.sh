#!/bin/sh
# Option values the game refuses at once, with a clear message and exit status 2, instead of
# running on a silent default or running out of memory. Usage: options.sh FRIMBLE
frimble=$1
. "$(dirname "$0")/lib.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run="$frimble --headless --frames 1 --data-dir $scratch/data"

for option in --data-dir --script --screenshot; do
    check "an empty $option" 2 "frimble: $option needs a" $frimble --headless --frames 1 $option ""
done
check "a folder as the script" 2 "frimble: the touch script '$scratch' is not a regular file" $run --script "$scratch"
mkfifo "$scratch/fifo"
check "a FIFO as the script" 2 "frimble: the touch script '$scratch/fifo' is not a regular file" \
    timeout 60 $run --script "$scratch/fifo"
printf '0 drag 0 0 100 100 10000000' > "$scratch/long-drag"
check "a drag of 10^7 seconds" 2 "touch script line 1: a drag of 1e+07 seconds makes more touch events" \
    $run --script "$scratch/long-drag"
finish
