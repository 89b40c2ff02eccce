"""The write-or-check step every generator here ends with; not a generator itself (it is not executable,
so scripts/check-generated passes it over).

A generator builds its documents, {path relative to the output root: JSON document, text or bytes},
and returns write_documents(...) from main(): without --check it rewrites the files whose contents
differ and leaves the rest untouched; with --check it writes nothing and exits 1 naming the stale ones.
"""
import json
import os
import sys


def _encode(doc, indent, ensure_ascii=True):
    """The bytes a document is stored as: text as UTF-8, bytes as they are, anything else as JSON
    with `indent` and a final newline."""
    if isinstance(doc, bytes):
        return doc
    if not isinstance(doc, str):
        doc = json.dumps(doc, indent=indent, ensure_ascii=ensure_ascii) + "\n"
    return doc.encode("utf-8")


def _inside(root, rel):
    """The file `rel` names below `root`, or None when it would land outside it."""
    path = os.path.normpath(os.path.join(root, rel))
    if os.path.isabs(rel) or os.path.commonpath([root, path]) != root:
        return None
    return path


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def write_documents(documents, root, indent, argv, ensure_ascii=True):
    """Writes `documents` below `root`, or with "--check" in argv[1:] only compares them.
    argv is the generator's sys.argv: argv[0] names it in the messages. Returns the exit code:
    0 when done or up to date, 1 when --check found stale or missing files, 2 when a document's
    path leaves the root (nothing is written then)."""
    name = os.path.basename(argv[0]) if argv else "generator"
    check = "--check" in argv[1:]
    root = os.path.abspath(root)
    files = []
    for rel in sorted(documents):
        path = _inside(root, rel)
        if path is None:
            print("%s: refusing to write outside %s: %s" % (name, root, rel), file=sys.stderr)
            return 2
        files.append((rel, path, _encode(documents[rel], indent, ensure_ascii)))
    stale = []
    for rel, path, data in files:
        if _read(path) == data:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if check and stale:
        print("%s: out of date: %s (run %s)" % (name, ", ".join(stale), argv[0]), file=sys.stderr)
        return 1
    if not check and stale:
        print("%s: wrote %s" % (name, ", ".join(stale)))
    return 0
