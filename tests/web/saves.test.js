// Saves in the browser are never lost: a reload mid-game continues where the player was; a reset
// killed half-way leaves the old progress or none, never a mix; refused storage plays on and says
// so once; and the page opens offline after the first visit. (The kills after acknowledged
// milestones: kills.test.js.)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const s = require('./support.js');
const p = require('./player.js');

const WALKTHROUGH = path.resolve(__dirname, '../scripts/walkthrough.txt');

test('a reload right after a milestone continues from it', async (t) => {
  const server = await s.serve();
  const run = await s.open(server, s.newProfile(), {drawn: false});
  t.after(async () => { await run.browser.close(); await server.stop(); });
  const cmds = p.commands(WALKTHROUGH);
  const milestone = cmds.findIndex((c) => c[0] === 'tap' && c[1] === 'ChokeL');
  await p.play(run.page, run.cdp, cmds.slice(0, milestone + 1));
  await s.waitForLine(run.lines, /store: write \d+ doesHaveChoke = true/);

  run.lines.length = 0;
  await run.page.reload();
  await s.started(run, {drawn: false});
  assert.ok(await p.live(run.page, 'Conti'), 'the saved game is offered');
  await p.play(run.page, run.cdp, [['tap', 'Conti'], ['settle']]);
  assert.ok((await p.storedKeys(run.page)).includes('doesHaveChoke'));
  assert.ok(await p.live(run.page, 'ChokeI'), 'the chalk is back in the inventory bar');
});

test('a reset killed half-way leaves all of the old progress or none of it', async (t) => {
  const server = await s.serve();
  t.after(() => server.stop());
  const profile = s.newProfile();
  const milestones = ['doesHaveChoke', 'doesHaveRed', 'doesHaveHandle', 'doesHaveHandleOn',
                      'doesHaveBuhin', 'doesHaveHandleT', 'doesHaveBuhinOn', 'doesHaveHead'];
  for (const delayMs of [0, 2, 8, 30]) {
    const run = await s.open(server, profile, {drawn: false});
    for (const k of milestones) await p.call(run.page, 'se_test_store_write', null, ['string'], [k]);
    await p.saved(run.page);
    assert.ok(await p.call(run.page, 'se_test_call', 'number', ['string'], ['Item.PushButtonSaku']));
    await new Promise((r) => setTimeout(r, delayMs));
    await s.killHard(run.browser);

    const after = await s.open(server, profile, {drawn: false});
    const kept = (await p.storedKeys(after.page)).filter((k) => milestones.includes(k));
    await after.browser.close();
    assert.ok(kept.length === 0 || kept.length === milestones.length,
              `after a kill ${delayMs} ms into the reset: ${kept.join(', ')}`);
  }
});

test('refused storage: the game plays and says once that progress will not be kept', async (t) => {
  const server = await s.serve();
  const run = await s.open(server, s.newProfile(), {drawn: false, beforeLoad: (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
  })});
  t.after(async () => { await run.browser.close(); await server.stop(); });
  await p.play(run.page, run.cdp, [['tap', 'NewGame'], ['wait', '2']]);
  assert.ok(!(await p.live(run.page, 'NewGame')), 'the game started');
  const notices = run.lines.filter((l) => /progress cannot be saved/.test(l));
  assert.strictEqual(notices.length, 1, notices.join('\n'));
  assert.match(await run.page.$eval('#notice', (n) => n.textContent), /will be kept only until the game is closed/);
});

test('after the first visit the page opens with the server stopped', async (t) => {
  const server = await s.serve();
  const run = await s.open(server, s.newProfile());
  t.after(() => run.browser.close());
  await run.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
  });
  await server.stop();
  run.lines.length = 0;
  await run.page.reload();
  await s.waitForLine(run.lines, /^page: first frame/, 15000);
  assert.ok(await p.live(run.page, 'NewGame'));
});
