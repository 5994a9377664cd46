#!/usr/bin/python3
"""Serves the browser page's folder on 127.0.0.1 (scripts/run web, the browser tests).

    web/serve.py SITE_DIR [PORT]    (default port 8080; 0 takes a free one)
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # The module is compiled while it downloads only when served as WebAssembly.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass  # quiet: the page's requests are no news


def make_server(site, port=0):
    """A server of site on 127.0.0.1:port, not yet started; its port is server.server_address[1]."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(SiteHandler, directory=site))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    server = make_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8080)
    print(f"CutImage in the browser: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
