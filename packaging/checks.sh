# The counting check of the packaging scripts, sourced by them. `scratch` must name a folder
# for the command's output.
passed=0
failed=0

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

# Prints the tally and gives the status of the whole check.
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
