// The site as the server sends it, without a browser: `node --test tests/web/serve-test.mjs`
// (tests/web/run.sh runs it). A small build folder (a page and stand-ins for the code, the
// WebAssembly and the data) is finished by scripts/web/finish.mjs as `make web` finishes the real
// one, then served by scripts/web/serve.mjs: each file type and encoding gets its type, its
// compressed bytes, its validator and its caching rule; a link out of the folder is refused, and
// a file the server cannot read gets an error answer while the server keeps serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '../../scripts/web/serve.mjs');
const { startServer } = await import(serveScript);
const { finish, hashedName } = await import(path.join(here, '../../scripts/web/finish.mjs'));

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', reject);
    });
    req.on('error', reject);
    req.end();
  });
}

function decoded(res) {
  const e = res.headers['content-encoding'];
  if (e === 'br') return zlib.brotliDecompressSync(res.body);
  if (e === 'gzip') return zlib.gunzipSync(res.body);
  return res.body;
}

// A build folder as emscripten leaves it, finished as `make web` does.
function makeSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-site-'));
  fs.writeFileSync(path.join(dir, 'index.html'),
    '<!doctype html><title>Verdant</title>\n<script id="verdant-build">var VERDANT_BUILD = null;</script>' +
    '<script src="loader.js"></script>\n' + '<p>the garden</p>\n'.repeat(50));
  fs.writeFileSync(path.join(dir, 'verdant.js'), 'var Module = Module || {};\n'.repeat(400));
  fs.writeFileSync(path.join(dir, 'verdant.wasm'),
    Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(20000, 7)]));
  fs.writeFileSync(path.join(dir, 'verdant.data'), Buffer.from('data/plants.json '.repeat(3000)));
  fs.writeFileSync(path.join(dir, 'verdant-sounds.js'), 'var Module = Module || {}; // sounds\n'.repeat(50));
  fs.writeFileSync(path.join(dir, 'verdant-sounds.data'), Buffer.from('OggS sounds/loops/0_piano.ogg '.repeat(500)));
  const info = finish(dir);
  return { dir, info };
}

const site = makeSite();
const { server, url } = await startServer(site.dir, 0);
const at = (name) => new URL(name, url).href;
const IMMUTABLE = /immutable/;
const NO_CACHE = /^no-cache$/;

