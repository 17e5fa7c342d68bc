// Turns a browser build folder into the site the page is served from (scripts/web/build.sh runs
// it after every build):
//   node scripts/web/finish.mjs [BUILD_DIR]
// - the big files (verdant.js, verdant.wasm, verdant.data, and the sounds' package
//   verdant-sounds.js and .data) get copies named after their content ("verdant.<16 hex>.wasm"),
//   so a server may cache them for good;
// - the page's icons and its web app manifest are copied beside them;
// - index.html learns the hashed names, the sizes and the build's id (its "verdant-build" script),
//   and gets the page's loader (src/platform/web/site/loader.js) written into it, so the
//   downloads start without waiting for one more file;
// - sw.js, the service worker, learns the build's id and the files it keeps for offline play;
// - every file worth it gets a brotli (.br) and a gzip (.gz) copy beside it, for the server to send.
// Running it again on the same folder gives the same files. The page is written last, so a server
// answering while this runs never names files that are not there yet.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const SITE_SOURCES = path.join(here, '../../src/platform/web/site');

// Named after their content; the page fetches them under these names.
const HASHED = ['verdant.js', 'verdant.wasm', 'verdant.data', 'verdant-sounds.js', 'verdant-sounds.data'];
// Copied as they are (their names are fixed: the page, the browser and launchers ask for them).
const STATIC = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
  'apple-touch-icon.png', 'favicon.ico'];
const COMPRESSED_TYPES = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.svg', '.ico']);
const HASH_LENGTH = 16;

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

export function hashedName(name, bytes) {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${sha(bytes).slice(0, HASH_LENGTH)}${ext}`;
}

// Writes a file through a temporary name, so a reader sees the old bytes or the new, never half.
function writeWhole(file, bytes) {
  const tmp = `${file}.tmp-${process.pid}`;
  fs.writeFileSync(tmp, bytes);
  fs.renameSync(tmp, file);
}

function sameBytes(file, bytes) {
  try {
    return fs.readFileSync(file).equals(bytes);
  } catch {
    return false;
  }
}

// The .br and .gz copies of a file, when they are smaller than it; a copy that is up to date
// (not older than its file) is kept.
function compress(file) {
  const bytes = fs.readFileSync(file);
  const mtime = fs.statSync(file).mtimeMs;
  const kinds = [
    ['.br', () => zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    })],
    ['.gz', () => zlib.gzipSync(bytes, { level: 9 })],
  ];
  for (const [suffix, make] of kinds) {
    const copy = file + suffix;
    let stat = null;
    try {
      stat = fs.statSync(copy);
    } catch {}
    if (stat && stat.mtimeMs >= mtime) continue;
    const packed = make();
    if (packed.length < bytes.length) writeWhole(copy, packed);
    else fs.rmSync(copy, { force: true });
  }
}

export function finish(dir) {
  const read = (name) => {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) throw new Error(`${file} is missing (make web builds it)`);
    return fs.readFileSync(file);
  };
  // The static files come from the sources; the rest from the build.
  for (const name of STATIC) {
    const bytes = fs.readFileSync(path.join(SITE_SOURCES, name));
    if (!sameBytes(path.join(dir, name), bytes)) writeWhole(path.join(dir, name), bytes);
  }

  const files = {};
  const sizes = {};
  const wanted = new Set();
  for (const name of HASHED) {
    const bytes = read(name);
    const hashed = hashedName(name, bytes);
    files[name] = hashed;
    sizes[name] = bytes.length;
    wanted.add(hashed);
    const target = path.join(dir, hashed);
    if (!sameBytes(target, bytes)) writeWhole(target, bytes);
  }

  // The build's id: everything the page is made of.
  const page = read('index.html').toString('utf8');
  // The build's block: its figures, then the loader (a page finished before holds it already;
  // one from an earlier way of finishing named it as a file).
  const BLOCK = new RegExp('<script id="verdant-build">[\\s\\S]*?</script>' +
    '(<script src="loader[.0-9a-f]*\\.js"></script>|<script id="verdant-loader">[\\s\\S]*?</script>)?');
  if (!BLOCK.test(page)) throw new Error(`${dir}/index.html has no <script id="verdant-build"> to fill in`);
  const loader = fs.readFileSync(path.join(SITE_SOURCES, 'loader.js'), 'utf8');
  if (/<\/script|<!--/i.test(loader)) throw new Error('loader.js holds "</script" or "<!--", which would end its place in the page');
  const worker = fs.readFileSync(path.join(SITE_SOURCES, 'sw.js'), 'utf8');
  const whole = createHash('sha256');
  whole.update(page.replace(BLOCK, '')).update(loader).update(worker);
  for (const name of HASHED) whole.update(files[name]);
  for (const name of STATIC) whole.update(fs.readFileSync(path.join(dir, name)));
  const id = whole.digest('hex').slice(0, HASH_LENGTH);

  // The service worker: the files of this build, the page first.
  const keep = ['./', ...HASHED.map((n) => files[n]), ...STATIC];
  const WORKER_BUILD = /^const BUILD = .*;$/m;
  if (!WORKER_BUILD.test(worker)) throw new Error('sw.js has no "const BUILD = ...;" line to fill in');
  const stamped = worker.replace(WORKER_BUILD, `const BUILD = ${JSON.stringify({ id, files: keep })};`);
  const workerFile = path.join(dir, 'sw.js');
  if (!sameBytes(workerFile, Buffer.from(stamped))) writeWhole(workerFile, stamped);

  // Stale hashed copies of earlier builds go.
  const stale = new RegExp(`^(verdant|verdant-sounds|loader)\\.[0-9a-f]{${HASH_LENGTH}}\\.(js|wasm|data)(\\.br|\\.gz)?$`);
  for (const name of fs.readdirSync(dir)) {
    const base = name.replace(/\.(br|gz)$/, '');
    if (stale.test(name) && !wanted.has(base)) fs.rmSync(path.join(dir, name), { force: true });
  }

  const info = { id, files, sizes };
  const block = `<script id="verdant-build">var VERDANT_BUILD = ${JSON.stringify(info)};</script>` +
    `<script id="verdant-loader">\n${loader}</script>`;
  const finished = page.replace(BLOCK, () => block);
  for (const name of [...wanted, 'sw.js', ...STATIC]) {
    if (COMPRESSED_TYPES.has(path.extname(name))) compress(path.join(dir, name));
  }
  const pageFile = path.join(dir, 'index.html');
  if (finished !== page) writeWhole(pageFile, finished);
  compress(pageFile);
  return info;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web';
  try {
    const info = finish(dir);
    console.log(`web: build ${info.id} in ${dir}`);
  } catch (e) {
    console.error(`finish: ${e.message}`);
    process.exit(1);
  }
}
