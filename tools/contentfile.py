"""How every generator here writes a content file: JSON indented by one space, with a newline at the end, so that a
regenerated file differs from the committed one only where its content does.

With RIDGESHOT_CONTENT_CHECK=1 in the environment nothing is written: each file is compared with what would be
written, every stale one is named, and the generator exits 1 if any was (the tests run every generator this way)."""

import atexit
import json
import os
import sys

_stale = []


def _report():
    if _stale:
        for path in _stale:
            print(f"{path}: out of date; run {os.path.basename(sys.argv[0])} again", file=sys.stderr)
        os._exit(1)


def write_json(path, data):
    text = json.dumps(data, indent=1) + "\n"
    if os.environ.get("RIDGESHOT_CONTENT_CHECK") == "1":
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            if not _stale:
                atexit.register(_report)
            _stale.append(str(path))
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
