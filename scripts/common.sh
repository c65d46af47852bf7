# Shared by the project's scripts: the Debian packages they need, and the build.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(
    g++ cmake ninja-build pkg-config python3
    qt6-base-dev libgl-dev qt6-qpa-plugins qt6-image-formats-plugins
    libfreetype-dev libfontconfig-dev fonts-liberation fonts-urw-base35 hershey-fonts-data
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev clang-format-19 git
    xvfb xauth xdotool xclip openbox locales
    gnumeric python3-ezdxf libwmf-bin poppler-utils desktop-file-utils
)

# install_missing PACKAGE...
install_missing() {
    local missing=() as_root=() package
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    (cd "$root" && cmake --preset "$1" --log-level=WARNING >/dev/null && cmake --build --preset "$1" --target "${2:-all}")
}
