#!/usr/bin/env bash
# Checks the layer order: every `#include "…"` of a source must name a header of the file's own
# layer or of a lower one. Usage: scripts/check-includes.sh [--graph] (from anywhere); exits 1
# and lists the offending lines when an include runs back up. With --graph it also prints the
# includes between layers, lowest first ("from -> to: lines"), marking any that runs upward.
#
# The order is the TV_LAYERS list of the top CMakeLists.txt, lowest first. Every layer is a top
# folder, or the `ui` sub-folder of a top folder (that folder's windows, listed on its own above
# it). A file belongs to the layer of the folder that holds it; other sub-folders only group files
# of their layer (values/X.h and values/text/X.h belong to values, platform/ui/X.h to platform/ui).
# An entry "a|b" holds peer layers that do not include each other.
# Control libraries (TV_CONTROLS) include only their own folder and TV_CONTROL_BASE; their
# protocol headers (<control>/include/) hold no code, include only the lowest layer, and every
# layer may include them. A control's windows (<control>/ui, a layer of TV_LAYERS) may include
# the control itself.
# Below platform/ui only graphics and pictures may include wx, cairo, pango, glib or GTK headers,
# and only platform GIO's (the desktop's trash).
# tests/, bench/ and fuzz/ stand above every layer: they may include any header and are not
# checked here. A source in a folder that is not in the order is an error: add its layer first.
set -euo pipefail
cd "$(dirname "$0")/.."

graph=0
[[ ${1:-} == --graph ]] && graph=1

