#!/usr/bin/env python3
"""Serves sample remote settings and house adverts on 127.0.0.1 for trying the game without the real
hosts.

    tools/serve-remote.py [--port 8765] [--folder tools/remote-sample] [--country DE]

Every file of the folder is served at its path (nothing outside the folder). In .plist files the
text {{BASE}} becomes this server's address, so the sample settings list can name the other
documents. The country lookup path "/json/" (with any query) answers with lookup.json of the
folder, or with a success reply for --country. Then start the game with

    build/limbfall --settings-url http://127.0.0.1:8765/2020SBRn.plist \\
        --lookup-url 'http://127.0.0.1:8765/json/?fields=status,message,countryCode' \\
        --house-ads-url http://127.0.0.1:8765/AdsSBR.plist

Standard library only. Stop it with Ctrl+C.
"""

import argparse
import http.server
import json
import os
import re
import sys
import urllib.parse

LOOKUP_PATH = "/json/"
MAX_FILE_BYTES = 4 * 1024 * 1024


def make_handler(folder, base, country):
    folder = os.path.realpath(folder)

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "limbfall-sample/1"

        def send_body(self, status, body, content_type):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def lookup_reply(self):
            if country is not None:
                return json.dumps({"status": "success", "countryCode": country}).encode()
            path = os.path.join(folder, "lookup.json")
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    return f.read(MAX_FILE_BYTES)
            return json.dumps({"status": "fail", "message": "no sample reply"}).encode()

        def file_for(self, url_path):
            # Only plain relative names inside the folder: no "..", no hidden files, no odd bytes.
            relative = urllib.parse.unquote(url_path).lstrip("/")
            parts = relative.split("/")
            if not relative or any(p in ("", ".", "..") or p.startswith(".") for p in parts):
                return None
            if not all(re.fullmatch(r"[A-Za-z0-9_.\-]+", p) for p in parts):
                return None
            path = os.path.realpath(os.path.join(folder, *parts))
            if os.path.commonpath([path, folder]) != folder or not os.path.isfile(path):
                return None
            return path

        def do_GET(self):
            url_path = urllib.parse.urlsplit(self.path).path
            if url_path == LOOKUP_PATH:
                self.send_body(200, self.lookup_reply(), "application/json")
                return
            path = self.file_for(url_path)
            if path is None:
                self.send_body(404, b"not found\n", "text/plain")
                return
            with open(path, "rb") as f:
                body = f.read(MAX_FILE_BYTES + 1)
            if len(body) > MAX_FILE_BYTES:
                self.send_body(413, b"too large\n", "text/plain")
                return
            content_type = "application/octet-stream"
            if path.endswith(".plist") or path.endswith(".xml"):
                body = body.replace(b"{{BASE}}", base.encode())
                content_type = "text/xml"
            elif path.endswith(".json"):
                content_type = "application/json"
            elif path.endswith(".png"):
                content_type = "image/png"
            self.send_body(200, body, content_type)

        do_HEAD = do_GET

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve sample remote settings on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8765, help="port on 127.0.0.1 (default 8765)")
    parser.add_argument("--folder", default=os.path.join(here, "remote-sample"),
                        help="folder of documents to serve (default tools/remote-sample)")
    parser.add_argument("--country", help="answer the lookup with this two-letter code instead of lookup.json")
    args = parser.parse_args()

    if not 1 <= args.port <= 65535:
        parser.error("--port must be between 1 and 65535")
    if not os.path.isdir(args.folder):
        parser.error(f"--folder {args.folder} is not a folder")
    if args.country is not None and not re.fullmatch(r"[A-Z]{2}", args.country):
        parser.error("--country must be two capital letters, e.g. DE")

    base = f"http://127.0.0.1:{args.port}"
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port),
                                                 make_handler(args.folder, base, args.country))
    except OSError as e:
        print(f"serve-remote: cannot listen on 127.0.0.1:{args.port}: {e}", file=sys.stderr)
        return 1
    print(f"Serving {os.path.realpath(args.folder)} at {base}/ (settings list {base}/2020SBRn.plist)")
    print(f"Country lookup: {base}{LOOKUP_PATH}?fields=status,message,countryCode")
    print(f"House adverts: {base}/AdsSBR.plist")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
