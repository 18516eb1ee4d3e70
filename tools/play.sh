#!/usr/bin/env bash
# Builds the game if needed and starts it with the bundled story.
# Extra words are passed to the program (see docs/commands.md). Where the
# window cannot open for want of a display, the game is played in the
# terminal instead (storygame text, docs/text-mode.md) with the words that
# apply there.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh >&2

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target storygame -j "$(nproc)" >&2

# Another command than the window's goes straight to the program.
if [[ $# -gt 0 && "$1" != "run" && "$1" != -* ]]; then
  exec build/storygame "$@"
fi
[[ "${1:-}" == "run" ]] && shift

# The words of the window run that the text mode takes too; the others
# (a script, a scene, the frame step) have no meaning in a terminal.
text_words=()
words=("$@")
for ((i = 0; i < ${#words[@]}; i++)); do
  case "${words[i]}" in
    --content | --prefs | --set)
      text_words+=("${words[i]}")
      ((i + 1 < ${#words[@]})) && text_words+=("${words[i + 1]}")
      ((i += 1))
      ;;
    --offline | --verbose) text_words+=("${words[i]}") ;;
    --script | --scene | --step) ((i += 1)) ;;
  esac
done

# The window run says why it cannot open on standard error and exits before
# writing anything; that one line is replaced by the fall-back's own.
said=$(mktemp)
trap 'rm -f "$said"' EXIT
set +e
{ build/storygame run "$@" 2>&1 1>&3 3>&- | tee "$said" | grep -v --line-buffered "cannot open a window: no display" >&2; } 3>&1
status=${PIPESTATUS[0]}
set -e
if [[ $status -ne 0 ]] && grep -q "cannot open a window: no display" "$said"; then
  echo "play.sh: no display here, so the game plays in this terminal instead (storygame text)" >&2
  rm -f "$said"
  exec build/storygame text ${text_words[@]+"${text_words[@]}"}
fi
exit "$status"
