# The counting check of the packaging scripts, sourced by them. `scratch` must name a folder
# for the command's output.
passed=0
failed=0
skipped=0

skip() {  # skip WHAT TOOL: a check that cannot run here, named in the output
    skipped=$((skipped + 1))
    echo "skipped: $1 ($2 not installed)"
}

check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@" >"$scratch/.out" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
        sed 's/^/    /' "$scratch/.out"
    fi
}

# Prints the tally and gives the status of the whole check: 1 if any check failed, else 77 (which
# CTest reports as skipped) if any could not run, else 0.
finish() {
    echo "$passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ] || return 1
    [ "$skipped" -eq 0 ] || return 77
}
