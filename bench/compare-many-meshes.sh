#!/usr/bin/env bash
# Two builds side by side on the scenes of many meshes and of many transforms, interleaved
# (old, new, old, new ...): for each scene of meshes, a batch run that only reads it and one that
# reads and exports it, whose difference is the export part; for each scene of transforms, the
# read alone. Prints every run with the machine's load, then the medians per build and scene.
#
#   bench/compare-many-meshes.sh OLD_BUILD_DIR NEW_BUILD_DIR SCENE_DIR [RUNS]
#
# SCENE_DIR holds the scenes the benchmark program writes and keeps with
#   ORVEX_BENCH_SCENE_DIR=SCENE_DIR NEW_BUILD_DIR/bin/orvex-bench --benchmark_filter='ManyMeshesRead|Transforms'
set -euo pipefail
old=$1 new=$2 scenes=$3 runs=${4:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

seconds() { # build scene [command] -> wall seconds
    local start end
    start=$(date +%s.%N)
    if [ $# -ge 3 ]; then
        "$1/bin/orvex-batch" "$2" -c "$3" >/dev/null
    else
        "$1/bin/orvex-batch" "$2" >/dev/null
    fi
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for file in "$scenes"/manyMeshes*.ma "$scenes"/children*.ma "$scenes"/topLevel*.ma; do
    [ -f "$file" ] || continue
    scene=$(basename "$file" .ma)
    for build in old new; do : >"$out/$build.read" && : >"$out/$build.part"; done
    for ((i = 1; i <= runs; i++)); do
        for build in old new; do
            dir=$old
            [ "$build" = new ] && dir=$new
            load=$(cut -d' ' -f1 /proc/loadavg)
            read=$(seconds "$dir" "$file")
            echo "$read" >>"$out/$build.read"
            line="$scene $build run $i: read $read s"
            if [[ $scene == manyMeshes* ]]; then
                whole=$(seconds "$dir" "$file" "OrvexExporter -shap -n -f \"$out/$build.xml\"")
                part=$(echo "$whole $read" | awk '{ printf "%.3f", $1 - $2 }')
                echo "$part" >>"$out/$build.part"
                line="$line, read and export $whole s, export part $part s"
            fi
            echo "$line, load $load"
        done
    done
    for build in old new; do
        line="$scene $build median: read $(median <"$out/$build.read") s"
        [ -s "$out/$build.part" ] && line="$line, export part $(median <"$out/$build.part") s"
        echo "$line"
    done
    if [[ $scene == manyMeshes* ]]; then
        cmp -s "$out/old.xml.shapes" "$out/new.xml.shapes" && echo "$scene: side files identical" ||
            echo "$scene: SIDE FILES DIFFER"
        sed 's/old\.xml\.shapes/new.xml.shapes/' "$out/old.xml" | cmp -s - "$out/new.xml" &&
            echo "$scene: documents identical" || echo "$scene: DOCUMENTS DIFFER"
    fi
done
