#!/usr/bin/env bash
# The bash completion of corvane-host, run through bash-completion as an interactive shell runs it.
#   completion_test.sh COMPLETION_FILE HOST_PROGRAM
set -uo pipefail
completion=$(realpath "$1") host=$(realpath "$2")
[ -f /usr/share/bash-completion/bash_completion ] || { echo "bash-completion is missing (./dev setup installs it)"; exit 77; }
source /usr/share/bash-completion/bash_completion
source "$completion"
source "$(dirname "$0")/usage.sh"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# The completions of the words, the last one being the word completed, sorted, on one line.
complete_words() {
    COMP_WORDS=(corvane-host "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _corvane_host corvane-host "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}
expect() { # expected words...
    local expected=$1 got
    shift
    got=$(complete_words "$@")
    [ "$got" = "$expected" ] || fail "corvane-host $* <TAB>: got \"$got\", want \"$expected\""
}

cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
mkdir site && touch menu.bin menu.png

# Commands, options, and the files each one takes.
expect "publish" pu
expect "preview properties publish" --id 3 p
expect "--font-awesome --font-library" --font
expect "--project --project-json" html --proj
expect "menu.bin menu.png site" --project ''
expect "site" --font-library ''
expect "site" publish ''
expect "site" snippet ''
expect "menu.png" preview m
expect "menu.png site" toolbar-bitmap ''
expect "" save menu.bin ''
expect "--bind --open --port --site" serve ''
expect "" serve --port ''
expect "" serve --bind ''
expect "site" serve --site s
expect "" --id ''
expect "menu.bin menu.png site" --site-structure=''
expect "" -- --v

# Everything corvane-host --help lists is offered.
help=$("$host" --help)
commands=" $(complete_words '') "
options=" $(complete_words --) "
for command in $(usage_commands <<<"$help"); do
    [[ $commands == *" $command "* ]] || fail "the completion does not offer the command $command"
done
for option in $(usage_options <<<"$help"); do
    [[ $options == *" $option "* ]] || fail "the completion does not offer the option $option"
done
exit $failed
