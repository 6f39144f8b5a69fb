#!/bin/sh
# Formats the C and C++ files given (or, with none, those changed against HEAD). CMake files and other
# text are never passed to clang-format: it would read them as C++ and mangle them.
set -eu
if [ "$#" -eq 0 ]; then
    set -- $(git diff --name-only --diff-filter=ACMR HEAD; git ls-files --others --exclude-standard)
fi
for file in "$@"; do
    case "$file" in
        *.c|*.cc|*.cpp|*.h|*.hpp) [ -f "$file" ] && clang-format -i "$file" ;;
        *) ;;
    esac
done
