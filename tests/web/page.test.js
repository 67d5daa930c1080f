// The game in headless Chromium as a phone shows it: the title's first frame comes (its time printed), looks
// like the title, the page asks for nothing but its own files, and a stretch of play with real
// touches at the phone's pixel ratio.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const s = require('./support.js');
const p = require('./player.js');

const WALKTHROUGH = path.resolve(__dirname, '../scripts/walkthrough.txt');

async function openGame(server, options) {
  const run = await s.launch(s.newProfile(), options);
  const requests = [];
  run.page.on('request', (r) => requests.push(r.url()));
  await run.page.goto(server.url);
  // The page's own clock, from the start of the navigation.
  const line = await s.waitForLine(run.lines, /^page: first frame \d+ ms$/, 15000);
  run.firstFrameMs = Number(line.match(/(\d+) ms/)[1]);
  run.requests = requests;
  await p.call(run.page, 'se_test_hold_clock', null, ['number'], [1]);
  run.cdp = await run.page.createCDPSession();
  return run;
}

// The colour of a pixel of a PNG screenshot, read back in the page's own canvas.
async function pixels(page, points) {
  const png = (await page.screenshot({encoding: 'base64'}));
  return page.evaluate(async (data, pts) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const dpr = img.width / innerWidth;
    return pts.map(([x, y]) => Array.from(g.getImageData(Math.round(x * dpr), Math.round(y * dpr), 1, 1).data));
  }, png, points);
}

test('the title at a phone\'s size and pixel ratio, then a stretch played by touch', async (t) => {
  const server = await s.serve();
  const run = await openGame(server);
  t.after(async () => { await run.browser.close(); await server.stop(); });

  // The time is printed for the record; its goal (docs/performance.md) is measured there, not asserted
  // here: on a loaded machine software WebGL alone can take longer, and that is no fault of the page.
  console.log(`# the title's first frame: ${run.firstFrameMs} ms (goal 3000 ms)`);
  // The blackboards' words are written in the chalk face the page ships, as on the desktop.
  assert.ok(!run.lines.some((l) => /chalk face/.test(l)), run.lines.join('\n'));
  const origin = new URL(server.url).origin;
  assert.deepStrictEqual(run.requests.filter((u) => !u.startsWith(origin) && !u.startsWith('data:')), []);

  // The "New game" button is a light box on the dark title; the corner is the dark sky.
  const button = (await p.call(run.page, 'se_test_point', 'string', ['string'], ['NewGame'])).split(' ').map(Number);
  // Left of the label, inside the box.
  const [onButton, corner] = await pixels(run.page, [[button[0] - 70, button[1]], [4, 4]]);
  assert.ok(onButton[0] + onButton[1] + onButton[2] > 500, `button pixel ${onButton}`);
  assert.ok(corner[0] + corner[1] + corner[2] < 120, `corner pixel ${corner}`);

  // No sound before a gesture: the page has made no audio context yet.
  assert.strictEqual(await run.page.evaluate(() => AL.currentCtx), null);

  // The opening up to the first milestone, by touch: the taps land through the pixel ratio.
  // Software WebGL at pixel ratio 2 spends seconds on each picture of the way, which no check
  // looks at (where a touch lands does not depend on them): the drawing is held while it plays,
  // and let go for the picture where the stretch ends.
  const cmds = p.commands(WALKTHROUGH);
  const firstMilestone = cmds.findIndex((c) => c[0] === 'tap' && c[1] === 'ChokeL');
  assert.ok(firstMilestone > 0);
  await p.call(run.page, 'se_test_hold_drawing', null, ['number'], [1]);
  await p.play(run.page, run.cdp, cmds.slice(0, firstMilestone + 1));
  await s.waitForLine(run.lines, /store: write 2 doesHaveChoke = true/);
  assert.ok(!(await p.live(run.page, 'NewGame')), 'the title is gone');
  await p.drawn(run.page);

  // The white chalk is drawn in its slot of the inventory bar, over the dark room.
  const slot = (await p.call(run.page, 'se_test_point', 'string', ['string'], ['ChokeI'])).split(' ').map(Number);
  const [chalk, room] = await pixels(run.page, [slot, [4, 4]]);
  assert.ok(chalk[0] + chalk[1] + chalk[2] > 500, `chalk pixel ${chalk}`);
  assert.ok(room[0] + room[1] + room[2] < 200, `room pixel ${room}`);

  // The first touch started the sound: Web Audio runs (no speaker needed), every sound is a
  // buffer of emscripten's OpenAL, and the music and the taps' effects have been given sources.
  const sound = await run.page.evaluate(() => ({
    state: AL.currentCtx.audioCtx.state,
    buffers: Object.values(AL.buffers).filter(Boolean).length,
    playing: Object.values(AL.currentCtx.sources).filter((src) => src.state === 0x1012).length,
  }));
  assert.strictEqual(sound.state, 'running');
  assert.ok(sound.buffers > 20, `${sound.buffers} sounds made`);
  assert.ok(sound.playing >= 1, `${sound.playing} sources playing`);
});
