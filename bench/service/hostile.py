#!/usr/bin/env python3
"""Hostile-client figures for trelvex-service on loopback (only 127.0.0.1 is contacted).

  hostile.py refused --port P [--tls] [--sizes 300K,2M,50M] [--tries 3]
      a body over the limit, written whole before reading: was the 413 delivered?
  hostile.py crowd --port P [--clients 1000]
      that many clients from one address, each with its own connection, ping at once
  hostile.py tls-memory --port P --pid PID [--connections 10000] [--rounds 3]
      the service's memory with that many idle TLS connections, and after they closed
  hostile.py uploads --port P [--seconds 30]
      ride uploads that each replace the stored ride (every one a write), from 16 clients

Every loop is bounded in count and time.
"""
import argparse
import asyncio
import base64
import json
import resource
import socket
import ssl
import sys
import time

HOST = "127.0.0.1"


def ping_request(key):
    body = json.dumps({"version": "1.*", "key": key, "gameVersion": "0.1.0"}).encode()
    return (f"POST /api/ping HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode() + body


def client_tls():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    return context


def size_of(text):
    units = {"K": 1024, "M": 1024 * 1024}
    return int(text[:-1]) * units[text[-1]] if text[-1] in units else int(text)


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return float("nan")


def raise_fd_limit():
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))


def refused_once(port, size, tls):
    """Writes a head and the whole body, then reads. Returns the status line or the error."""
    raw = socket.create_connection((HOST, port), timeout=60)
    sock = client_tls().wrap_socket(raw) if tls else raw
    try:
        head = (f"POST /api/ping HTTP/1.1\r\nHost: {HOST}\r\nContent-Length: {size}\r\n\r\n")
        sock.sendall(head.encode())
        piece = b" " * 65536
        left = size
        while left > 0:
            sock.sendall(piece[:min(left, len(piece))])
            left -= min(left, len(piece))
        reply = b""
        while b"\r\n\r\n" not in reply:
            data = sock.recv(65536)
            if not data:
                break
            reply += data
        line = reply.split(b"\r\n", 1)[0].decode(errors="replace")
        return line if line else "closed without a reply"
    except (OSError, ssl.SSLError) as error:
        return type(error).__name__
    finally:
        sock.close()


def cmd_refused(args):
    ok = True
    for text in args.sizes.split(","):
        size = size_of(text)
        results = [refused_once(args.port, size, args.tls) for _ in range(args.tries)]
        delivered = sum(1 for r in results if r.startswith("HTTP/1.1 413"))
        others = sorted(set(r for r in results if not r.startswith("HTTP/1.1 413")))
        print(f"{'TLS' if args.tls else 'plain'} body of {text:>5}, written whole     "
              f"413 delivered {delivered} of {args.tries}"
              + (f" (else: {', '.join(others)})" if others else ""))
        ok = ok and delivered == args.tries
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


async def crowd_client(port, key, start):
    try:
        reader, writer = await asyncio.wait_for(asyncio.open_connection(HOST, port), 10)
    except (OSError, asyncio.TimeoutError):
        return "refused at connect"
    try:
        await start.wait()
        writer.write(ping_request(key))
        head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), 10)
        return head.split(b"\r\n", 1)[0].decode()
    except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError) as error:
        return "reset" if isinstance(error, ConnectionResetError) else type(error).__name__
    finally:
        writer.close()


async def crowd_run(args):
    start = asyncio.Event()
    tasks = [asyncio.ensure_future(crowd_client(args.port, args.key, start))
             for _ in range(args.clients)]
    await asyncio.sleep(2.0)  # every connection open before any request
    start.set()
    return await asyncio.gather(*tasks)


def cmd_crowd(args):
    raise_fd_limit()
    results = asyncio.run(crowd_run(args))
    counts = {}
    for r in results:
        counts[r] = counts.get(r, 0) + 1
    served = counts.get("HTTP/1.1 200 OK", 0)
    answered = sum(n for r, n in counts.items() if r.startswith("HTTP/1.1"))
    print(f"{args.clients} clients from one address  served {served}, answered {answered}; "
          + ", ".join(f"{r}: {n}" for r, n in sorted(counts.items())))
    ok = answered == args.clients
    print("RESULT", "ok" if ok else "MISSED")
    return 0 if ok else 1


async def tls_idle(port, count):
    context = client_tls()
    opened = []

    async def one():
        try:
            reader, writer = await asyncio.wait_for(
                asyncio.open_connection(HOST, port, ssl=context), 30)
            opened.append(writer)
        except (OSError, asyncio.TimeoutError, ssl.SSLError):
            pass

    for first in range(0, count, 200):  # 200 handshakes at a time
        await asyncio.gather(*(one() for _ in range(min(200, count - first))))
    return opened


