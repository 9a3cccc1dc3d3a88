#!/usr/bin/env python3
"""Loopback HTTP server for the update tests.

Serves the files of one folder on 127.0.0.1 at a port the system picks, printed first as
"port N". Paths:
  /files/NAME    the file, with Content-Length
  /stream/NAME   the file without Content-Length, the body ending when the connection closes
  /status/CODE   an empty answer with that status
Each request is appended to requests.log in the folder as "PATH<TAB>ACCEPT<TAB>USER-AGENT".
The server stops when its standard input closes or after --lifetime seconds, whichever comes first.
"""
import argparse
import http.server
import os
import sys
import threading


def handler_for(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def do_GET(self):
            with open(os.path.join(root, "requests.log"), "a") as log:
                log.write("%s\t%s\t%s\n" % (self.path, self.headers.get("Accept", ""),
                                            self.headers.get("User-Agent", "")))
            kind, _, name = self.path.lstrip("/").partition("/")
            if kind == "status" and name.isdigit():
                self.send_response(int(name))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = os.path.join(root, os.path.basename(name))
            if kind not in ("files", "stream") or not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as source:
                body = source.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if kind == "files":
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for start in range(0, len(body), 4096):
                self.wfile.write(body[start:start + 4096])
                self.wfile.flush()

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--lifetime", type=float, default=300.0)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(args.root))
    server.daemon_threads = True
    print("port %d" % server.server_address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    os._exit(0)


if __name__ == "__main__":
    main()
