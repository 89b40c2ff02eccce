"""The write-or-check step every generator here ends with; not a generator itself (it is not executable,
so scripts/check-generated passes it over).

A generator builds its documents, {path relative to the output root: JSON document, text or bytes},
and returns write_documents(...) from main(): without --check it rewrites the files whose contents
differ and leaves the rest untouched; with --check it writes nothing and exits 1 naming the stale ones.

The step records what it wrote in the manifest content/generated.json: for each generator (its path
from the repository's root), the files it writes with the SHA-256 of their bytes. A file in the
manifest is generated: edit its generator, not the file. A content file that is not in it is edited by
hand. `python3 content/generators/outputs.py --verify GENERATOR...` (run by scripts/check-generated
with every generator it found) fails, naming the files, when a listed file was edited or removed,
when a listed generator is gone, or when two generators list one file; `--prune GENERATOR...` takes
the generators not named out of the manifest, with their files that are still as written.
"""
import fcntl
import hashlib
import json
import os
import subprocess
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MANIFEST = os.path.join(REPO, "content", "generated.json")
MANIFEST_NAME = os.path.relpath(MANIFEST, REPO)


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


def _digest(data):
    return hashlib.sha256(data).hexdigest()


def _parse_manifest(data):
    """The manifest's {generator: {file: digest}}; a damaged one reads as empty (with a line saying so),
    so the next write records everything again."""
    if not data:
        return {}
    try:
        manifest = json.loads(data.decode("utf-8"))
        if isinstance(manifest, dict) and all(
                isinstance(files, dict) and all(isinstance(d, str) for d in files.values())
                for files in manifest.values()):
            return manifest
    except (UnicodeDecodeError, ValueError):
        pass
    print("outputs: %s is damaged; reading it as empty" % MANIFEST_NAME, file=sys.stderr)
    return {}


def read_manifest():
    return _parse_manifest(_read(MANIFEST))


def _encode_manifest(manifest):
    return (json.dumps(manifest, indent=1, sort_keys=True) + "\n").encode("utf-8")


def _update_manifest(change):
    """Runs change(manifest) on the manifest under a lock (generators run side by side share the file)
    and stores the result."""
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    with open(MANIFEST, "a+b") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        f.seek(0)
        manifest = _parse_manifest(f.read())
        change(manifest)
        data = _encode_manifest(manifest)
        f.seek(0)
        if f.read() != data:
            f.seek(0)
            f.truncate()
            f.write(data)


def _drop(manifest, generator, before, keep, name):
    """Removes the files in `before` ({file: digest}, what `generator` listed) that are not in `keep`:
    each one still as written and listed by no other generator goes; an edited one stays, with a line."""
    others = {rel for g, listed in manifest.items() if g != generator for rel in listed}
    for rel in sorted(set(before) - set(keep) - others):
        path = os.path.join(REPO, rel)
        data = _read(path)
        if data is not None and _digest(data) == before[rel]:
            os.remove(path)
            print("%s: removed %s (no longer generated)" % (name, rel))
        elif data is not None:
            print("%s: %s is no longer generated and was edited; kept as a hand-edited file" % (name, rel))


def _record(generator, files, name):
    """Puts `files` ({repository path: bytes}) in the manifest as everything `generator` writes, and
    drops the files it wrote before and writes no more."""
    def change(manifest):
        before = manifest.get(generator, {})
        manifest[generator] = {rel: _digest(data) for rel, data in sorted(files.items())}
        _drop(manifest, generator, before, files, name)
    _update_manifest(change)


def prune(generators):
    """Takes the generators that are not in `generators` out of the manifest, with their files."""
    known = {os.path.normpath(g) for g in generators}

    def change(manifest):
        for generator in sorted(set(manifest) - known):
            before = manifest.pop(generator)
            _drop(manifest, generator, before, {}, "outputs")
    _update_manifest(change)


def _manifest_drift(generator, files):
    """What the manifest says about `generator` that its output does not bear out, as message lines."""
    listed = read_manifest().get(generator, {})
    lines = []
    for rel in sorted(set(listed) - set(files)):
        lines.append("listed in %s but no longer written: %s" % (MANIFEST_NAME, rel))
    for rel in sorted(files):
        if listed.get(rel) != _digest(files[rel]):
            lines.append("not recorded as written in %s: %s" % (MANIFEST_NAME, rel))
    return lines


def formatted_sources(docs, folder):
    """The C++ sources among docs laid out as the repository's formatter lays them out (as if they sat
    in folder), so CI's format check passes on what a generator writes; other documents as they are."""
    out = {}
    for path, text in docs.items():
        if path.endswith((".h", ".cpp")):
            text = subprocess.run(["clang-format", "--style=file", "--assume-filename=" + os.path.join(folder, path)],
                                  input=text, capture_output=True, text=True, check=True).stdout
        out[path] = text
    return out


def write_documents(documents, root, indent, argv, ensure_ascii=True, record=True):
    """Writes `documents` below `root`, or with "--check" in argv[1:] only compares them.
    argv is the generator's sys.argv: argv[0] names it in the messages and in the manifest. Returns
    the exit code: 0 when done or up to date, 1 when --check found stale or missing files or a
    manifest that does not match, 2 when a document's path leaves the root (nothing is written then).
    `record` False (output to a scratch folder) leaves the manifest out of it; so does a root outside
    the repository."""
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
    generator = os.path.relpath(os.path.abspath(argv[0]), REPO) if argv else None
    record = record and generator and os.path.commonpath([REPO, root]) == REPO
    written = {os.path.relpath(path, REPO): data for _, path, data in files} if record else {}
    if check:
        drift = _manifest_drift(generator, written) if record else []
        if stale:
            print("%s: out of date: %s (run %s)" % (name, ", ".join(stale), argv[0]), file=sys.stderr)
        for line in drift:
            print("%s: %s (run %s)" % (name, line, argv[0]), file=sys.stderr)
        return 1 if stale or drift else 0
    if stale:
        print("%s: wrote %s" % (name, ", ".join(stale)))
    if record:
        _record(generator, written, name)
    return 0


def verify(generators):
    """The manifest against the files on disk and the generators that exist: message lines, one per
    fault, naming the file."""
    lines = []
    manifest = read_manifest()
    known = {os.path.normpath(g) for g in generators}
    owners = {}
    for generator, listed in sorted(manifest.items()):
        for rel, digest in sorted(listed.items()):
            owners.setdefault(rel, []).append(generator)
            if generator not in known:
                lines.append("%s: listed as written by %s, which is no generator any more" % (rel, generator))
                continue
            data = _read(os.path.join(REPO, rel))
            if data is None:
                lines.append("%s: generated by %s but missing" % (rel, generator))
            elif _digest(data) != digest:
                lines.append("%s: edited by hand (it differs from what %s wrote)" % (rel, generator))
    for rel, gens in sorted(owners.items()):
        if len(gens) > 1:
            lines.append("%s: written by more than one generator: %s" % (rel, ", ".join(gens)))
    return lines


if __name__ == "__main__":
    if sys.argv[1:2] == ["--prune"]:
        prune(sys.argv[2:])
        sys.exit(0)
    if sys.argv[1:2] != ["--verify"]:
        print("usage: outputs.py --verify GENERATOR... | --prune GENERATOR...", file=sys.stderr)
        sys.exit(2)
    faults = verify(sys.argv[2:])
    for fault in faults:
        print("check-generated: " + fault, file=sys.stderr)
    sys.exit(1 if faults else 0)
