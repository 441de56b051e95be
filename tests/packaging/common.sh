# Shared checks of an installed tree, sourced by check-install.sh and check-package.sh.
# Each check prints what it found wrong and sets `failed`; the scripts exit 1 at the end if set.

failed=0
fail() {
    echo "FAILED: $*" >&2
    failed=1
}

# A tool the checks need; its Debian package is named when it is missing.
need_tool() {
    if ! command -v "$1" >/dev/null 2>&1; then
        fail "$1 is not installed (Debian package $2; tools/setup.sh installs it)"
        return 1
    fi
}

# Every file the build says an install holds, every file of the checkout's assets/ in the data
# folder except the sources of made content (which stay behind), and every sound the build
# rendered.
#   check_files ROOT EXPECTED_LIST SOURCE_DIR
check_files() {
    local root=$1 list=$2 source=$3 kind path data="" rendered="" sources=()
    while read -r kind path; do
        case $kind in
            data) data=$path ;;
            rendered) rendered=$path ;;
            source) sources+=("$path") ;;
            file) [[ -f "$root/$path" && -s "$root/$path" ]] || fail "missing or empty: $path" ;;
        esac
    done <"$list"
    [[ -x "$root/bin/limbfall" ]] || fail "the game is not executable"
    [[ -n "$data" && -n "$rendered" ]] || { fail "$list names no data or rendered folder"; return; }
    local skip=() n=0 f rel pattern
    for pattern in "${sources[@]}"; do skip+=(! -name "$pattern"); done
    while IFS= read -r -d '' f; do
        rel=${f#"$source/assets/"}
        [[ -f "$root/$data/$rel" ]] || fail "data file not installed: $data/$rel"
        n=$((n + 1))
    done < <(find "$source/assets" -type f "${skip[@]}" -print0)
    while IFS= read -r -d '' f; do
        rel=${f#"$rendered/"}
        [[ -f "$root/$data/$rel" ]] || fail "rendered file not installed: $data/$rel"
        n=$((n + 1))
    done < <(find "$rendered" -type f ! -name '.rendered' -print0)
    for pattern in "${sources[@]}"; do
        if find "$root/$data" -name "$pattern" | grep -q .; then fail "content sources were installed: $pattern"; fi
    done
    echo "checked $(grep -c '^file' "$list") files and $n data files under $root"
}

# The desktop entry and the AppStream data pass their validators; the PNG icons have their sizes.
#   check_desktop_files ROOT EXPECTED_LIST
check_desktop_files() {
    local root=$1 list=$2 kind path
    while read -r kind path; do
        [[ $kind == file ]] || continue
        case $path in
            *.desktop)
                if need_tool desktop-file-validate desktop-file-utils; then
                    desktop-file-validate "$root/$path" || fail "desktop-file-validate: $path"
                fi ;;
            *.metainfo.xml)
                # The project has no domain of its own yet: its id is under the reserved "example"
                # name, which the validator can only call "maybe not reverse-domain".
                if need_tool appstreamcli appstream; then
                    appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic \
                        "$root/$path" || fail "appstreamcli validate: $path"
                    grep -q '<caption>' "$root/$path" || fail "no screenshot captions in $path"
                    grep -q 'content_attribute id="violence-cartoon"' "$root/$path" ||
                        fail "no content rating in $path"
                fi ;;
            */[0-9]*x[0-9]*/apps/*.png)
                local size=${path%/apps/*}
                size=${size##*/}
                if command -v file >/dev/null 2>&1; then
                    file "$root/$path" | grep -q "PNG image data, ${size/x/ x }" ||
                        fail "$path is not a ${size} PNG: $(file -b "$root/$path")"
                fi ;;
        esac
    done <"$list"
}

# The manual page describes every option that --help lists.
#   check_manual GAME ROOT/MANPAGE.gz
check_manual() {
    local game=$1 page=$2 text option
    text=$(gzip -dc "$page" | sed 's/\\-/-/g')
    for option in $("$game" --help | grep -oE -- '--[a-z0-9][a-z0-9-]*' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "the manual page does not describe $option"
    done
}

# The installed game plays: a headless scripted run with no --assets, which must find the data of
# its own tree.
#   play GAME EXPECTED_DATA_DIR SCRATCH SCRIPT_TEXT [game arguments...]
play() {
    local game=$1 data=$2 scratch=$3 steps=$4
    shift 4
    local run
    run=$(mktemp -d "$scratch/run.XXXXXX")
    printf '%s\n' "$steps" >"$run/steps.txt"
    if ! "$game" --headless --data-dir "$run/data" --seed 3 \
        --settings-url http://127.0.0.1:9/settings --lookup-url http://127.0.0.1:9/lookup \
        --script "$run/steps.txt" "$@" >"$run/out.log" 2>&1; then
        tail -n 40 "$run/out.log" >&2
        fail "the installed game did not play: $game"
        return
    fi
    # Every sound, picture, font and scene of the run came from the installed tree.
    if grep -E '^\[error\] (The (sound|picture|font) |.*cannot be loaded)' "$run/out.log" >&2; then
        fail "the installed game could not use some of its data: $game"
    fi
    local resolved
    resolved=$(cd "$data" && pwd -P)
    grep -qF "The game's data: $resolved" "$run/out.log" || grep -qF "The game's data: $data" "$run/out.log" ||
        fail "$game did not use its own data ($data): $(grep "game's data" "$run/out.log" || echo none logged)"
    echo "played: $game ($(grep -c . "$run/steps.txt") steps)"
}
