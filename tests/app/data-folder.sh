#!/bin/sh
# The game's data folder and settings file as a damaged install leaves them: every unusable folder
# is refused before the first frame, a second copy of the game does not share the folder, a save
# that fails makes the exit status non-zero, and a settings file that can not be opened is left as
# it is. Usage: data-folder.sh FRIMBLE
frimble=$1
. "$(dirname "$0")/lib.sh"
scratch=$(mktemp -d)
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

# Permissions do not stop root: the read-only cases run as nobody then.
as_user=""
[ "$(id -u)" = 0 ] && as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"

# No summary line in the output: the game stopped before its first frame.
run="$frimble --headless --frames 1 --summary --data-dir"
echo "not a folder" > "$scratch/file"
mkdir "$scratch/read-only" && chmod 555 "$scratch/read-only"
refused() {
    check "$@"
    no_frames "$1"
}
refused "a file as the data folder" 1 "frimble: the data folder '$scratch/file' is not a folder" $run "$scratch/file"
refused "a folder under a file" 1 "frimble: can not make the data folder '$scratch/file/data'" $run "$scratch/file/data"
refused "/proc" 1 "frimble: the data folder '/proc' can not be written" $run /proc
refused "/sys" 1 "frimble: the data folder '/sys' can not be written" $run /sys
refused "a read-only folder" 1 "frimble: the data folder '$scratch/read-only' can not be written: Permission denied" \
    $as_user $run "$scratch/read-only"
refused "an empty --data-dir" 2 "frimble: --data-dir needs a folder, not an empty value" $run ""

# A missing folder is made; the run saves there.
check "a missing folder is made" 0 '"frames":1' $run "$scratch/new/data"
expect "the settings are saved in it" -f "$scratch/new/data/settings.json"

# A second copy: flock(1) holds the folder's lock while the game starts.
data="$scratch/shared"
mkdir "$data"
echo '{"Setting.GameCoin": 3}' > "$data/settings.json"
echo '{"Setting.GameCoin": 9}' > "$data/settings.json.tmp"
touch "$data/frimble.lock"
check "a second copy with a window" 1 "frimble: the data folder is in use by another copy of the game" \
    flock "$data/frimble.lock" "$frimble" --frames 1 --data-dir "$data"
check "a second headless copy runs without saving" 0 \
    "not saved in this run: the data folder is in use by another copy of the game" \
    flock "$data/frimble.lock" $run "$data"
expect "and leaves the first one's files" "$(cat "$data/settings.json" "$data/settings.json.tmp")" = \
    "$(printf '{"Setting.GameCoin": 3}\n{"Setting.GameCoin": 9}')"

# A save that fails at exit (its temporary file can not be made) fails the run.
data="$scratch/unsaved"
mkdir -p "$data/settings.json.tmp/in-the-way"
check "a failed save at exit" 1 "frimble: the settings could not be saved" $run "$data"

# A settings file that can not be opened is left as it is, and the game runs without saving.
data="$scratch/fifo"
mkdir "$data" && mkfifo "$data/settings.json"
check "a FIFO as the settings file" 0 "can not be opened: it is not a regular file" timeout 60 $run "$data"
expect "the FIFO is left" -p "$data/settings.json"
data="$scratch/unreadable"
mkdir "$data" && chmod 777 "$data"
echo '{"Setting.GameCoin": 5}' > "$data/settings.json" && chmod 000 "$data/settings.json"
check "an unreadable settings file" 0 "can not be opened: Permission denied" $as_user $run "$data"
expect "the unreadable file is left" "$(cat "$data/settings.json")" = '{"Setting.GameCoin": 5}'
finish
