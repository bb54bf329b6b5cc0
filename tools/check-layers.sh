#!/usr/bin/env bash
# Fails when an include breaks the layers:
#  - a file includes a layer to its right
#    (engine <- utility <- framework <- viewsystem <- economy <- ads <- game <- app);
#  - a third-party header appears outside engine/, app/, tests/, bench/ and tools/;
#  - an engine header that another layer includes pulls in a third-party header, itself or
#    through the engine headers it includes.
#   tools/check-layers.sh [ROOT]   (default: the repository)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

layers=(engine utility framework viewsystem economy ads game app)
present=()
for layer in "${layers[@]}"; do
  [ -d "$layer" ] && present+=("$layer")
done
[ ${#present[@]} -eq 0 ] && { echo "check-layers: no layer folder in $root" >&2; exit 2; }

# Every include of every source below a layer: file, line, "<" or "\"", the header.
includes=$(find "${present[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 |
  sort -z | xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
  sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"].*/\1\t\2\t\3\t\4/' || true)

awk -F'\t' -v order="${layers[*]}" '
  BEGIN {
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i) rank[names[i]] = i
    split("assert.h ctype.h errno.h fcntl.h float.h inttypes.h limits.h locale.h math.h " \
          "pthread.h setjmp.h signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h " \
          "strings.h time.h unistd.h wchar.h", c, " ")
    for (i in c) system_header[c[i]] = 1
    mayUseThirdParty["engine"] = mayUseThirdParty["app"] = 1
  }
  function layer_of(path,    top) { top = path; sub(/\/.*/, "", top); return top }
  function third_party(kind, header,    top) {
    if (kind != "<") return 0
    top = layer_of(header)
    if (top in rank) return 0
    if (header in system_header || header ~ /^sys\//) return 0
    return header ~ /\// || header ~ /\./
  }
  {
    file = $1; line = $2; kind = $3; header = $4
    layer = layer_of(file)
    target = layer_of(header)
    if (header ~ /\// && (target in rank) && rank[target] > rank[layer]) {
      printf "%s:%s: %s includes %s, a layer to its right\n", file, line, layer, header
      bad = 1
    }
    if (third_party(kind, header)) {
      if (!(layer in mayUseThirdParty)) {
        printf "%s:%s: third-party header <%s> outside engine/, app/, tests/, bench/, tools/\n",
               file, line, header
        bad = 1
      }
      if (layer == "engine" && file ~ /\.(h|hpp)$/ && !(file in pulls)) pulls[file] = "<" header ">"
    }
    if (kind == "\"" && target == "engine") {
      count[file]++
      edge[file, count[file]] = header
    }
    if (layer != "engine" && kind == "\"" && target == "engine") {
      uses[++used] = file SUBSEP line SUBSEP header
    }
  }
  END {
    # An engine header pulls in a third-party header when one it includes does.
    for (changed = 1; changed; ) {
      changed = 0
      for (key in count) {
        if (key in pulls || key !~ /\.(h|hpp)$/) continue
        for (i = 1; i <= count[key]; ++i) {
          if (edge[key, i] in pulls) {
            pulls[key] = pulls[edge[key, i]] " (through " edge[key, i] ")"
            changed = 1
            break
          }
        }
      }
    }
    for (i = 1; i <= used; ++i) {
      split(uses[i], part, SUBSEP)
      if (part[3] in pulls) {
        printf "%s:%s: %s pulls in %s\n", part[1], part[2], part[3], pulls[part[3]]
        bad = 1
      }
    }
    exit bad
  }
' <<<"$includes"