test('finishing names the big files after their content and fills in the page and the worker', () => {
  const { dir, info } = site;
  for (const name of ['verdant.js', 'verdant.wasm', 'verdant.data', 'verdant-sounds.js', 'verdant-sounds.data']) {
    assert.equal(info.files[name], hashedName(name, fs.readFileSync(path.join(dir, name))));
    assert.ok(fs.readFileSync(path.join(dir, info.files[name])).equals(fs.readFileSync(path.join(dir, name))));
  }
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  assert.match(page, new RegExp(`"id":"${info.id}"`));
  // The loader is in the page itself, whole, and no longer a file of its own.
  const loader = fs.readFileSync(path.join(here, '../../src/platform/web/site/loader.js'), 'utf8');
  assert.ok(page.includes(`<script id="verdant-loader">\n${loader}</script>`), 'the page holds the loader');
  assert.doesNotMatch(page, /<script src=/);
  assert.ok(!fs.readdirSync(dir).some((name) => name.startsWith('loader')), 'no loader file beside the page');
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  assert.match(worker, new RegExp(`const BUILD = \\{"id":"${info.id}"`));
  for (const name of Object.values(info.files)) assert.ok(worker.includes(`"${name}"`), `the worker keeps ${name}`);
  // Again on the same folder: the same build, and the page's block is not doubled.
  assert.equal(finish(dir).id, info.id);
  assert.equal(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'), page);
  // A changed file is a new build, and the old hashed copy goes.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-site-'));
  fs.cpSync(dir, copy, { recursive: true });
  fs.appendFileSync(path.join(copy, 'verdant.data'), 'more');
  const next = finish(copy);
  assert.notEqual(next.id, info.id);
  assert.notEqual(next.files['verdant.data'], info.files['verdant.data']);
  assert.ok(!fs.existsSync(path.join(copy, info.files['verdant.data'])));
  assert.ok(!fs.existsSync(path.join(copy, info.files['verdant.data'] + '.br')));
  assert.equal(next.files['verdant-sounds.data'], info.files['verdant-sounds.data'], 'an unchanged file keeps its name');
  fs.rmSync(copy, { recursive: true, force: true });
});

test('each file type and encoding is served with its type, bytes, validator and caching rule', async () => {
  const f = site.info.files;
  const cases = [
    // path, Accept-Encoding, type, encoding sent, caching rule
    ['/', 'gzip, deflate, br', 'text/html; charset=utf-8', 'br', NO_CACHE],
    ['/index.html', 'gzip', 'text/html; charset=utf-8', 'gzip', NO_CACHE],
    ['/index.html', '', 'text/html; charset=utf-8', undefined, NO_CACHE],
    [`/${f['verdant.wasm']}`, 'gzip, deflate, br', 'application/wasm', 'br', IMMUTABLE],
    [`/${f['verdant.wasm']}`, 'identity', 'application/wasm', undefined, IMMUTABLE],
    [`/${f['verdant.data']}`, 'br;q=0, gzip', 'application/octet-stream', 'gzip', IMMUTABLE],
    [`/${f['verdant.js']}`, '*', 'text/javascript; charset=utf-8', 'br', IMMUTABLE],
    ['/verdant.wasm', 'br', 'application/wasm', undefined, NO_CACHE],
    ['/sw.js', 'br', 'text/javascript; charset=utf-8', 'br', NO_CACHE],
    ['/manifest.webmanifest', 'gzip', 'application/manifest+json', 'gzip', NO_CACHE],
    ['/icon-192.png', 'br, gzip', 'image/png', undefined, NO_CACHE],
  ];
  for (const [name, accept, type, encoding, caching] of cases) {
    const what = `${name} (Accept-Encoding: "${accept}")`;
    const res = await get(at(name), { 'Accept-Encoding': accept });
    assert.equal(res.status, 200, what);
    assert.equal(res.headers['content-type'], type, what);
    assert.equal(res.headers['content-encoding'], encoding, what);
    assert.match(res.headers['cache-control'], caching, what);
    assert.equal(Number(res.headers['content-length']), res.body.length, what);
    const file = name === '/' ? 'index.html' : name.slice(1);
    assert.ok(decoded(res).equals(fs.readFileSync(path.join(site.dir, file))), `${what}: the file's own bytes`);
    if (encoding) assert.equal(res.headers.vary, 'Accept-Encoding', what);
    assert.match(res.headers.etag, /^"[0-9a-f]+"$/, what);
    // The validator brings a 304 without a body; another encoding's validator does not.
    const again = await get(at(name), { 'Accept-Encoding': accept, 'If-None-Match': res.headers.etag });
    assert.equal(again.status, 304, what);
    assert.equal(again.body.length, 0, what);
    assert.equal(again.headers.etag, res.headers.etag, what);
    const head = await get(at(name), { 'Accept-Encoding': accept }, 'HEAD');
    assert.equal(head.status, 200, what);
    assert.equal(head.headers.etag, res.headers.etag, what);
    assert.equal(head.body.length, 0, what);
  }
  const br = await get(at('/sw.js'), { 'Accept-Encoding': 'br' });
  const gz = await get(at('/sw.js'), { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
  assert.equal(gz.status, 200, 'a brotli validator does not validate the gzip copy');
  assert.notEqual(gz.headers.etag, br.headers.etag);
});

test('only a name that carries its own content hash is cached as immutable, and stale copies are not sent', async () => {
  // A name shaped like a hash whose bytes are not the hash's.
  fs.writeFileSync(path.join(site.dir, 'verdant.0123456789abcdef.wasm'), 'not it');
  const res = await get(at('/verdant.0123456789abcdef.wasm'));
  assert.equal(res.status, 200);
  assert.match(res.headers['cache-control'], NO_CACHE);
  // A compressed copy older than its file is out of date: the plain file is sent.
  const page = path.join(site.dir, 'page.txt');
  fs.writeFileSync(page + '.br', zlib.brotliCompressSync('old text'));
  fs.utimesSync(page + '.br', new Date(2020, 0, 1), new Date(2020, 0, 1));
  fs.writeFileSync(page, 'new text');
  const fresh = await get(at('/page.txt'), { 'Accept-Encoding': 'br' });
  assert.equal(fresh.headers['content-encoding'], undefined);
  assert.equal(fresh.body.toString(), 'new text');
});

test('the server answers what it cannot serve with 4xx', async () => {
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-outside-'));
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'not for the page');
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site.dir, 'link-out.txt'));
  fs.symlinkSync(outside, path.join(site.dir, 'folder-out'));
  fs.symlinkSync(path.join(site.dir, 'sw.js'), path.join(site.dir, 'link-in.js'));
  fs.mkdirSync(path.join(site.dir, 'sub'));
  const cases = [
    ['/link-out.txt', 'GET', 404],
    ['/folder-out/secret.txt', 'GET', 404],
    ['/link-out.txt.br', 'GET', 404],
    ['/%2e%2e/%2e%2e/etc/passwd', 'GET', 404],
    ['/..%2f..%2fetc%2fpasswd', 'GET', 404],
    ['/sub', 'GET', 404],
    ['/nothing-here.js', 'GET', 404],
    ['/%E0%A4%A', 'GET', 400],
    ['/index.html', 'POST', 405],
    ['/link-in.js', 'GET', 200],
  ];
  for (const [name, method, status] of cases) {
    const res = await get(at(name), {}, method);
    assert.equal(res.status, status, `${method} ${name}`);
    assert.ok(!res.body.toString().includes('not for the page'), `${method} ${name}`);
  }
  fs.rmSync(outside, { recursive: true, force: true });
});

// The command-line server, as an ordinary user (the test drops root's rights, which read anything).
test('a file the server cannot read gets 403 and the server keeps serving', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-site-'));
  fs.chmodSync(dir, 0o755);
  fs.writeFileSync(path.join(dir, 'index.html'), '<title>Verdant</title>');
  fs.writeFileSync(path.join(dir, 'locked.wasm'), 'secret');
  fs.chmodSync(path.join(dir, 'locked.wasm'), 0o000);
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync('<title>Verdant</title>'));
  fs.chmodSync(path.join(dir, 'index.html.gz'), 0o000);
  const asUser = process.getuid?.() === 0 ? { uid: 65534, gid: 65534 } : {};
  const child = spawn(process.execPath, [serveScript, dir, '0'], { ...asUser, stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    const base = await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (c) => {
        out += c;
        const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
        if (m) resolve(m[1]);
      });
      child.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
    });
    for (let i = 0; i < 3; i++) {
      const locked = await get(new URL('locked.wasm', base), { 'Accept-Encoding': 'br, gzip' });
      assert.equal(locked.status, 403);
      // An unreadable compressed copy is passed over for the plain file.
      const page = await get(new URL('index.html', base), { 'Accept-Encoding': 'gzip' });
      assert.equal(page.status, 200);
      assert.equal(page.headers['content-encoding'], undefined);
      assert.equal(page.body.toString(), '<title>Verdant</title>');
    }
    assert.equal(child.exitCode, null, 'the server still runs');
  } finally {
    child.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test.after(() => {
  server.close();
  fs.rmSync(site.dir, { recursive: true, force: true });
});
