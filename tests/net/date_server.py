"""A loopback HTTP server for the connectivity tests.

Prints its port on the first line of standard output, then answers:
  /date?v=TEXT   200 with "Date: TEXT" (URL-encoded TEXT)
  /none          200 with no Date header at all
  /error         503 with a Date header
  /slow?s=N      waits N seconds, then 200
  /redirect      302 to /date (not followed by the game)
It serves only 127.0.0.1 and stops by itself after 60 seconds or when its
standard input closes, so a test that dies leaves nothing running.
"""

import http.server
import os
import socketserver
import sys
import threading
import time
import urllib.parse

GOOD = "Mon, 05 Aug 2019 14:03:00 GMT"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, date=GOOD, extra=()):
        body = b"ok"
        self.send_response_only(status)
        if date is not None:
            self.send_header("Date", date)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/date":
            self.answer(200, query.get("v", [GOOD])[0])
        elif url.path == "/none":
            self.answer(200, None)
        elif url.path == "/error":
            self.answer(503)
        elif url.path == "/slow":
            time.sleep(float(query.get("s", ["3"])[0]))
            self.answer(200)
        elif url.path == "/redirect":
            self.answer(302, "Tue, 06 Aug 2019 10:00:00 GMT", [("Location", "/date")])
        else:
            self.answer(404)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    stop = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    stop.wait(60)
    # Slow requests may still be sleeping; nothing is left to finish cleanly.
    os._exit(0)


if __name__ == "__main__":
    main()
