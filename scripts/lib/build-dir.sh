# Sourced by the scripts: the build folder is BUILD_DIR, absolute or
# relative to the repository, or build/ in the repository.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
case "${BUILD_DIR:-build}" in
  /*) build_dir="$BUILD_DIR" ;;
  *) build_dir="$repo/${BUILD_DIR:-build}" ;;
esac
# Without a trailing slash, so that a name can be made from it.
build_dir="$(realpath -m "$build_dir")"
