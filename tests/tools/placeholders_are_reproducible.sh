#!/usr/bin/env bash
# The generated content is what the tools write: the placeholder pictures and
# sounds and the story scenes' stage files, made afresh from a copy of the
# content, match the committed files byte for byte. A hand edit of a
# generated file, or a tool that stops writing the same bytes, fails here.
set -euo pipefail
source_dir="$1"
python="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$source_dir/content" "$scratch/content"
"$python" "$source_dir/tools/make-placeholders.py" --content "$scratch/content" >/dev/null
"$python" "$source_dir/tools/stage-scenes.py" --content "$scratch/content" --out "$scratch/content" \
  --stage "$scratch/content" --check >/dev/null
diff -r -q "$source_dir/content" "$scratch/content"
