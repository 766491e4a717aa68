#!/usr/bin/env bash
# Completes one command line as bash does on Tab, with bash-completion and the
# given completion file loaded, and prints the candidates, one a line, sorted:
#   complete.sh COMPLETION_FILE 'record plasma x.'
# The line is split into words at spaces; the word completed is the last one
# (an empty one after a trailing space). The function is the one the file
# registers for the command.
set -uo pipefail

source /usr/share/bash-completion/bash_completion
source "$1"
line=$2

read -r -a COMP_WORDS <<<"$line"
[[ $line == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
COMPREPLY=()

registered=$(complete -p "${COMP_WORDS[0]}") || exit 1
read -r -a registration <<<"$registered"
for ((i = 0; i < ${#registration[@]}; i++)); do
    [[ ${registration[i]} == -F ]] && function=${registration[i + 1]}
done
"${function:?no completion function registered}" "${COMP_WORDS[0]}" \
    "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort
