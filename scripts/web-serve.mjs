#!/usr/bin/env node
// Serves a folder of static files (Velmor's web site, build-web/site) on 127.0.0.1, at a free
// port unless one is given:  node scripts/web-serve.mjs FOLDER [PORT]
// The web tests and the benchmark start it through startServer() and stop it themselves.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The file a request names inside the folder; none for a path that leaves it.
function fileOf(folder, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(folder, path));
  return file === folder || file.startsWith(folder + sep) ? file : null;
}

export function startServer(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const file = fileOf(root, request.url);
    const info = file && (await stat(file).catch(() => null));
    if (!info || !info.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(info ? 405 : 404, { 'Content-Type': 'text/plain' }).end(info ? 'Method not allowed\n' : 'Not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((ready, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      ready({ address, close: () => new Promise((closed) => server.close(closed)), server });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: web-serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { address } = await startServer(folder, Number(port || 0));
  console.log(`Velmor is served at ${address} (Ctrl-C stops it)`);
}
