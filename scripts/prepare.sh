# Shared by run.sh, test.sh and bench/run.sh: install what is missing, then build. Source it from the project root.

install_packages() {
    local package missing=() as_root=()
    for package in $(grep -v '^#' packages.txt); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]; with VELMORA_WERROR=ON every warning is an error.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" >/dev/null
    cmake --build --preset "$preset" --target "${@:-all}"
}
