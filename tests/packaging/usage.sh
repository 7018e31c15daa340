# What corvane-host --help lists, one name a line, for the checks that everything is documented.
#   usage_commands <<<"$help"; usage_options <<<"$help"

# The first word of every alternative under "Commands:".
usage_commands() {
    sed -n '/^Commands:/,/^Options:/p' | sed -n 's/^  \([a-z].*\)/\1/p' | sed 's/   .*//' |
        tr '|' '\n' | awk 'NF { print $1 }'
}

# Every long option named anywhere.
usage_options() {
    grep -o -- '--[a-z][a-z-]*' | sort -u
}
