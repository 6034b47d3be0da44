# Input filter of the reference: the headers are commented with plain line comments, and this
# turns them into documentation as Doxygen reads them.
# - The comment at the top of a header (before its first declaration) describes the file.
# - A comment at file or class-member level describes the declaration that follows it; at
#   member level it also describes the declarations right after that one which belong with it:
#   a getter's setter, a family of names (CrossHair1..CrossHair4, SetRangeLow/SetRangeHigh,
#   XAxis/YAxis, ClassVisible/LayerVisible), a run of events (On...) or of the toolkit's
#   event handlers (...Event).
# - A setter without a comment of its own shares the comment of its getter in the same class.
# - A comment after a declaration on the same line describes that declaration.
# - Separator comments ("// ---") and comments inside function bodies stay plain comments.
function flush_comments(as_group,    i) {
    if (pending == 0)
        return
    group_size = 0
    for (i = 1; i <= pending; ++i) {
        print buffer[i]
        if (as_group)
            group[++group_size] = buffer[i]
    }
    in_group = as_group
    group_name = ""
    previous_complete = 0
    pending = 0
}
function close_group() {
    in_group = 0
}
# The name a declaration line declares: the identifier before its parameter list, or before
# its initialiser or semicolon.
function declared_name(line,    s) {
    s = line
    if (match(s, /^ *using [A-Za-z_][A-Za-z0-9_]* =/)) {
        s = substr(s, RSTART, RLENGTH - 2)
        sub(/^ *using /, "", s)
        return s
    }
    if (index(s, "(") > 0)
        s = substr(s, 1, index(s, "(") - 1)
    else
        sub(/[;={].*$/, "", s)
    sub(/[ \t]+$/, "", s)
    return match(s, /[A-Za-z_~][A-Za-z0-9_]*$/) ? substr(s, RSTART, RLENGTH) : ""
}
function strip_set(name) {
    return name ~ /^Set[A-Z]/ ? substr(name, 4) : name
}
# Whether two declared names belong together (see the top of this file).
function related(a, b,    i, la, lb) {
    a = strip_set(a)
    b = strip_set(b)
    if (a == b || (a ~ /Event$/ && b ~ /Event$/) || (a ~ /^On[A-Z]/ && b ~ /^On[A-Z]/))
        return 1
    la = a
    lb = b
    gsub(/X/, "Y", la)
    gsub(/X/, "Y", lb)
    if (la == lb)
        return 1
    # A common beginning of four characters or a common ending of seven.
    for (i = 1; i <= length(a) && substr(a, i, 1) == substr(b, i, 1); ++i)
        ;
    if (i > 4)
        return 1
    for (i = 0; i < length(a) && i < length(b) &&
                substr(a, length(a) - i, 1) == substr(b, length(b) - i, 1); ++i)
        ;
    return i >= 7
}
# Inside a group: the comment again before each further declaration that belongs with the
# previous one; the first that does not ends the group.
function repeat_group_comment(line,    i, name) {
    if (!in_group || !previous_complete || line !~ /^    [A-Za-z~_]/)
        return 0
    name = declared_name(line)
    if (group_name != "" && (related(group_name, name) || related(group_first, name))) {
        for (i = 1; i <= group_size; ++i)
            print group[i]
        group_name = name
        remember(name)
        return 1
    }
    in_group = 0
    return 0
}
# Remembers the comment of a member for its setter.
function remember(name,    i, text) {
    text = ""
    for (i = 1; i <= group_size; ++i)
        text = text (i > 1 ? "\n" : "") group[i]
    doc_of[name] = text
}
BEGIN { in_header = 1; pending = 0; in_group = 0; open_statement = 0 }
{
    line = $0
    if (in_header) {
        if (line ~ /^\/\/ ?/) {
            if (!header_started) {
                print "/// @file"
                header_started = 1
            }
            sub(/^\/\/ ?/, "/// ", line)
            print line
            next
        }
        if (line ~ /^#pragma/ || line ~ /^[ \t]*$/) {
            print line
            next
        }
        in_header = 0
    }
    if (line ~ /^(    )?\/\/ ?---/ || line ~ /^(    )?\/\/ ?===/) {
        flush_comments(0)
        close_group()
        print line
        next
    }
    if (line ~ /^\/\/ / || line ~ /^\/\/$/) {
        close_group()
        sub(/^\/\//, "///", line)
        buffer[++pending] = line
        member_level = 0
        next
    }
    if (line ~ /^    \/\/ / || line ~ /^    \/\/$/) {
        close_group()
        sub(/^    \/\//, "    ///", line)
        buffer[++pending] = line
        member_level = 1
        next
    }
    if (pending > 0) {
        declaration = line !~ /^[ \t]*$/ && line !~ /^[ \t]*#/ && line !~ /^ *(public|protected|private)( Q_SLOTS)?:/ && line !~ /^ *};/
        flush_comments(member_level && declaration)
    } else if (in_group && (line ~ /^[ \t]*$/ || line ~ /^[ \t]*#/ || line ~ /^ *(public|protected|private)( Q_SLOTS)?:/ || line ~ /^ *};/)) {
        close_group()
    }
    if (line ~ /^class / || line ~ /^};/)
        split("", doc_of)
    documented = 0
    if (in_group && group_name == "" && line ~ /^    [A-Za-z~_]/) {
        group_name = declared_name(line)
        group_first = group_name
        remember(group_name)
        documented = 1
    } else {
        documented = repeat_group_comment(line)
    }
    if (!documented && !open_statement && line ~ /^    [A-Za-z]/) {
        name = declared_name(line)
        if (name ~ /^Set[A-Z]/ && (strip_set(name) in doc_of))
            print doc_of[strip_set(name)]
    }
    if (line !~ /^[ \t]*$/ && line !~ /^[ \t]*\/\//)
        open_statement = line !~ /[;{}:] *$/
    if (in_group)
        previous_complete = line ~ /[;}] *$/
    # A comment after a declaration, at file or member level.
    if (line ~ /^(    )?[^ \/].*; *\/\/ /)
        sub(/; *\/\/ /, "; ///< ", line)
    print line
}
END { flush_comments(0); close_group() }
