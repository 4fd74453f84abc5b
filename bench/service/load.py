#!/usr/bin/env python3
"""Connection-level load for trelvex-service on loopback: idle sockets, slow bodies, pings.

  load.py idle    --port P [--idle 10000] [--pings 1000] [--pid PID] [--key K]
  load.py trickle --port P [--clients 200] [--rate 10] [--pings 500] [--key K]

Every loop is bounded in count and time, and only 127.0.0.1 is ever contacted.
"""
import argparse
import asyncio
import json
import resource
import socket
import sys
import time

HOST = "127.0.0.1"


def ping_request(key):
    body = json.dumps({"version": "1.*", "key": key, "gameVersion": "0.1.0"}).encode()
    head = (f"POST /api/ping HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode()
    return head + body


async def read_reply(reader):
    head = await reader.readuntil(b"\r\n\r\n")
    length, close = 0, False
    for line in head.split(b"\r\n"):
        lower = line.lower()
        if lower.startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
        if lower.startswith(b"connection:") and b"close" in lower:
            close = True
    body = await reader.readexactly(length)
    status = int(head.split(b" ", 2)[1])
    return status, body, close


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))]


async def pinger(port, key, count, pause, deadline):
    """Pings over one keep-alive connection (reconnecting when the server closes it);
    returns latencies in ms and the number of failures."""
    request = ping_request(key)
    latencies, failures = [], 0
    reader = writer = None
    for _ in range(count):
        if time.monotonic() > deadline:
            break
        start = time.perf_counter()
        try:
            if writer is None:
                reader, writer = await asyncio.wait_for(asyncio.open_connection(HOST, port), 5)
            writer.write(request)
            status, body, close = await asyncio.wait_for(read_reply(reader), 5)
            if status != 200 or b'"ping":true' not in body:
                failures += 1
            latencies.append((time.perf_counter() - start) * 1000)
            if close:  # the server's keep-alive count is used up: a new connection
                writer.close()
                reader = writer = None
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError):
            failures += 1
            if writer:
                writer.close()
            reader = writer = None
        if pause:
            await asyncio.sleep(pause)
    if writer:
        writer.close()
    return latencies, failures


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return float("nan")


def open_idle(count, port, timeout):
    """Opens count plain sockets that send nothing. Returns the ones that connected."""
    socks = []
    started = time.monotonic()
    for _ in range(count):
        if time.monotonic() - started > timeout:
            break
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(True)
        s.settimeout(5)
        try:
            s.connect((HOST, port))
        except OSError:
            s.close()
            continue
        socks.append(s)
    return socks


def still_open(socks):
    alive = 0
    for s in socks:
        try:
            s.setblocking(False)
            data = s.recv(1, socket.MSG_PEEK)
            if data:
                alive += 1  # the server said something (a time-out reply): counts as open
        except BlockingIOError:
            alive += 1
        except OSError:
            pass
    return alive


def cmd_idle(args):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    deadline = time.monotonic() + 120
    base, base_fail = asyncio.run(pinger(args.port, args.key, args.pings, 0, deadline))
    rss_before = rss_mb(args.pid) if args.pid else float("nan")
    socks = open_idle(args.idle, args.port, 60)
    opened = time.monotonic()
    loaded, loaded_fail = asyncio.run(pinger(args.port, args.key, args.pings, 0,
                                             time.monotonic() + 120))
    rss_after = rss_mb(args.pid) if args.pid else float("nan")
    held = time.monotonic() - opened
    alive = still_open(socks)
    for s in socks:
        s.close()
    b99, l99 = percentile(base, 0.99), percentile(loaded, 0.99)
    print(f"idle connections opened        {len(socks)} of {args.idle}, {alive} still open "
          f"after {held:.1f} s")
    print(f"ping p50 / p99, no idle        {percentile(base, 0.5):.2f} / {b99:.2f} ms "
          f"({len(base)} pings, {base_fail} failed)")
    print(f"ping p50 / p99, with idle      {percentile(loaded, 0.5):.2f} / {l99:.2f} ms "
          f"({len(loaded)} pings, {loaded_fail} failed)")
    print(f"p99 with idle / without        {l99 / b99:.2f}x (goal: p99 < 20 ms)")
    print(f"service memory (RSS)           {rss_before:.1f} MB before, {rss_after:.1f} MB "
          f"with the idle connections (goal < 200 MB)")
    ok = l99 < 20 and loaded_fail == 0 and len(socks) == args.idle and \
        (not args.pid or rss_after < 200)
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


