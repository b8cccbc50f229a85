#!/usr/bin/env python3
"""The maker's promotion site, served over https on 127.0.0.1 for testers and tests.

    python3 tools/promosite/promosite.py [--site DIR] [--cert PEM --key PEM] [--port N]

The first line printed is "PORT CAFILE": point the game's hosts at https://127.0.0.1:PORT
and its CA bundle at CAFILE (a certificate is made with the openssl tool when none is given).

Paths are the servers' own ("/ad2/AdConfig.json", "/adtop/Texture/x.png"). A first segment
"/fault/MODE" makes everything below it misbehave, so one host setting per fault:
  down       the connection closes without an answer
  500        every answer is "500 Internal Server Error"
  slow       answers come after --slow seconds (past the game's time-out)
  truncated  the body stops half way (the length header promises all of it)
  oversized  catalogues of 2 MB and pictures of 9 MB
  types      catalogues with values of the wrong JSON types
  hostile    catalogues whose picture names try to leave the cache folder
  nopics     catalogues as they are, every picture "404 Not Found"
  bump       every "Version" one higher
"""
import argparse
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
HOSTILE_NAMES = [
    "../escape", "..\\escape", "/etc/evil", ".hidden", "C:evil", "sub/dir", "bell\u0007", "x" * 240,
]


def hostile(catalogue):
    for i, item in enumerate(catalogue.get("ADItemMessages", [])):
        rot = HOSTILE_NAMES[i % len(HOSTILE_NAMES):] + HOSTILE_NAMES[:i % len(HOSTILE_NAMES)]
        for k, name in zip(["IconAdTexName", "BigAdTexName", "TitleButtonTexNameEn", "TitleButtonTexNameCn"], rot):
            item[k] = name
    for i, unit in enumerate(catalogue.get("ADUnitMessages", [])):
        unit["iconName"] = HOSTILE_NAMES[i % len(HOSTILE_NAMES)]
    return catalogue


def wrong_types(catalogue):
    catalogue["PosterList"] = "12,15"
    catalogue["MaxNum"] = "three"
    for item in catalogue.get("ADItemMessages", []) + catalogue.get("ADUnitMessages", []):
        item["Version"] = "4"
    return catalogue


def bump(catalogue):
    for item in catalogue.get("ADItemMessages", []) + catalogue.get("ADUnitMessages", []):
        item["Version"] = item.get("Version", 0) + 1
    return catalogue


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    site = HERE
    slow_seconds = 5.0

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        mode = ""
        parts = path.split("/")
        if len(parts) > 2 and parts[1] == "fault":
            mode, path = parts[2], "/" + "/".join(parts[3:])
        if mode == "down":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if mode == "500":
            return self.answer(500, b"broken", "text/plain")
        if mode == "slow":
            time.sleep(self.slow_seconds)
        body = self.read(path)
        if body is None:
            return self.answer(404, b"not found", "text/plain")
        is_catalogue = path.endswith(".json")
        if is_catalogue and mode in ("types", "hostile", "bump"):
            catalogue = json.loads(body)
            catalogue = {"types": wrong_types, "hostile": hostile, "bump": bump}[mode](catalogue)
            body = json.dumps(catalogue, ensure_ascii=False, indent=1).encode()
        if not is_catalogue and mode == "nopics":
            return self.answer(404, b"not found", "text/plain")
        if mode == "oversized":
            body = body[:-1] + b" " * ((2 << 20) if is_catalogue else (9 << 20)) + body[-1:]
        if mode == "truncated":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        self.answer(200, body, "application/json" if is_catalogue else "image/" + path.rsplit(".", 1)[-1])

    def read(self, path):
        # Only files of the site: nothing outside it, whatever the request says.
        full = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        if not full.startswith(os.path.realpath(self.site) + os.sep) or not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def main():
    ap = argparse.ArgumentParser(description="The promotion site over https on 127.0.0.1.")
    ap.add_argument("--site", default=os.path.join(HERE, "site"))
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--slow", type=float, default=5.0, help="seconds the slow fault waits")
    args = ap.parse_args()
    if bool(args.cert) != bool(args.key):
        sys.exit("--cert and --key go together")
    cert, key = (args.cert, args.key) if args.cert else make_certificate(tempfile.mkdtemp(prefix="promosite_"))
    Handler.site = os.path.abspath(args.site)
    Handler.slow_seconds = args.slow
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], cert, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
