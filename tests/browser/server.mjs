// A tiny web server on this machine for the browser test: the built site, and a few answers
// that the test asks for.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/wav',
};

function readBody(request) {
  return new Promise((resolve) => {
    const parts = [];
    request.on('data', (part) => parts.push(part));
    request.on('end', () => resolve(Buffer.concat(parts)));
  });
}

// `answers` maps a path to a function (request, body) giving
// { status, type, body }, or to nothing at all for a request that is never answered.
export async function serve(siteFolder, answers) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const answer = answers[path];
    if (answer) {
      const made = answer(request, await readBody(request));
      if (!made) return; // left hanging on purpose
      response.writeHead(made.status ?? 200, { 'Content-Type': made.type ?? 'text/plain' });
      response.end(made.body ?? '');
      return;
    }
    const file = join(siteFolder, normalize(path === '/' ? '/index.html' : path));
    if (!file.startsWith(siteFolder)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const content = await readFile(file);
      const type = TYPES[extname(file)] ?? 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type });
      response.end(content);
    } catch {
      response.writeHead(404).end('Not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}
