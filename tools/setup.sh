# Installs what building and testing need and is missing. Sourced by ./run and ./test.

# Runs a command as root: directly when we are root, otherwise through sudo, which asks first.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_debian_packages() {
    local wanted missing
    wanted=$(grep -v '^#' tools/debian-packages.txt | grep .)
    # One query for all of them: the program should start at once when nothing is missing.
    mapfile -t missing < <(comm -23 <(sort <<<"$wanted") \
        <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' 2>/dev/null |
            awk '$1 == "installed" { sub(/:.*/, "", $2); print $2 }' | sort -u))
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing Debian packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

install_npm_packages() {
    # Debian's nodejs comes without npm; some other builds of Node.js bring their own.
    if ! command -v npm >/dev/null; then
        echo "Installing Debian packages: npm"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
    fi
    # npm keeps a copy of the lock file it installed from; they differ once the lock file changes.
    if ! cmp -s package-lock.json node_modules/.package-lock.json 2>/dev/null; then
        echo "Installing npm packages from package-lock.json"
        npm ci --no-audit --no-fund --loglevel=error
        cp package-lock.json node_modules/.package-lock.json
    fi
}

install_debian_packages
install_npm_packages
