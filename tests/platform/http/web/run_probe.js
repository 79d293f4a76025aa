// Runs the browser transport's probe in node: a local server with the routes the probe asks
// for, and an XMLHttpRequest over node's http with what the runtime's fetch uses of it
// (open, send, time-out, abort, load/error/timeout/progress/readystatechange events).
//   node run_probe.js PROBE.js
'use strict';
const http = require('http');

let slowArrivals = 0;
let slowClosedEarly = 0;

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://localhost');
  let match;
  if (url.pathname === '/ok') {
    response.setHeader('Content-Type', 'application/json');
    response.end('{"ok":1}');
  } else if ((match = url.pathname.match(/^\/status\/(\d+)$/))) {
    response.statusCode = Number(match[1]);
    response.end('status ' + match[1]);
  } else if ((match = url.pathname.match(/^\/bytes\/(\d+)$/))) {
    response.setHeader('Content-Length', match[1]);
    response.end(Buffer.alloc(Number(match[1]), 'x'));
  } else if ((match = url.pathname.match(/^\/chunked\/(\d+)$/))) {
    // No length announced: only what arrives shows the size.
    let left = Number(match[1]);
    const more = () => {
      while (left > 0) {
        const size = Math.min(64 * 1024, left);
        left -= size;
        if (!response.write(Buffer.alloc(size, 'x'))) return response.once('drain', more);
      }
      response.end();
    };
    more();
  } else if (url.pathname === '/slow') {
    ++slowArrivals;
    // Far beyond the probe's patience for a cancel; the client must hang up before.
    const late = setTimeout(() => response.end('late'), 20000);
    response.on('close', () => {
      if (!response.writableEnded) ++slowClosedEarly;
      clearTimeout(late);
    });
  } else if (url.pathname === '/redirect') {
    response.statusCode = 302;
    response.setHeader('Location', url.searchParams.get('to'));
    response.end();
  } else {
    response.statusCode = 404;
    response.end();
  }
});

class XMLHttpRequest {
  constructor() {
    this.readyState = 0;
    this.status = 0;
    this.statusText = '';
    this.response = null;
    this.timeout = 0;
  }
  open(method, url) {
    this._url = new URL(url);
    this._set(1);
  }
  overrideMimeType() {}
  setRequestHeader() {}
  getAllResponseHeaders() { return ''; }
  send() {
    if (this.timeout) {
      this._timer = setTimeout(() => {
        if (this._request) this._request.destroy();
        this.status = 0;
        this._end('ontimeout');
      }, this.timeout);
    }
    this._get(this._url, 0);
  }
  abort() {
    if (this._over) return;
    this._over = true;
    clearTimeout(this._timer);
    if (this._request) this._request.destroy();
    this._set(4);
    this.readyState = 0;
    this.status = 0;
  }
  _set(state) {
    this.readyState = state;
    if (this.onreadystatechange) this.onreadystatechange({});
  }
  _end(event) {
    if (this._over) return;
    this._over = true;
    clearTimeout(this._timer);
    this._set(4);
    if (this[event]) this[event]({});
  }
  _get(url, hops) {
    // As a browser: redirects followed, never to another scheme.
    if (url.protocol !== 'http:' || hops > 20) return setImmediate(() => this._end('onerror'));
    this._request = http.get(url, (response) => {
      if (response.statusCode >= 300 && response.statusCode < 400 && response.headers.location) {
        response.resume();
        return this._get(new URL(response.headers.location, url), hops + 1);
      }
      this.status = response.statusCode;
      this.statusText = response.statusMessage;
      this._set(2);
      const total = Number(response.headers['content-length'] || 0);
      const chunks = [];
      let loaded = 0;
      response.on('data', (chunk) => {
        if (this._over) return;
        chunks.push(chunk);
        loaded += chunk.length;
        this.readyState = 3;
        if (this.onprogress) this.onprogress({loaded, total});
      });
      response.on('end', () => {
        const body = Buffer.concat(chunks);
        this.response = body.buffer.slice(body.byteOffset, body.byteOffset + body.length);
        this._end('onload');
      });
    });
    this._request.on('error', () => {
      this.status = 0;
      this._end('onerror');
    });
  }
}
global.XMLHttpRequest = XMLHttpRequest;
// The runtime would load its wasm with fetch() where there is one, which fails for a path.
global.fetch = undefined;

process.on('exit', (code) => {
  if (slowArrivals !== 2 || slowClosedEarly !== 2) {
    console.log(`FAIL slow requests: ${slowArrivals} arrived, ${slowClosedEarly} hung up early`);
    process.exitCode = 1;
  } else {
    console.log('ok   the time-out and the cancel hung up their connections');
  }
  if (code !== 0) process.exitCode = code;
});

server.listen(0, '127.0.0.1', () => {
  const probe = require('path').resolve(process.argv[2]);
  process.argv = [process.argv[0], probe, `http://127.0.0.1:${server.address().port}/`];
  require(probe);
});
