#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 only: web_serve.py FOLDER PORT.

Files are sent gzip-compressed when the browser accepts it (compressed once, kept beside the
file as FILE.gz while it is newer than the file); .wasm goes out as application/wasm so that
browsers compile it while it downloads. Only files inside FOLDER are served."""
import gzip
import http.server
import os
import shutil
import sys

COMPRESSED = ('.html', '.js', '.wasm', '.data')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (accepts and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().send_head()
        packed = path + '.gz'
        if not os.path.exists(packed) or os.path.getmtime(packed) < os.path.getmtime(path):
            with open(path, 'rb') as src, gzip.open(packed + '.tmp', 'wb', 9) as dst:
                shutil.copyfileobj(src, dst)
            os.replace(packed + '.tmp', packed)
        f = open(packed, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def log_message(self, fmt, *args):
        sys.stderr.write('web: ' + (fmt % args) + '\n')


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: web_serve.py FOLDER PORT')
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with http.server.ThreadingHTTPServer(('127.0.0.1', port), handler) as server:
        print(f'web: serving {folder} at http://127.0.0.1:{server.server_port}/tiddok.html', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
