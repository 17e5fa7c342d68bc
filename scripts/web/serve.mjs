// Serves the browser build on the loopback address only, as a real site would:
//   node scripts/web/serve.mjs [DIR] [PORT]      (defaults: build-web, 8080; port 0 picks one)
// Only GET and HEAD, only files whose real path (symbolic links followed) lies inside DIR.
// Each answer has its file's type, a strong ETag (304 when If-None-Match names it) and the
// server's Date (the game reads the time from its own page's answer). A file with a ".br" or
// ".gz" copy beside it (scripts/web/finish.mjs writes them) is sent compressed when the browser
// accepts it. A name carrying its content's hash ("verdant.0123456789abcdef.wasm") is cached for
// a year as immutable, which is true because the hash is checked against the bytes; everything
// else, the page and its service worker among them, must be revalidated every time (no-cache).
// A file that cannot be opened gets 403 (or 500), and the server keeps serving.
import { createServer } from 'node:http';
import { pipeline } from 'node:stream';
import { createHash } from 'node:crypto';
import { promises as fsp, realpathSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// Compressed copies, in the order they are preferred.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// A hashed name: "<base>.<16 to 64 hex digits>.<ext>".
const HASHED = /\.([0-9a-f]{16,64})\.[A-Za-z0-9]+$/;
const IMMUTABLE = 'public, max-age=31536000, immutable';

// The encodings an Accept-Encoding header allows, with their weights ("br;q=0.5, *;q=0").
export function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of String(header || '').split(',')) {
    const [token, ...params] = part.trim().split(';');
    const name = token.trim().toLowerCase();
    if (!name) continue;
    let q = 1;
    for (const p of params) {
      const m = /^\s*q\s*=\s*([0-9.]+)\s*$/i.exec(p);
      if (m) q = Number(m[1]);
    }
    weights.set(name, Number.isFinite(q) ? q : 0);
  }
  const star = weights.get('*');
  return ENCODINGS.filter((e) => (weights.get(e.name) ?? star ?? 0) > 0);
}

// Whether an If-None-Match header names the ETag (weak comparison, as for GET and HEAD).
function matches(header, etag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  const bare = (t) => t.trim().replace(/^W\//, '');
  return header.split(',').some((t) => bare(t) === bare(etag));
}

// The SHA-256 of a file's bytes, kept while its size, time and inode stay the same.
const digests = new Map();
async function digestOf(handle, real, stat) {
  const key = `${stat.size}:${stat.mtimeMs}:${stat.ino}`;
  const known = digests.get(real);
  if (known && known.key === key) return known.hex;
  const hash = createHash('sha256');
  const buf = Buffer.allocUnsafe(1 << 16);
  for (let pos = 0; pos < stat.size;) {
    const { bytesRead } = await handle.read(buf, 0, buf.length, pos);
    if (bytesRead === 0) break;
    hash.update(buf.subarray(0, bytesRead));
    pos += bytesRead;
  }
  const hex = hash.digest('hex');
  digests.set(real, { key, hex });
  return hex;
}

class Refused extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

// Opens a file of the site: its real path must lie inside the root and it must be a regular file.
async function openInside(root, file) {
  let real;
  try {
    real = await fsp.realpath(file);
  } catch (e) {
    throw e.code === 'EACCES' ? new Refused(403, 'forbidden') : new Refused(404, 'not found');
  }
  if (!real.startsWith(root + path.sep)) throw new Refused(404, 'not found');
  let handle;
  try {
    handle = await fsp.open(real, 'r');
  } catch (e) {
    throw e.code === 'EACCES' || e.code === 'EPERM' ? new Refused(403, 'forbidden') : new Refused(404, 'not found');
  }
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) throw new Refused(404, 'not found');
    return { handle, real, stat };
  } catch (e) {
    await handle.close().catch(() => {});
    throw e;
  }
}

async function tryOpenInside(root, file) {
  try {
    return await openInside(root, file);
  } catch {
    return null;
  }
}

async function answer(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }).end('only GET and HEAD\n');
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    throw new Refused(400, 'bad address');
  }
  if (name.includes('\0')) throw new Refused(400, 'bad address');
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + name));
  if (!file.startsWith(root + path.sep)) throw new Refused(404, 'not found');

  const plain = await openInside(root, file);
  const opened = [plain];
  try {
    const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
    const hashed = HASHED.exec(path.basename(file));
    const digest = await digestOf(plain.handle, plain.real, plain.stat);
    const headers = {
      'Content-Type': type,
      'Cache-Control': hashed && digest.startsWith(hashed[1]) ? IMMUTABLE : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    // The compressed copy the browser accepts, if it is there and not older than the file.
    let body = plain;
    let bodyDigest = digest;
    let anyCopy = false;
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    for (const e of ENCODINGS) {
      const copy = await tryOpenInside(root, file + e.suffix);
      if (!copy) continue;
      opened.push(copy);
      if (copy.stat.mtimeMs < plain.stat.mtimeMs) continue;
      anyCopy = true;
      if (body === plain && accepted.includes(e)) {
        body = copy;
        bodyDigest = await digestOf(copy.handle, copy.real, copy.stat);
        headers['Content-Encoding'] = e.name;
      }
    }
    if (anyCopy) headers.Vary = 'Accept-Encoding';
    headers.ETag = `"${bodyDigest.slice(0, 32)}"`;

    if (matches(req.headers['if-none-match'], headers.ETag)) {
      delete headers['Content-Type'];
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.stat.size;
    if (req.method === 'HEAD') {
      res.writeHead(200, headers).end();
      return;
    }
    // The answer ends when the file is sent, the browser goes away or the file cannot be read
    // (then the answer is cut short, the browser sees it incomplete); the file is closed after.
    res.writeHead(200, headers);
    await new Promise((resolve) => {
      pipeline(body.handle.createReadStream({ start: 0, autoClose: false }), res, resolve);
    });
  } finally {
    await Promise.all(opened.map((o) => o.handle.close().catch(() => {})));
  }
}

export function startServer(dir, port = 0) {
  const root = statOrNull(dir) ? realpathSync(dir) : path.resolve(dir);
  const server = createServer((req, res) => {
    answer(root, req, res).catch((e) => {
      const status = e instanceof Refused ? e.status : 500;
      if (!(e instanceof Refused)) console.error(`serve: ${req.url}: ${e.message}`);
      if (!res.headersSent) res.writeHead(status, { 'Content-Type': 'text/plain' }).end(`${e instanceof Refused ? e.message : 'server error'}\n`);
      else res.destroy();
    });
  });
  server.on('clientError', (e, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

function statOrNull(file) {
  try {
    return statSync(file);
  } catch {
    return null;
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  if (!statOrNull(path.join(dir, 'index.html'))) {
    console.error(`serve: ${dir}/index.html is missing (make web builds it)`);
    process.exit(1);
  }
  const { url } = await startServer(dir, port);
  console.log(`Verdant is served at ${url} (Ctrl+C stops)`);
}
