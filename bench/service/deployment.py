#!/usr/bin/env python3
"""Two (or more) service instances behind nginx: kill -9 of one during concurrent uploads, and a
rate limit that must hold across all of them. Talks only to 127.0.0.1; every loop is bounded.

  deployment.py kill   --url URL --ca FILE --key KEY (--victim PID | --kill-command CMD)
                       [--clients 200] [--seconds 8]
  deployment.py limit  --url URL --ca FILE --key KEY --per-second R --burst B [--seconds 3]
  deployment.py envelopes --url URL --ca FILE --key KEY --per-address N
                       nginx's own 413 and 429 (requests in progress over N) in the JSON envelope
"""
import argparse
import base64
import http.client
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse


def steps(seconds):
    out, t, x = [], 0.2, 0.0
    while t < seconds - 1e-9:
        out.append(dict(t=round(t, 3), x=round(x, 3), y=1.5, r=10.0, b=0))
        t = round(t + 0.2, 3)
        x += 3
    out.append(dict(t=seconds, x=round(x, 3), y=1.5, r=12.0, b=1))
    return base64.b64encode(json.dumps(out, separators=(",", ":")).encode()).decode()


class Client:
    def __init__(self, url, ca, key):
        parts = urllib.parse.urlsplit(url)
        self.host, self.port, self.base = parts.hostname, parts.port, parts.path.rstrip("/")
        assert self.host == "127.0.0.1", "loopback only"
        self.context = ssl.create_default_context(cafile=ca)
        self.key = key
        self.conn = None

    def post(self, path, fields, timeout=10):
        body = json.dumps(dict(version="1.*", key=self.key, gameVersion="0.1.0", **fields))
        for attempt in range(2):
            try:
                if self.conn is None:
                    self.conn = http.client.HTTPSConnection(self.host, self.port, timeout=timeout,
                                                            context=self.context)
                self.conn.request("POST", f"{self.base}/{path}", body,
                                  {"Content-Type": "application/json"})
                reply = self.conn.getresponse()
                data = reply.read()
                try:
                    return reply.status, json.loads(data) if data else {}
                except json.JSONDecodeError:
                    return reply.status, {"error": "notJson"}  # nginx's own pages
            except (OSError, http.client.HTTPException):
                if self.conn:
                    self.conn.close()
                self.conn = None
                if attempt == 1:
                    return 0, {}
        return 0, {}


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))] if ordered else float("nan")


def cmd_kill(args):
    setup = Client(args.url, args.ca, args.key)
    drivers, names = [], []
    for i in range(args.clients):
        name = f"Racer{os.getpid()}x{i}"
        status, d = setup.post("driver/new", dict(drivername=name, force="true"))
        if status != 200 or "driverUniqueId" not in d:
            print("cannot create drivers:", status, d)
            return 1
        drivers.append(d["driverUniqueId"])
        names.append(d.get("drivername", name))
    # Every round over the 90 levels is half a second faster, so that each upload replaces the
    # stored ride and an acknowledged one is lost only if the stored ride is slower than it.
    rounds = 20
    ride = {r: steps(40.0 - 0.5 * r) for r in range(rounds)}
    acknowledged, failed_before, failed_after = [], [0], [0]
    ok_after = [0]
    failures = {}
    lock = threading.Lock()
    killed_at = [None]
    stop_at = time.monotonic() + args.seconds

    def uploader(n):
        c = Client(args.url, args.ca, args.key)
        for upload in range(90 * rounds):
            if time.monotonic() >= stop_at:
                break
            level, r = upload % 90, upload // 90
            level_id = f"Level-{level // 30 + 1}-{level % 30 + 1}"
            seconds = 40.0 - 0.5 * r
            status, reply = c.post("driver/highscore/new", dict(
                driverUniqueId=drivers[n], name="x", levelId=level_id, time=f"{seconds:.3f}",
                bike="3", steps=ride[r], type="time", stuntScore="0", stuntWheelyTime="0.0",
                stuntAirTime="0.0", stuntNumFrontFlips="0", stuntNumBackFlips="0"))
            with lock:
                after = killed_at[0] is not None
                if status == 200 and "error" not in reply:
                    acknowledged.append((n, level_id, int(round(seconds * 1000))))
                    if after:
                        ok_after[0] += 1
                else:
                    why = f"{status} {reply.get('error', '')}".strip()
                    failures[why] = failures.get(why, 0) + 1
                    if after:
                        failed_after[0] += 1
                    else:
                        failed_before[0] += 1

    threads = [threading.Thread(target=uploader, args=(n,)) for n in range(args.clients)]
    started = time.monotonic()
    for t in threads:
        t.start()
    # kill -9 once uploads are flowing, well before the end
    while time.monotonic() - started < args.seconds / 3:
        time.sleep(0.05)
    # No lock here: 200 busy threads can keep it from this one for seconds, and a list's length
    # and one item's assignment are safe to touch without it.
    killed_at[0] = time.monotonic()
    crash = None
    if args.kill_command:  # e.g. the database's crash and restart, while uploads go on
        crash = threading.Thread(target=subprocess.run, args=(args.kill_command,),
                                 kwargs=dict(shell=True, stdout=subprocess.DEVNULL))
        crash.start()
    else:
        os.kill(args.victim, signal.SIGKILL)
    before_kill = len(acknowledged)
    for t in threads:
        t.join()
    if crash:
        crash.join()
    elapsed_after = time.monotonic() - killed_at[0]

    # Every acknowledged upload must be there, read back through the surviving instance.
    check = Client(args.url, args.ca, args.key)
    best = {}
    for n, level_id, ms in acknowledged:
        best[(n, level_id)] = min(ms, best.get((n, level_id), ms))
    missing = 0
    for (n, level_id), ms in best.items():
        status, reply = check.post("driver/highscore", dict(
            drivername=names[n], levelId=level_id, type="time"))
        h = reply.get("highscore") or reply
        if status != 200 or "error" in reply or int(h.get("time", 1 << 40)) > ms:
            missing += 1
    print(f"clients                        {args.clients} uploading over nginx to 2 instances, "
          f"killed: {args.kill_command or 'instance pid %d' % args.victim}")
    print(f"acknowledged uploads           {len(acknowledged)} ({before_kill} before the kill)")
    print(f"answered after the kill        {ok_after[0]} in {elapsed_after:.1f} s "
          f"({ok_after[0] / elapsed_after:.0f}/s), {failed_after[0]} failed after, "
          f"{failed_before[0]} before")
    print(f"failures by status             {failures or 'none'} (0 = connection lost)")
    print(f"acknowledged but missing       {missing} (of {len(best)} driver and level pairs, "
          f"each checked for its fastest acknowledged ride)")
    ok = missing == 0 and ok_after[0] > 0 and len(acknowledged) > 0
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