# The words of one set(NAME …) list of the top CMakeLists.txt.
cmake_list() {
    sed -n "/^set($1\$/,/)/p; /^set($1 /p" CMakeLists.txt | sed "s/^set($1//; s/)//; s/#.*//" | tr -s ' \n' '\n' |
        grep -v '^$'
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# Layers below platform/ui that may include the drawing and toolkit libraries' headers.
drawing_layers=" graphics pictures "

declare -A rank=() control=()
declare -a order=()
r=0
for c in $(cmake_list TV_CONTROLS); do control[$c]=1; done
for entry in $(cmake_list TV_LAYERS); do
    r=$((r + 1))
    for layer in ${entry//|/ }; do
        rank[$layer]=$r
        order+=("$layer")
        # A layer is a top folder, or the ui sub-folder of a top folder.
        if [[ $layer == */* && ! ($layer == */ui && ${layer%/ui} != */*) ]]; then
            fail "CMakeLists.txt: layer $layer is neither a top folder nor the ui/ folder of one"
        elif [[ $layer == */ui && -z ${rank[${layer%/ui}]:-} && -z ${control[${layer%/ui}]:-} ]]; then
            fail "CMakeLists.txt: layer $layer is listed before its folder ${layer%/ui}"
        fi
        [[ -d $layer ]] || fail "CMakeLists.txt: layer $layer has no folder"
    done
done
# Layers that drive a control's class directly without windows ("layer=control").
declare -A client=()
for pair in $(cmake_list TV_CONTROL_CLIENTS); do client[${pair%%=*}]=${pair#*=}; done
control_base=" $(cmake_list TV_CONTROL_BASE | tr '\n' ' ') "
ui_rank=${rank[platform/ui]:?platform/ui missing from TV_LAYERS}

# Sets OWNER to what a path belongs to: "layer:<name>", "control:<name>", "protocol" or "none".
owner() {
    local dir=.
    [[ $1 == */* ]] && dir=${1%/*}
    local top=${dir%%/*}
    if [[ -n ${rank[$top/ui]:-} && ($dir == "$top/ui" || $dir == "$top/ui/"*) ]]; then
        OWNER=layer:$top/ui
    elif [[ -n ${control[$top]:-} ]]; then
        if [[ $dir == "$top/include" || $dir == "$top/include/"* ]]; then OWNER=protocol; else OWNER=control:$top; fi
    elif [[ $dir != . && -n ${rank[$top]:-} ]]; then
        OWNER=layer:$top
    else
        OWNER=none
    fi
}

mapfile -t files < <( (git ls-files --cached --others --exclude-standard 2>/dev/null ||
    find . -type f -not -path './.git/*' | sed 's|^\./||') | grep -E '\.(h|hpp|c|cpp)$' |
    grep -vE '^(tests|bench|fuzz|build[^/]*|out)/' | sort -u)
for i in "${!files[@]}"; do [[ -f ${files[$i]} ]] || unset "files[$i]"; done
files=("${files[@]}")

# Every file of the order must lie in a layer or control.
for file in "${files[@]}"; do
    owner "$file"
    [[ $OWNER == none ]] && fail "$file: its folder is not a layer of TV_LAYERS in CMakeLists.txt"
done

declare -A edges=()
# One line per include: file, line, "q" (quoted) or "a" (angle brackets), the name.
while IFS=$'\t' read -r file line kind name; do
    owner "$file"
    own=$OWNER
    [[ $own == none ]] && continue
    own_layer=${own#layer:}
    if [[ $kind == a ]]; then
        # Model and core layers stay free of the toolkit and drawing libraries.
        if [[ $own == layer:* && $drawing_layers != *" $own_layer "* && ${rank[$own_layer]} -lt $ui_rank &&
              $name =~ ^(wx/|cairo|pango|glib|gtk) ]]; then
            fail "$file:$line: $own_layer includes a window or drawing library: <$name>"
        fi
        if [[ $own == layer:* && $own_layer != platform && $drawing_layers != *" $own_layer "* &&
              ${rank[$own_layer]} -lt $ui_rank && $name =~ ^gio/ ]]; then
            fail "$file:$line: $own_layer includes GIO, which only platform uses: <$name>"
        fi
        continue
    fi
    target=""
    if [[ -f ${file%/*}/$name ]]; then
        target=${file%/*}/$name
    elif [[ -f $name ]]; then
        target=$name
    else
        for c in "${!control[@]}"; do [[ -f $c/include/$name ]] && target=$c/include/$name; done
    fi
    if [[ -z $target ]]; then
        fail "$file:$line: \"$name\" is not found"
        continue
    fi
    owner "$target"
    to=$OWNER
    [[ $to == protocol || $to == "$own" ]] && continue
    if [[ $own == layer:* && $to == layer:* ]]; then
        key="$own_layer ${to#layer:}"
        edges[$key]=$((${edges[$key]:-0} + 1))
    fi
    case $own in
    protocol)
        if [[ $to != layer:* || ${rank[${to#layer:}]} -ne 1 ]]; then
            fail "$file:$line: a protocol header includes \"$name\" (${to#*:}), not of the lowest layer"
        fi
        ;;
    control:*)
        if [[ $to != layer:* || $control_base != *" ${to#layer:} "* ]]; then
            fail "$file:$line: control ${own#control:} includes \"$name\" (${to#*:}), outside its base"
        fi
        ;;
    layer:*)
        if [[ $to == control:* && $own_layer == "${to#control:}/"* ]]; then
            # A control's own windows (<control>/ui) build on the control.
            :
        elif [[ $to == control:* && ${client[$own_layer]:-} == "${to#control:}" ]]; then
            # A declared client layer drives the control's class.
            :
        elif [[ $to == control:* ]]; then
            fail "$file:$line: \"$name\" is not a protocol header of control ${to#control:}"
        elif [[ $to == none ]]; then
            fail "$file:$line: \"$name\" lies in no layer"
        elif ((rank[${to#layer:}] >= rank[$own_layer])); then
            fail "$file:$line: $own_layer includes \"$name\" of layer ${to#layer:}, which is not below it"
        fi
        ;;
    esac
done < <(awk '/^[ \t]*#[ \t]*include[ \t]*["<]/ {
        s = $0; sub(/^[^"<]*/, "", s); kind = substr(s, 1, 1) == "<" ? "a" : "q"
        s = substr(s, 2); sub(/[">].*/, "", s); print FILENAME "\t" FNR "\t" kind "\t" s }' "${files[@]}")

if ((graph)); then
    echo "Includes between layers, lowest first (from -> to: lines):"
    for from in "${order[@]}"; do
        for to in "${order[@]}"; do
            n=${edges["$from $to"]:-0}
            ((n > 0)) || continue
            mark=""
            ((rank[$to] >= rank[$from])) && mark="   UPWARD"
            echo "  $from -> $to: $n$mark"
        done
    done
fi

if ((failures > 0)); then
    echo "check-includes: $failures problem(s) with the layer order (see CMakeLists.txt TV_LAYERS)" >&2
    exit 1
fi
echo "check-includes: ${#files[@]} sources keep the layer order"
