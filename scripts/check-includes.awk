# The include rules of scripts/check-style, over the lines of
# `grep -n '#include'` ("file:line:text"). Reads first, by their variables:
#   layers  cmake/layers.txt, the folders lowest first
#   files   the repository's files, one a line, to resolve include paths
# Prints one line per fault and exits 1 if there was any.

function normalize(path,    n, parts, out, i, k) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".")
            continue
        if (parts[i] == "..") {
            if (k > 0)
                k--
            continue
        }
        out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++)
        path = path (i > 1 ? "/" : "") out[i]
    return path
}

function dirname(path) {
    if (path !~ /\//)
        return ""
    sub(/\/[^\/]*$/, "", path)
    return path
}

# The layer index of a path (the longest listed folder it lies in), or one of
# the names of the folders outside the order, or "" for anything else.
function layer_of(path,    i, best, bestlen) {
    best = ""
    bestlen = 0
    for (i = 1; i <= nlayers; i++) {
        if (index(path, layer[i] "/") == 1 && length(layer[i]) > bestlen) {
            best = i
            bestlen = length(layer[i])
        }
    }
    if (best != "")
        return best
    if (path ~ /^(tests|bench|tools|resources)\//) {
        split(path, top, "/")
        return top[1]
    }
    return ""
}

function fault(msg) {
    print "check-style: " msg
    status = 1
}

BEGIN {
    while ((getline line < layers) > 0) {
        if (line ~ /^[[:space:]]*(#|$)/)
            continue
        gsub(/[[:space:]]/, "", line)
        layer[++nlayers] = line
    }
    while ((getline line < files) > 0)
        known[line] = 1
    status = 0
}

{
    # file:line:text; the text may hold ':' itself.
    file = $0
    sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    lineno = rest
    sub(/:.*/, "", lineno)
    text = substr(rest, length(lineno) + 2)
    if (text !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/)
        next
    quoted = text ~ /include[[:space:]]*"/
    name = text
    sub(/^[^"<]*["<]/, "", name)
    sub(/[">].*$/, "", name)

    # Resolve as the compiler does: beside the including file first (quoted
    # form only), then from the repository root. Anything else is a system or
    # generated header.
    target = ""
    if (quoted && dirname(file) != "") {
        candidate = normalize(dirname(file) "/" name)
        if (candidate in known)
            target = candidate
    }
    if (target == "") {
        candidate = normalize(name)
        if (candidate in known)
            target = candidate
    }
    if (target == "")
        next

    from = layer_of(file)
    to = layer_of(target)
    where = file ":" lineno ": "

    if (from == "tests" || from == "bench")
        next
    if (target ~ /Internal\.h$/ && dirname(target) != dirname(file))
        fault(where "includes " target ", another folder's private header")
    if (from == "") {
        if (!(file in loose))
            fault(file ": lies in no folder of cmake/layers.txt (nor tests, bench, tools or resources)")
        loose[file] = 1
        next
    }
    if (to == "resources" || to == "")
        next
    if (from == "tools" || to == "tools") {
        # The pictures tool records metafiles with the platform's own GDI,
        # the lowest layer, and the blank template is written by the
        # document's own code, the mind-map libraries by the shapes' and
        # the library's; nothing else crosses.
        pictures_gdi = index(file, "tools/pictures/") == 1 && index(target, "platform/") == 1
        blank_document = index(file, "tools/blank/") == 1 && to != "tools"
        minddata_masters = index(file, "tools/minddata/") == 1 && to != "tools"
        if (from != to && !pictures_gdi && !blank_document && !minddata_masters)
            fault(where "includes " target ": tools/ and the layered folders do not include each other")
        next
    }
    if (from == "resources")
        next
    if (to == "tests" || to == "bench") {
        fault(where "includes " target ": product code never includes test or benchmark code")
        next
    }
    if (to + 0 > from + 0)
        fault(where "includes " target ", which lies in " layer[to] ", above " layer[from] " (cmake/layers.txt)")
}

END {
    exit status
}
