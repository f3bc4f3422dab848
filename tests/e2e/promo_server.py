#!/usr/bin/env python3
"""A content server for the end-to-end runs: serves FOLDER on 127.0.0.1 at a
port the system picks, writes the port to PORTFILE once listening and
appends every requested path to LOGFILE."""
import http.server
import sys
import threading

folder, portfile, logfile = sys.argv[1:4]
lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def do_GET(self):
        with lock, open(logfile, "a") as log:
            log.write(self.path + "\n")
        super().do_GET()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os  # noqa: E402

os.rename(portfile + ".tmp", portfile)
server.serve_forever()
