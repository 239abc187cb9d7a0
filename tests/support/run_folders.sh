# One artefact folder per run, for the scripts that keep screenshots and logs:
# sourced, never run. A run never deletes or mixes the files of another; a
# passed run removes the folders of the runs that passed before it, so the
# failed runs stay beside the last passed one.

# new_run_folder ROOT NAME: makes ROOT/NAME-<date>-<time>-<pid> and points
# ROOT/NAME-latest at it; prints its path.
new_run_folder() {
    local folder
    folder="$1/$2-$(date +%Y%m%d-%H%M%S)-$$"
    mkdir -p "$folder" || return 1
    ln -sfn "$(basename "$folder")" "$1/$2-latest"
    echo "$folder"
}

# run_folder_passed FOLDER: marks the run in FOLDER passed and removes the
# folders of the earlier passed runs of the same name.
run_folder_passed() {
    local folder=$1 name other
    name=$(basename "$folder")
    name=${name%-*-*-*}
    touch "$folder/PASSED"
    for other in "$(dirname "$folder")/$name"-*; do
        [ "$other" = "$folder" ] || [ -L "$other" ] || [ ! -f "$other/PASSED" ] || rm -rf "$other"
    done
}