def cmd_limit(args):
    allowed, refused, other = [0], [0], [0]
    lock = threading.Lock()
    stop_at = time.monotonic() + args.seconds

    def pinger():
        c = Client(args.url, args.ca, args.key)
        for _ in range(100000):
            if time.monotonic() >= stop_at:
                break
            status, reply = c.post("ping", {})
            with lock:
                if status == 200 and reply.get("ping") is True:
                    allowed[0] += 1
                elif status == 429:
                    refused[0] += 1
                else:
                    other[0] += 1

    started = time.monotonic()
    threads = [threading.Thread(target=pinger) for _ in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    seconds = time.monotonic() - started
    one_bucket = args.burst + args.per_second * seconds
    print(f"pings from one address         {allowed[0] + refused[0] + other[0]} in {seconds:.1f} s "
          f"through nginx")
    print(f"allowed / refused / other      {allowed[0]} / {refused[0]} / {other[0]}")
    print(f"one shared bucket allows       {one_bucket:.0f} (burst {args.burst} + "
          f"{args.per_second}/s); allowed / that = {allowed[0] / one_bucket:.2f}x "
          f"(each instance on its own: about {args.instances}x)")
    ok = allowed[0] <= one_bucket * 1.5 and refused[0] > 0 and other[0] == 0
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


def raw_tls(client):
    sock = socket.create_connection((client.host, client.port), timeout=10)
    return client.context.wrap_socket(sock, server_hostname=client.host)


def reply_of(sock):
    data = b""
    while b"\r\n\r\n" not in data:
        piece = sock.recv(65536)
        if not piece:
            break
        data += piece
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
    while len(body) < length:
        piece = sock.recv(65536)
        if not piece:
            break
        body += piece
    return head.decode(errors="replace"), body


def enveloped(what, head, body, status, code):
    try:
        reply = json.loads(body)
    except json.JSONDecodeError:
        reply = {}
    ok = head.startswith(f"HTTP/1.1 {status}") and reply.get("error") == code and \
        "errorMessage" in reply
    print(f"{what:<31}{head.split(chr(13))[0]} {body[:90].decode(errors='replace')}")
    return ok


def cmd_envelopes(args):
    c = Client(args.url, args.ca, args.key)
    ok = True
    sock = raw_tls(c)
    big = 300 * 1024
    sock.sendall((f"POST {c.base}/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {big}"
                  f"\r\n\r\n").encode())
    head, body = reply_of(sock)
    sock.close()
    ok = enveloped("body over the limit", head, body, 413, "bodyTooLarge") and ok
    # Requests in progress: heads whose bodies are still coming count at nginx.
    held = []
    for _ in range(args.per_address):
        s = raw_tls(c)
        s.sendall(f"POST {c.base}/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100"
                  f"\r\n\r\n{{".encode())
        held.append(s)
    time.sleep(0.5)
    over = raw_tls(c)
    payload = json.dumps(dict(version="1.*", key=args.key, gameVersion="0.1.0"))
    over.sendall((f"POST {c.base}/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                  f"application/json\r\nContent-Length: {len(payload)}\r\n\r\n{payload}").encode())
    head, body = reply_of(over)
    over.close()
    for s in held:
        s.close()
    ok = enveloped(f"request {args.per_address + 1} at once", head, body, 429,
                   "tooManyRequests") and "Retry-After: 1" in head and ok
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("kill", "limit", "envelopes"):
        p = sub.add_parser(name)
        p.add_argument("--url", required=True)
        p.add_argument("--ca", required=True)
        p.add_argument("--key", required=True)
        p.add_argument("--seconds", type=float, default=8)
    sub.choices["kill"].add_argument("--victim", type=int, default=0)
    sub.choices["kill"].add_argument("--kill-command", default="")
    sub.choices["kill"].add_argument("--clients", type=int, default=200)
    sub.choices["limit"].add_argument("--per-second", type=float, required=True)
    sub.choices["limit"].add_argument("--burst", type=float, required=True)
    sub.choices["limit"].add_argument("--instances", type=int, default=2)
    sub.choices["envelopes"].add_argument("--per-address", type=int, required=True)
    args = parser.parse_args()
    return {"kill": cmd_kill, "limit": cmd_limit, "envelopes": cmd_envelopes}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
