// What the browser tests share: a static server of the built folder on 127.0.0.1 only, Debian's
// chromium in headless mode through puppeteer-core (no browser is downloaded), and the game's
// console lines.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const puppeteer = require('puppeteer-core');

const SITE = process.env.SE_WEB_SITE || path.resolve(__dirname, '../../build/web/site');
// Debian's browser binary, started under a name of its own: this machine is shared, and a
// neighbour's clean-up that ends browsers by name must not end ours.
function browserExecutable() {
  if (process.env.SE_CHROMIUM) return process.env.SE_CHROMIUM;
  const real = '/usr/lib/chromium/chromium';
  const link = path.join(os.tmpdir(), `se-web-browser-${process.getuid()}`, 'se-web-browser');
  fs.mkdirSync(path.dirname(link), {recursive: true});
  if (!fs.existsSync(link)) fs.symlinkSync(real, link);
  return link;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png',
};

// Serves the folder as any static host would; every request is recorded, so a test can check
// that the page asks for nothing but its own files.
function serve(port = 0) {
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.join(SITE, path.normalize(rel));
    if (!file.startsWith(SITE) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    const stop = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
    resolve({url: `http://127.0.0.1:${server.address().port}/`, port: server.address().port,
             requests, stop});
  }));
}

// A browser with a profile folder of its own, which outlives the browser so that a relaunch finds
// the saves (and the service worker) the killed one left.
function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'se-web-profile-'));
}

async function launch(profile, {mobile = true, deviceScaleFactor = 2} = {}) {
  const browser = await puppeteer.launch({
    executablePath: browserExecutable(),
    headless: true,
    dumpio: !!process.env.SE_WEB_DUMPIO,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  const page = await browser.newPage();
  if (mobile)
    await page.emulate({viewport: {width: 360, height: 640, deviceScaleFactor, isMobile: true,
                                   hasTouch: true},
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  page.on('error', (e) => lines.push('page crashed: ' + e.message));
  browser.on('disconnected', () => lines.push('browser: disconnected'));
  if (browser.process()) browser.process().on('exit', (code, signal) => lines.push(`browser: exit ${code} ${signal} at ${new Date().toISOString()}`));
  return {browser, page, lines};
}

// The game opened in a new browser on `profile`, its clock held for the test, and its drawing
// too: the tests that open it here look at no picture, and software WebGL would spend most of
// their time drawing. `drawn: false` waits only until the game runs on its saves, and opens the
// page with its drawing held from the start (`?hold-drawing`): no picture is drawn at all.
async function open(server, profile, {beforeLoad, drawn = true, deviceScaleFactor = 1} = {}) {
  const run = await launch(profile, {deviceScaleFactor});
  if (beforeLoad) await beforeLoad(run.page);
  await run.page.goto(drawn ? server.url : server.url + '?hold-drawing');
  await started(run, {drawn});
  run.cdp = await run.page.createCDPSession();
  return run;
}

// Waits until the page's game runs (and has drawn its first picture, when `drawn`), then holds
// its clock and its drawing. A page reloaded keeps its address, `?hold-drawing` with it.
async function started(run, {drawn}) {
  if (drawn)
    await waitForLine(run.lines, /^page: first frame/, 15000);
  else
    await run.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun,
                                   {timeout: 15000, polling: 20});
  await run.page.evaluate(() => {
    Module.ccall('se_test_hold_clock', null, ['number'], [1]);
    Module.ccall('se_test_hold_drawing', null, ['number'], [1]);
  });
}

// Waits until a console line matches; the lines seen so far count too.
async function waitForLine(lines, pattern, timeoutMs = 10000) {
  const start = Date.now();
  for (;;) {
    const hit = lines.find((l) => pattern.test(l));
    if (hit) return hit;
    if (Date.now() - start > timeoutMs)
      throw new Error(`no console line matched ${pattern} within ${timeoutMs} ms; last lines:\n` +
                      lines.slice(-15).join('\n'));
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Kills the whole browser at once, as the system does to an app: no page unload, no shutdown.
function killHard(browser) {
  const proc = browser.process();
  if (!proc) return Promise.resolve();
  return new Promise((resolve) => {
    proc.once('exit', resolve);
    try { process.kill(-proc.pid, 'SIGKILL'); } catch { proc.kill('SIGKILL'); }
  });
}

module.exports = {SITE, serve, newProfile, launch, open, started, waitForLine, killHard};