async def trickler(port, length, rate, limit_s):
    """Sends a request head announcing length bytes, then rate bytes a second. Returns the
    seconds until the server cut it off (reply or close), or None when it never did."""
    start = time.monotonic()
    try:
        reader, writer = await asyncio.wait_for(asyncio.open_connection(HOST, port), 10)
    except (OSError, asyncio.TimeoutError):
        return -1.0
    head = (f"POST /api/ping HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
            f"Content-Length: {length}\r\n\r\n").encode()
    writer.write(head)
    sent = 0
    closed = asyncio.ensure_future(reader.read(65536))
    try:
        while time.monotonic() - start < limit_s and sent < length:
            done, _ = await asyncio.wait([closed], timeout=1.0)
            if done:
                return time.monotonic() - start
            writer.write(b" " * rate)
            sent += rate
            try:
                await writer.drain()
            except OSError:
                return time.monotonic() - start
        return None
    finally:
        closed.cancel()
        writer.close()


async def trickle_run(args):
    limit = args.limit
    tasks = [asyncio.ensure_future(trickler(args.port, 100000, args.rate, limit))
             for _ in range(args.clients)]
    await asyncio.sleep(1.0)  # all of them in their body before the pings start
    pings = asyncio.ensure_future(pinger(args.port, args.key, args.pings, 0.01,
                                         time.monotonic() + limit))
    cut = await asyncio.gather(*tasks)
    latencies, failures = await pings
    return cut, latencies, failures


def cmd_trickle(args):
    base, base_fail = asyncio.run(pinger(args.port, args.key, args.pings, 0.01,
                                         time.monotonic() + 60))
    cut, loaded, failures = asyncio.run(trickle_run(args))
    never = sum(1 for c in cut if c is None)
    refused = sum(1 for c in cut if c is not None and c < 0)
    times = [c for c in cut if c is not None and c >= 0]
    b99, l99 = percentile(base, 0.99), percentile(loaded, 0.99)
    print(f"slow bodies                    {args.clients} clients at {args.rate} bytes/s")
    print(f"cut off                        {len(times)} (max {max(times) if times else 0:.1f} s, "
          f"median {percentile(times, 0.5):.1f} s), never cut {never}, refused at connect "
          f"{refused}")
    print(f"ping p99 alone / beside them   {b99:.2f} / {l99:.2f} ms ({l99 / b99:.2f}x), "
          f"failed {base_fail} / {failures}")
    ok = never == 0 and failures == 0 and (not times or max(times) <= args.body_timeout + 2)
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("idle", "trickle"):
        p = sub.add_parser(name)
        p.add_argument("--port", type=int, required=True)
        p.add_argument("--key", default="benchkey000000000001")
        p.add_argument("--pid", type=int, default=0)
        p.add_argument("--pings", type=int, default=1000)
    sub.choices["idle"].add_argument("--idle", type=int, default=10000)
    t = sub.choices["trickle"]
    t.add_argument("--clients", type=int, default=200)
    t.add_argument("--rate", type=int, default=10)
    t.add_argument("--limit", type=float, default=60, help="seconds a trickler keeps going")
    t.add_argument("--body-timeout", type=float, default=10)
    args = parser.parse_args()
    return cmd_idle(args) if args.command == "idle" else cmd_trickle(args)


if __name__ == "__main__":
    sys.exit(main())
