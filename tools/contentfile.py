"""How every generator here writes a content file: JSON indented by one space, with a newline at the end, so that a
regenerated file differs from the committed one only where its content does."""

import json


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
