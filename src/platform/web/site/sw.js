// The game's service worker. It keeps one build of the game (the page, its code, its data and
// its icons) in a cache named after that build, and answers the page and those files from there,
// so the game starts without the network and quickly with it. A build's page names its code by
// content hash, so whatever page is shown, the code it loads is its own: two builds never mix.
// A new build (this file changes whenever any of it does) is fetched whole in the background;
// it takes over only when the player restarts from the page's "A new version is ready" notice.
// scripts/web/finish.mjs writes the build's id and files into the next line.
const BUILD = { id: 'dev', files: [] };
const PREFIX = 'verdant-';
const CACHE = PREFIX + BUILD.id;

const address = (file) => new URL(file, self.registration.scope).href;
const PAGE = address('./');

self.addEventListener('install', (event) => {
  // Where the browser can, it answers the page and the build's files from the cache itself,
  // without starting this worker for them (the fetch handler below does the same, slower): a
  // second start then waits for neither the worker nor its script. A file missing from the
  // cache comes from the network.
  if (event.addRoutes) {
    const exactly = (file) => new URLPattern({ pathname: new URL(address(file)).pathname, search: '' });
    const routes = [{ condition: { urlPattern: exactly('./'), requestMode: 'navigate' }, source: { cacheName: CACHE } }];
    for (const file of BUILD.files) {
      if (file !== './') routes.push({ condition: { urlPattern: exactly(file), requestMethod: 'GET' }, source: { cacheName: CACHE } });
    }
    try {
      event.waitUntil(event.addRoutes(routes).catch((e) => console.warn('verdant: no cache routes', e)));
    } catch (e) {
      console.warn('verdant: no cache routes', e);
    }
  }
  event.waitUntil(keepBuild());
});

// Every file of the build, or none: a file that does not come is a failed install (the browser
// tries again later), and a page from another build than this worker's is refused.
async function keepBuild() {
  const answers = await Promise.all(BUILD.files.map(async (file) => {
    const response = await fetch(new Request(address(file), { cache: file === './' ? 'no-cache' : 'default' }));
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    if (file === './') {
      const text = await response.clone().text();
      if (!text.includes(`"id":"${BUILD.id}"`)) throw new Error('the page is from another build');
    }
    return [address(file), response];
  }));
  await caches.delete(CACHE);
  const cache = await caches.open(CACHE);
  await Promise.all(answers.map(([url, response]) => cache.put(url, response)));
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

// The page's restart button: the waiting build takes over at once.
self.addEventListener('message', (event) => {
  if (event.data === 'verdant-take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  let key = url.href;
  // Only an opened page is the cached page: the game's own requests to its origin (it reads the
  // time from the answer's Date) go to the network.
  if (key === PAGE || key === address('index.html')) {
    if (request.mode !== 'navigate') return;
    key = PAGE;
  } else if (!BUILD.files.some((file) => address(file) === key)) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});