async def tls_round(port, count, pid):
    opened = await tls_idle(port, count)
    await asyncio.sleep(1.0)
    held = rss_mb(pid)
    for writer in opened:
        writer.close()
    await asyncio.sleep(8.0)  # the service notices the closes, then trims
    return len(opened), held, rss_mb(pid)


def cmd_tls_memory(args):
    raise_fd_limit()
    before = rss_mb(args.pid)
    print(f"service memory before          {before:.1f} MB")
    for round_ in range(1, args.rounds + 1):
        opened, held, after = asyncio.run(tls_round(args.port, args.connections, args.pid))
        per = (held - before) * 1024 / max(1, opened)
        print(f"round {round_}: {opened} idle TLS connections   {held:.1f} MB "
              f"(~{per:.1f} KB each), {after:.1f} MB after they closed")
    return 0


def post(sock_file, sock, path, fields, key):
    body = dict({"version": "1.*", "key": key, "gameVersion": "0.1.0"}, **fields)
    data = json.dumps(body).encode()
    sock.sendall((f"POST /api/{path} HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: "
                  f"application/json\r\nContent-Length: {len(data)}\r\n\r\n").encode() + data)
    length = 0
    while True:
        line = sock_file.readline()
        if not line:
            raise OSError("closed")
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
        if line in (b"\r\n", b"\n"):
            break
    return json.loads(sock_file.read(length))


def steps_of(seconds):
    steps, t, x = [], 0.2, 0.0
    while t < seconds - 1e-9:
        steps.append({"t": round(t, 3), "x": x, "y": 1.5, "r": 10.0, "b": 0})
        t += 0.2
        x += 3.0
    steps.append({"t": seconds, "x": x, "y": 1.5, "r": 12.0, "b": 1})
    return base64.b64encode(json.dumps(steps).encode()).decode()


def uploader(port, key, seconds, index, counts):
    connection = [None, None]

    def call(path, fields):
        for _ in range(3):  # the keep-alive count ends a connection now and then
            try:
                if connection[0] is None:
                    sock = socket.create_connection((HOST, port), timeout=30)
                    connection[:] = [sock, sock.makefile("rb")]
                return post(connection[1], connection[0], path, fields, key)
            except OSError:
                if connection[0]:
                    connection[0].close()
                connection[:] = [None, None]
        return {"error": "connection"}

    made = call("driver/new", {"drivername": f"Loader{index}_{time.time_ns()}", "force": "true"})
    secret = made["driverUniqueId"]
    deadline = time.monotonic() + seconds
    ride = 60.0
    while time.monotonic() < deadline:
        ride -= 0.001
        reply = call("driver/highscore/new", {
            "driverUniqueId": secret, "name": "x", "levelId": "Level-1-4",
            "time": f"{ride:.3f}", "bike": "1", "steps": steps_of(round(ride, 3)),
            "type": "time", "stuntScore": "0", "stuntWheelyTime": "0.0", "stuntAirTime": "0.0",
            "stuntNumFrontFlips": "0", "stuntNumBackFlips": "0"})
        counts[index] += 0 if "error" in reply else 1
    if connection[0]:
        connection[0].close()


def cmd_uploads(args):
    import threading
    counts = [0] * 16
    threads = [threading.Thread(target=uploader, args=(args.port, args.key, args.seconds, i,
                                                       counts)) for i in range(16)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"UPLOADS {sum(counts)} in {args.seconds:.0f} s")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("refused", "crowd", "tls-memory", "uploads"):
        p = sub.add_parser(name)
        p.add_argument("--port", type=int, required=True)
        p.add_argument("--key", default="benchkey000000000001")
    sub.choices["refused"].add_argument("--tls", action="store_true")
    sub.choices["refused"].add_argument("--sizes", default="300K,2M,50M")
    sub.choices["refused"].add_argument("--tries", type=int, default=3)
    sub.choices["crowd"].add_argument("--clients", type=int, default=1000)
    sub.choices["tls-memory"].add_argument("--pid", type=int, required=True)
    sub.choices["tls-memory"].add_argument("--connections", type=int, default=10000)
    sub.choices["tls-memory"].add_argument("--rounds", type=int, default=3)
    sub.choices["uploads"].add_argument("--seconds", type=float, default=30)
    args = parser.parse_args()
    return {"refused": cmd_refused, "crowd": cmd_crowd, "tls-memory": cmd_tls_memory,
            "uploads": cmd_uploads}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
