#!/usr/bin/env python3
"""A hostile HTTP server on 127.0.0.1 for the game's web tests. Prints its port, then answers
POSTs by path until SECONDS have passed, and stops by itself.
  /gigabyte  a 1 GB body with its length announced
  /endless   a chunked body that never ends
  /trickle   a chunked body of one byte every 100 ms
  /headers   a megabyte of headers, then a short body
usage: server.py SECONDS"""
import http.server
import socketserver
import sys
import threading
import time

deadline = time.monotonic() + float(sys.argv[1])
block = b"x" * 65536


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def alive(self):
        return time.monotonic() < deadline

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(length)
        try:
            getattr(self, "serve_" + self.path.strip("/"), self.serve_missing)()
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True

    def serve_missing(self):
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def serve_gigabyte(self):
        self.send_response(200)
        self.send_header("Content-Length", str(1 << 30))
        self.end_headers()
        sent = 0
        while sent < (1 << 30) and self.alive():
            self.wfile.write(block)
            sent += len(block)

    def chunked(self, piece, pause):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        while self.alive():
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.flush()
            if pause:
                time.sleep(pause)

    def serve_endless(self):
        self.chunked(block, 0)

    def serve_trickle(self):
        self.chunked(b"{", 0.1)

    def serve_headers(self):
        self.send_response(200)
        for i in range(1024):
            self.send_header("X-Pad-%d" % i, "h" * 1000)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
while time.monotonic() < deadline:
    time.sleep(0.2)
server.shutdown()
