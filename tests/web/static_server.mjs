// A small static web server for the built site, like `python3 -m http.server`, that counts
// the bytes it sends (what a player downloads). With `compress`, it gzips what a web host
// would (the page, scripts and the module; the data package's pictures and music are
// compressed already), to measure what players of a real host download.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kCompressed = new Set(['.html', '.js', '.wasm']);

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// `pages`: more pages by path, served from memory ('/blank.html': '<!DOCTYPE html>...').
export function serveSite(root, pages = {}, {compress = false} = {}) {
  let sent = 0;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (Object.hasOwn(pages, name)) {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(pages[name]);
      return;
    }
    const file = path.join(root, path.normalize(name));
    // Nothing outside the site, whatever the request says.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                     'Cache-Control': 'no-store'};
    if (compress && kCompressed.has(path.extname(file)) &&
        /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, {level: 9});
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    sent += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        bytesSent: () => sent,
        close: () => server.close(),
      });
    });
  });
}
