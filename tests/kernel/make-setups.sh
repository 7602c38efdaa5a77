#!/usr/bin/env bash
# Writes the setup files the virtual machine uploads: 22 values a line, CR LF, as the window saves
# them. vorel.pwm is for the Vorel firmware, which the programs refuse to upload.
#   make-setups.sh FOLDER
set -euo pipefail

folder=$1
mkdir -p "$folder"
setup() {
    local name=$1
    shift
    printf '%s\r\n' "$@" >"$folder/$name.pwm"
}
setup startup 91 91 91 244 244 244 24 24 24 24 24 24 " 0" 1000 1 "V?.?.?" " 5" " 0" " 3" F F F
setup mixed 1 128 255 200 100 50 10 20 30 40 50 60 " 3" 500 2 "V?.?.?" " 4" " 1" " 0" E F E
setup tamax100 255 1 17 9 99 199 3 33 133 2 22 222 " 5" 1000 1 "V?.?.?" " 3" " 0" " 0" F E F
setup vorel 91 91 91 244 244 244 24 24 24 24 24 24 " 0" 1000 1 "V?.?.?" " 2" " 0" " 0" F F F
