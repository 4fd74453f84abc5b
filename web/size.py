#!/usr/bin/env python3
"""Prints what a player downloads: each file of the page raw and gzip-compressed, and the sum."""
import gzip
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
LIMIT_MB = 15.0
total_raw = total_gz = 0
for name in ("trelvex.wasm", "trelvex.data", "trelvex.js", "index.html"):
    data = (site / name).read_bytes()
    packed = len(gzip.compress(data, 9))
    total_raw += len(data)
    total_gz += packed
    print(f"web size: {name:14s} {len(data) / 1e6:7.2f} MB raw {packed / 1e6:7.2f} MB gzip")
verdict = "within" if total_gz / 1e6 < LIMIT_MB else "OVER"
print(f"web size: download {total_raw / 1e6:.2f} MB raw, {total_gz / 1e6:.2f} MB gzip "
      f"({verdict} the {LIMIT_MB:.0f} MB budget)")
