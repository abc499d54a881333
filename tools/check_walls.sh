#!/usr/bin/env bash
# Shows that the walls between the engine's modules and the game hold: each probe compiles a
# one-line source with the real flags of a module (taken from the build's compile_commands.json)
# and must compile or fail as the layering says. Run after a build: tools/check_walls.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
failed=0

# No include climbs out of its folder: every include names its module from the top.
if grep -rnE '#[[:space:]]*include[[:space:]]*"\.\./' --include='*.h' --include='*.cpp' \
  --include='*.c' --include='*.cc' engine foundation stage story menus ranking host tests bench \
  fuzz resources tools; then
  echo "walls: an include above climbs out of its folder" >&2
  failed=1
fi

# A public header names no outside library's header: SDL, curl and SQLite stay inside the module
# that links them.
if grep -lE '#[[:space:]]*include[[:space:]]*<(SDL|curl/|sqlite3)' engine/*/*.h; then
  echo "walls: a public header above includes an outside library's header" >&2
  failed=1
fi

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

# The compile command of the first source under a folder, made to check a probe instead.
flags_of() {
  /usr/bin/python3 - "$build/compile_commands.json" "$PWD/$1/" <<'EOF'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].startswith(sys.argv[2]) and entry["file"].endswith(".cpp"):
        args = shlex.split(entry["command"])
        out = []
        skip = False
        for a in args[1:]:
            if skip:
                skip = False
            elif a in ("-o", "-c"):
                skip = True
            elif a.startswith("-fsanitize") or a.startswith("-Werror"):
                continue
            else:
                out.append(a)
        print(args[0])
        print(entry["directory"])
        print("\n".join(out))
        break
EOF
}

# probe compiles|fails FOLDER INCLUDE: includes INCLUDE from a source built like FOLDER's.
probe() {
  local expect=$1 folder=$2 include=$3
  mapfile -t cmd < <(flags_of "$folder")
  if ((${#cmd[@]} < 2)); then
    echo "walls: no compile command for $folder in $build" >&2
    failed=1
    return
  fi
  echo "#include $include" >"$probe_dir/probe.cpp"
  local got=fails
  (cd "${cmd[1]}" && "${cmd[0]}" "${cmd[@]:2}" -fsyntax-only "$probe_dir/probe.cpp") \
    >/dev/null 2>&1 && got=compiles
  if [ "$got" = "$expect" ]; then
    echo "ok: $folder + $include $got"
  else
    echo "walls: $folder + $include $got, but should have $( [ "$expect" = fails ] && echo failed || echo compiled)" >&2
    failed=1
  fi
}

# A module sees itself and what it builds on, never a module above it.
probe compiles engine/core '"engine/core/Ref.h"'
probe fails engine/core '"engine/scene/Node.h"'
probe compiles engine/scene '"engine/render/Texture.h"'
probe fails engine/scene '"engine/input/Touch.h"'
probe fails engine/net '"engine/app/Application.h"'

# A module's internal/ folder is its own (and its test suite's): neither the modules above it
# nor the game reach it.
for header in engine/*/internal/*.h; do
  module=$(cut -d/ -f2 <<<"$header")
  probe compiles "engine/$module" "\"$header\""
  probe compiles "tests/engine/$module" "\"$header\""
  probe fails foundation "\"$header\""
done
probe fails engine/app '"engine/net/internal/CurlTransport.h"'

# SDL is seen by the modules that link it, not by the others.
probe compiles engine/audio '<SDL.h>'
probe compiles engine/window '<SDL.h>'
for folder in engine/core engine/files engine/platform engine/actions engine/net engine/ui; do
  probe fails "$folder" '<SDL.h>'
done

# The game reaches Java only through the environment it is handed: neither the game library nor
# the launcher needs the Java VM's library or carries a path into the JDK.
for binary in "$build/libhalvoreen.so" "$build/host/halvoreen"; do
  if readelf -d "$binary" | grep -iE '(NEEDED|RPATH|RUNPATH).*(jvm|jdk)' ||
    ldd "$binary" | grep -iE 'jvm|jdk'; then
    echo "walls: $binary depends on the Java VM" >&2
    failed=1
  else
    echo "ok: $binary needs no Java VM"
  fi
done

if ((failed)); then
  echo "walls: FAILED" >&2
  exit 1
fi
echo "walls hold"
