#!/usr/bin/env python3
"""Prints what a player downloads before the first frame: each file of the page raw and as
sent (Brotli, else gzip, as the build compressed it: web/finish.mjs), and the sums; then the
levels, which come after the first frame."""
import gzip
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
LIMIT_MB = 2.5
total_raw = total_gz = total_br = 0
for name in ("index.html", "page.js", "trelvex.js", "trelvex.wasm", "trelvex.data"):
    path = site / name
    data = path.read_bytes()
    gz = path.with_name(name + ".gz")
    br = path.with_name(name + ".br")
    packed_gz = gz.stat().st_size if gz.exists() else len(gzip.compress(data, 9))
    packed_br = br.stat().st_size if br.exists() else packed_gz
    total_raw += len(data)
    total_gz += packed_gz
    total_br += packed_br
    print(f"web size: {name:14s} {len(data) / 1e6:7.2f} MB raw {packed_gz / 1e6:7.2f} MB gzip "
          f"{packed_br / 1e6:7.2f} MB brotli")
verdict = "within" if total_br / 1e6 <= LIMIT_MB else "OVER"
print(f"web size: download {total_raw / 1e6:.2f} MB raw, {total_gz / 1e6:.2f} MB gzip, "
      f"{total_br / 1e6:.2f} MB brotli ({verdict} the {LIMIT_MB} MB budget)")
later = sum((site / n).with_name(n + ".br").stat().st_size for n in ("trelvex-levels.js", "trelvex-levels.data")
            if (site / n).with_name(n + ".br").exists())
print(f"web size: after the first frame, the levels: {later / 1e6:.2f} MB brotli")
